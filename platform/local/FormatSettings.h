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
