#pragma once
// The format settings of this deliverable, like the platform's process-wide record: date and
// time separators and formats, decimal separator. Each deliverable links its own copy (the
// static part of the platform), so nothing changes another deliverable's settings. The
// decimal separator starts from the system locale; the rest from the platform's defaults.
// Window thread and device thread both read it; it is written while a form is created.

#include <string>

struct TFormatSettings {
  char DateSeparator = '.';
  std::string ShortDateFormat = "dd.MM.yyyy";
  std::string LongDateFormat = "d MMMM yyyy";
  char TimeSeparator = ':';
  std::string ShortTimeFormat = "hh:mm";
  std::string LongTimeFormat = "hh:mm:ss";
  char DecimalSeparator = '.';
};

// This deliverable's settings record.
TFormatSettings& FormatSettings();

class QLocale;

// Takes the date separator (the first separator of the locale's short date format) and the
// long time format of `locale` into `settings`, the format written in the record's vocabulary:
// "h"/"hh" the hour (of a 12-hour clock when "AM/PM" or "am/pm" stands in it), "mm", "ss",
// quoted text literal; the time zone is left out. The C locale, which has no regional
// settings, leaves the record as it is.
void TakeDateAndTimeFormats(TFormatSettings& settings, const QLocale& locale);
