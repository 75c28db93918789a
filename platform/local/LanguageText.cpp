/*
 * Picks a text from a language row, replacing an out-of-range index and reading a null entry as
 * empty.
 */
#include "platform/local/LanguageText.h"

int32_t Language = 0;

std::string LanguageText(const TLangRow& row, int32_t language) {
  if (language < 0 || language > 2) language = 1;
  const char* text = row[static_cast<size_t>(language)];
  return text ? text : "";
}

std::string LanguageText(const TLangRow& row) { return LanguageText(row, Language); }
