#pragma once
// The PC's date and time as the readers write it into "Current": the deliverable's short date
// format, then a blank and the long time format, the time left out at exactly midnight. In the
// formats "dd", "MM", "yy"/"yyyy" are day, month and year, "hh"/"HH" the hour (24-hour, or
// 12-hour where "AM/PM" or "am/pm" stands, which prints the half of the day), "mm"/"nn" and "ss"
// minutes and seconds, "/" the date separator, ":" the time separator, quoted text literal.
//
// Reads this deliverable's format settings: any thread that may read them.

#include <ctime>
#include <string>

namespace readers {

// Sets the formats the reader forms set when they are made: the system locale's date separator
// and long time format, the fixed ones of the members whose form carries a date-time
// component, then the short formats of every member.
void SetReaderDateTimeFormats(bool fixed);

std::string DateTimePCText(const std::tm& local);

// The PC's local time now.
std::tm LocalNow();

}  // namespace readers
