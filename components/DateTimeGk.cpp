/*
 * Turns SDT records into texts and second counts, and both back into records. The DateTimeToStr
 * writers clear the output, build it with AppendDate, AppendTime and AppendTwoDigits, and return
 * TestDateTime of the record. The parsers take two digits at fixed positions chosen by
 * ShowCentury_ and ShowSecond_, so a text must be read under the flags it was written with. The
 * second counts rest on a four-year cycle whose first year is the leap one.
 */
#include "components/DateTimeGk.h"

#include "components/WorkTime.h"
#include "platform/local/FormatSettings.h"

namespace {

constexpr uint32_t kDay = 86400;
constexpr uint32_t kFourYears = 126230400;              // 1461 days
// Starts after 0, 366, 731 and 1096 days, since the leap year comes first in the cycle.
constexpr uint32_t kYearStart[4] = {0, 31622400, 63158400, 94694400};  // within four years
constexpr uint32_t kMarchFirstOfLeapYear = 5097600;     // 29 February counted out

// Writes two characters for any value, so later positions do not move; from 100 up the first is no
// digit, as 100 gives ':' and '0'.
void AppendTwoDigits(std::string& out, uint8_t v) {
  out += static_cast<char>('0' + v / 10);
  out += static_cast<char>('0' + v % 10);
}

// The item at `pos`, `pos` + 1: 10 * (c1 - '0') + (c2 - '0') kept in 8 bits.
uint8_t Item(const std::string& text, size_t pos) {
  // Other characters are not refused here: a blank and '5' give 10 * -16 + 5 = -155, kept as 101,
  // which TestDateTime then rejects as a day.
  return static_cast<uint8_t>(10 * (static_cast<uint8_t>(text[pos]) - '0') +
                              (static_cast<uint8_t>(text[pos + 1]) - '0'));
}

template <typename T>
void SetIfDifferent(T& target, const T& value) {
  if (target != value) target = value;
}

}  // namespace

bool TestDateTime(const SDT& t) {
  if (t.day < 1 || t.day > 31 || t.month < 1 || t.month > 12) return false;
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return false;
  if ((t.month == 2 || t.month == 4 || t.month == 6 || t.month == 9 || t.month == 11) && t.day >= 31)
    return false;
  // Year 100 passes as a leap year, in step with the cycle DateTimeToSec uses.
  if (t.month == 2 && (t.day > 29 || (t.day == 29 && t.year % 4 != 0))) return false;
  return true;
}

TDateTimeGk::TDateTimeGk(void*) {
  // Written only where they differ, so readers on other threads see no change.
  TFormatSettings& s = FormatSettings();
  SetIfDifferent(s.DateSeparator, '.');
  SetIfDifferent(s.ShortDateFormat, std::string("dd/MM/yy"));
  SetIfDifferent(s.LongDateFormat, std::string("dd/MM/yy"));
  SetIfDifferent(s.TimeSeparator, ':');
  SetIfDifferent(s.ShortTimeFormat, std::string("HH:mm:ss"));
  SetIfDifferent(s.LongTimeFormat, std::string("HH:mm:ss"));
}

void TDateTimeGk::AppendDate(std::string& out, const SDT& t) const {
  const char d = FormatSettings().DateSeparator;
  AppendTwoDigits(out, t.day);
  out += d;
  AppendTwoDigits(out, t.month);
  out += d;
  if (ShowCentury_) AppendTwoDigits(out, Century_);
  // Years from 100 on (stamps past 2099) print their last two digits.
  AppendTwoDigits(out, static_cast<uint8_t>(t.year % 100));
}

void TDateTimeGk::AppendTime(std::string& out, const SDT& t) const {
  const char s = FormatSettings().TimeSeparator;
  AppendTwoDigits(out, t.hour);
  out += s;
  AppendTwoDigits(out, t.minute);
  if (ShowSecond_) {
    out += s;
    AppendTwoDigits(out, t.second);
  }
}

bool TDateTimeGk::DateTimeToStrD(const SDT& sdt, std::string& out) const {
  out.clear();
  AppendDate(out, sdt);
  return TestDateTime(sdt);
}

bool TDateTimeGk::DateTimeToStrDT(const SDT& sdt, std::string& out) const {
  out.clear();
  AppendDate(out, sdt);
  out += ' ';
  AppendTime(out, sdt);
  return TestDateTime(sdt);
}

bool TDateTimeGk::DateTimeToStrDTHour(const SDT& sdt, std::string& out) const {
  out.clear();
  AppendDate(out, sdt);
  out += ' ';
  AppendTwoDigits(out, sdt.hour == 0 ? uint8_t{23} : static_cast<uint8_t>(sdt.hour - 1));
  out += '-';
  AppendTwoDigits(out, sdt.hour);
  out += FormatSettings().TimeSeparator;
  AppendTwoDigits(out, sdt.minute);
  return TestDateTime(sdt);
}

