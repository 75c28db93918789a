#pragma once
// Three-language texts. Every user text is a row {English, Russian, Ukrainian} picked by this
// deliverable's `Language` index (0, 1, 2). Each deliverable has its own index: zero when it
// is loaded, so a plug-in speaks English until it copies the index from a record it is handed.

#include <array>
#include <cstdint>
#include <string>

// This deliverable's language index: 0 English, 1 Russian, 2 Ukrainian.
extern int32_t Language;

using TLangRow = std::array<const char*, 3>;

// The row's text at `Language`; an index outside 0..2 reads as 1 (Russian).
std::string LanguageText(const TLangRow& row);
// The same for an explicit index.
std::string LanguageText(const TLangRow& row, int32_t language);
