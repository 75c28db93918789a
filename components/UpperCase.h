#pragma once
// Upper-casing of UTF-8 text as the system's 8-bit code page did it: the Latin letters a-z and
// the Cyrillic letters of that page (Russian, Ukrainian, Belarusian) become capitals; every
// other byte stays as it is. The byte length never changes. Any thread.

#include <string>

std::string UpperCase(const std::string& text);

// Equal after UpperCase.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);