bool TDateTimeGk::DateTimeToStrDDateHoure(const SDT& sdt, std::string& out) const {
  out.clear();
  if (sdt.day == 1)
    out += "  ";
  else
    AppendTwoDigits(out, static_cast<uint8_t>(sdt.day - 1));
  out += '-';
  AppendDate(out, sdt);
  out += FormatSettings().TimeSeparator;
  AppendTwoDigits(out, sdt.hour);
  return TestDateTime(sdt);
}

bool TDateTimeGk::DateTimeToStrT(const SDT& sdt, std::string& out) const {
  out.clear();
  AppendTime(out, sdt);
  // The whole record is tested, so a correct time beside day 0 still returns false.
  return TestDateTime(sdt);
}

std::string TDateTimeGk::SecToStrWork(uint32_t seconds) const {
  // The leading :: is needed because the member of the same name hides the free function.
  return ::SecToStrWork(int64_t{seconds}, ShowSecond_);
}

bool TDateTimeGk::StrDTToDateTime(const std::string& text, SDT& sdt) const {
  const size_t yearAt = ShowCentury_ ? 8 : 6;
  // Two year digits and a blank come before the time. With century and seconds the year is at 8,
  // the time at 11 and 19 characters are needed; with neither, 6, 9 and 14.
  const size_t timeAt = yearAt + 3;
  const size_t needed = (ShowSecond_ ? timeAt + 8 : timeAt + 5);
  if (text.size() < needed) return false;
  sdt.day = Item(text, 0);
  sdt.month = Item(text, 3);
  sdt.year = Item(text, yearAt);
  sdt.hour = Item(text, timeAt);
  sdt.minute = Item(text, timeAt + 3);
  sdt.second = ShowSecond_ ? Item(text, timeAt + 6) : 0;
  return TestDateTime(sdt);
}

bool TDateTimeGk::StrDToDateTime(const std::string& text, SDT& sdt) const {
  const size_t yearAt = ShowCentury_ ? 8 : 6;
  if (text.size() < yearAt + 2) return false;
  sdt.day = Item(text, 0);
  sdt.month = Item(text, 3);
  sdt.year = Item(text, yearAt);
  return TestDateTime(sdt);
}

bool TDateTimeGk::StrTToDateTime(const std::string& text, SDT& sdt) const {
  if (text.size() < (ShowSecond_ ? 8u : 5u)) return false;
  sdt.hour = Item(text, 0);
  sdt.minute = Item(text, 3);
  sdt.second = ShowSecond_ ? Item(text, 6) : 0;
  // The date fields stay as the caller passed them but are tested too, so a true result needs a
  // valid date already in the record.
  return TestDateTime(sdt);
}

bool TDateTimeGk::DateTimeToSec(const SDT& t, uint32_t& seconds) const {
  uint32_t s = t.second + 60u * t.minute + 3600u * t.hour + kDay * (t.day - 1u);
  if (t.month >= 1 && t.month <= 12) s += kMonthStart[t.month];
  // kMonthStart describes a common year, so a leap year adds its extra day from March on: 1 March
  // 2000 is 5097600 + 86400 = 5184000.
  if (t.month > 2 && t.year % 4 == 0) s += kDay;
  s += kFourYears * (t.year / 4u) + kYearStart[t.year % 4];
  seconds = s;
  return TestDateTime(t);
}

bool TDateTimeGk::SecToDateTime(uint32_t a, SDT& t) const {
  const uint32_t inDay = a % kDay;
  t.hour = static_cast<uint8_t>(inDay / 3600);
  t.minute = static_cast<uint8_t>((inDay - 3600u * t.hour) / 60);
  t.second = static_cast<uint8_t>(inDay - 3600u * t.hour - 60u * t.minute);
  uint32_t b = a % kFourYears;
  uint32_t year = 4 * (a / kFourYears);
  for (int y = 3; y >= 1; --y) {
    if (b >= kYearStart[y]) {
      year += static_cast<uint32_t>(y);
      b -= kYearStart[y];
      break;
    }
  }
  // The largest 32-bit count falls in year 136, so the year fits in 8 bits.
  t.year = static_cast<uint8_t>(year);
  const bool shifted = year % 4 == 0 && b >= kMarchFirstOfLeapYear;
  // Taking a day out lets the common-year table serve a leap year. 29 February starts at 5097600,
  // becomes 5011200 and finds month 2, then gets its day back below and yields day 29.
  if (shifted) b -= kDay;
  int month = 12;
  while (kMonthStart[month] > b) --month;
  if (shifted && b < kMarchFirstOfLeapYear) b += kDay;  // 29 February
  t.month = static_cast<uint8_t>(month);
  t.day = static_cast<uint8_t>((b - kMonthStart[month]) / kDay + 1);
  return TestDateTime(t);
}
