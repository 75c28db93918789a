/*
 * Turns a broken-down local time into text by walking a format string from left to right, each
 * step writing one piece and moving past the characters it used. The formats and separators come
 * from the shared format settings, which SetReaderDateTimeFormats fills and DateTimePCText reads
 * anew at each call, so a change to them shows in the next text. LocalNow supplies a time to pass
 * in.
 */
#include "plugins/readers/core/DateTimeText.h"

#include <QLocale>
#include <cstdio>

#include "components/DateTimeGk.h"
#include "platform/local/FormatSettings.h"

namespace readers {
namespace {

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// True when the format carries "am/pm" or "AM/PM": its hours then run on a 12-hour clock.
bool TwelveHour(const std::string& format) {
  return format.find("am/pm") != std::string::npos || format.find("AM/PM") != std::string::npos;
}

std::string Format(const std::string& format, const std::tm& t) {
  const TFormatSettings& settings = FormatSettings();
  const bool twelve = TwelveHour(format);
  // On the 12-hour clock 0 and 12 both print as 12, and 13 prints as 1.
  const int hour = twelve ? (t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12) : t.tm_hour;
  std::string out;
  for (size_t i = 0; i < format.size();) {
    const auto run = [&](char c) {
      size_t n = 0;
      while (i + n < format.size() && format[i + n] == c) ++n;
      return n;
    };
    const char c = format[i];
    size_t n = 1;
    // The index i + 1 is at most the format's length, so compare cannot throw; an "a" near the end
    // finds too few characters, does not match and is copied as it is by the default case.
    if ((c == 'a' || c == 'A') && format.compare(i + 1, 4, c == 'a' ? "m/pm" : "M/PM") == 0) {
      const bool pm = t.tm_hour >= 12;
      out += c == 'a' ? (pm ? "pm" : "am") : (pm ? "PM" : "AM");
      i += 5;
      continue;
    }
    switch (c) {
      case 'd': n = run(c); out += n >= 2 ? TwoDigits(t.tm_mday) : std::to_string(t.tm_mday); break;
      case 'M': n = run(c); out += n >= 2 ? TwoDigits(t.tm_mon + 1) : std::to_string(t.tm_mon + 1); break;
      case 'y':
        n = run(c);
        // tm_year counts from 1900: 124 gives "2024" for four or more letters and "24" for fewer.
        out += n >= 4 ? std::to_string(t.tm_year + 1900) : TwoDigits(t.tm_year % 100);
        break;
      case 'h': case 'H': n = run(c); out += n >= 2 ? TwoDigits(hour) : std::to_string(hour); break;
      case 'm': case 'n': n = run(c); out += n >= 2 ? TwoDigits(t.tm_min) : std::to_string(t.tm_min); break;
      case 's': n = run(c); out += n >= 2 ? TwoDigits(t.tm_sec) : std::to_string(t.tm_sec); break;
      case '/': out += settings.DateSeparator; break;
      case ':': out += settings.TimeSeparator; break;
      case '\'': case '"': {  // quoted text stands as it is
        const size_t end = format.find(c, i + 1);
        // Without a closing quote the rest of the format is literal, and n then takes i to its
        // end.
        out += format.substr(i + 1, (end == std::string::npos ? format.size() : end) - i - 1);
        n = (end == std::string::npos ? format.size() : end + 1) - i;
        break;
      }
      default: out += c; break;
    }
    i += n;
  }
  return out;
}

}  // namespace

void SetReaderDateTimeFormats(bool fixed) {
  // The deliverable's settings follow the system's; the date-time component sets fixed ones.
  TakeDateAndTimeFormats(FormatSettings(), QLocale::system());
  if (fixed) {
    const TDateTimeGk setsFormats;  // its construction sets the fixed formats
    (void)setsFormats;
  }
  // Assigned last, so these two hold whether or not the fixed formats were set above.
  FormatSettings().ShortDateFormat = "dd/MM/yy";
  FormatSettings().ShortTimeFormat = "hh/MM/ss";
}

std::string DateTimePCText(const std::tm& local) {
  std::string text = Format(FormatSettings().ShortDateFormat, local);
  if (local.tm_hour != 0 || local.tm_min != 0 || local.tm_sec != 0)
    text += " " + Format(FormatSettings().LongTimeFormat, local);
  return text;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own struct, where localtime would return a buffer shared
  // between calls.
  localtime_r(&now, &local);
  return local;
}

}  // namespace readers
