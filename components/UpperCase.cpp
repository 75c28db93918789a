/*
 * Works through a copy of the text, taking one byte or one two-byte sequence at a time, with a
 * fixed mapping that does not depend on the locale.
 */
#include "components/UpperCase.h"

#include <cstdint>

namespace {
// The capital of a two-byte Cyrillic code point, or the point itself.
uint32_t CyrillicCapital(uint32_t cp) {
  if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;  // а..я
  if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;  // ѐ..џ (ё, є, і, ї, ў ...)
  if (cp == 0x491) return 0x490;                     // ґ
  return cp;
}
}  // namespace

std::string UpperCase(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < out.size() &&
               (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80) {
      // For я the bytes D1 8F give 0x44F, its capital is 0x42F, and that is stored as D0 AF.
      const uint32_t cp = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(out[i + 1]) & 0x3Fu);
      const uint32_t up = CyrillicCapital(cp);
      out[i] = static_cast<char>(0xC0 | up >> 6);
      out[i + 1] = static_cast<char>(0x80 | (up & 0x3F));
      ++i;
    }
  }
  return out;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  // Differing lengths can never match, so they skip the two conversions.
  return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}
