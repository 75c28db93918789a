#pragma once
// Operating-time texts: whole hours (not wrapped at 24), the time separator, two-digit minutes
// and, when asked, the separator and two-digit seconds ("1:02:05", "100:00"). The separator is
// this deliverable's FormatSettings().TimeSeparator at the moment of the call. Totals are 64-bit;
// a negative one is written with a leading '-' ("-0:30:00") and read back as negative. Any thread.

#include <cstdint>
#include <optional>
#include <string>

std::string SecToStrWork(int64_t seconds, bool showSecond);

// Reads hours, minutes and seconds joined by the time separator (each a decimal integer, the
// whole text optionally led by '-'): hours * 3600 + minutes * 60 + seconds. An empty or
// non-numeric part, or a missing separator, is no number.
std::optional<int64_t> StopTimeToSeconds(const std::string& text);
