#pragma once
// Texts of the family plug-ins. Rows are {English, Russian, Ukrainian}; the plain ones are the
// same in every language. The missing-library box shares its rows with the program's host.

#include "app/MainTexts.h"  // kNotLibraryRow, kErrorCaptionRow
#include "platform/local/LanguageText.h"

namespace family {

// A reader reported an error (gkdata1000, gkdata1400).
inline constexpr const char* kReaderErrorText = "Error";
inline constexpr const char* kReaderErrorCaption = "Error";
// The link resends a request: the caption is this text, a blank and the count.
inline constexpr TLangRow kRepetitionRow = {"Repetition ", "Автоповтор ", "Автоповтор "};
// Adapter identification in gkdata1000.
inline constexpr const char* kFoundDeviceText = "Найден прибор №";
inline constexpr const char* kAskingDeviceText = "Запрос прибора ";

}  // namespace family
