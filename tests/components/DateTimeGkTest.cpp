/*
 * Checks the conversions of device date stamps: to text and back, to seconds since the start of
 * 2000 and back, and the validity test they share, plus the seconds TVqDateTime takes from a day
 * number. Most tests run a table of cases through one TDateTimeGk, whose century and seconds flags
 * must be set before a call because they decide the layout written and the positions read.
 * Creating a TDateTimeGk also sets the global FormatSettings, which the text methods consult at
 * each call. The conversions report an invalid date by returning false but may still fill their
 * output, so the tests check both.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "components/DateTimeGk.h"
#include "components/VqDateTime.h"
#include "tests/components/FormatSettingsGuard.h"

namespace {

// Picks the DateTimeToStr method a row goes through; each name is that method's suffix.
enum class Form { D, DT, DTHour, DDateHoure, T };

// The text is expected even where valid is false, since an invalid date is still written out.
struct TextCase {
  SDT sdt;
  Form form;
  bool showSecond;
  bool showCentury;
  const char* text;
  bool valid;
};

// Fields run day, month, year, hour, minute, second; the year counts from 2000, so 13 is 2013.
const SDT kMarch5{5, 3, 13, 14, 7, 9};

// DTHour writes the hour that ends at the stamp: 14 gives "13-14", and 0 wraps to "23-00" with the
// date left as it is. DDateHoure writes the day before and the day, "04-05"; on the 1st the day
// before is left as two blanks.
const TextCase kTextCases[] = {
    {kMarch5, Form::D, false, false, "05.03.13", true},
    {kMarch5, Form::DT, false, false, "05.03.13 14:07", true},
    {kMarch5, Form::DT, true, false, "05.03.13 14:07:09", true},
    {kMarch5, Form::DTHour, false, false, "05.03.13 13-14:07", true},
    {kMarch5, Form::DDateHoure, false, false, "04-05.03.13:14", true},
    {kMarch5, Form::T, false, false, "14:07", true},
    {kMarch5, Form::T, true, false, "14:07:09", true},
    {kMarch5, Form::D, false, true, "05.03.2013", true},
    {kMarch5, Form::DT, true, true, "05.03.2013 14:07:09", true},
    {kMarch5, Form::DTHour, false, true, "05.03.2013 13-14:07", true},
    {kMarch5, Form::DDateHoure, false, true, "04-05.03.2013:14", true},
    {{5, 3, 13, 0, 7, 0}, Form::DTHour, false, false, "05.03.13 23-00:07", true},
    {{1, 3, 13, 14, 0, 0}, Form::DDateHoure, false, false, "  -01.03.13:14", true},
    {{31, 4, 13, 0, 0, 0}, Form::D, false, false, "31.04.13", false},  // text still written
    {{1, 1, 0, 0, 0, 60}, Form::T, true, false, "00:00:60", false},
    // Stamps past 2099 (years 100 to 136 of the device clock): the year's last two digits.
    {{6, 2, 136, 5, 58, 16}, Form::DT, true, false, "06.02.36 05:58:16", true},
    {{1, 1, 100, 0, 0, 0}, Form::D, false, false, "01.01.00", true},
    {{31, 12, 199, 0, 0, 0}, Form::DTHour, false, false, "31.12.99 23-00:00", true},
};

TEST(DateTimeGk, WritesEveryTextForm) {
  FormatSettingsGuard guard;
  TDateTimeGk gk;
  // The century starts at 0, so it must be set for the year 13 to come out as "2013".
  gk.SetCentury(20);
  for (const auto& c : kTextCases) {
    gk.SetShowSecond(c.showSecond);
    gk.SetShowCentury(c.showCentury);
    // The old text shows that each call replaces the string, also when it returns false.
    std::string text = "old";
    bool valid = false;
    switch (c.form) {
      case Form::D: valid = gk.DateTimeToStrD(c.sdt, text); break;
      case Form::DT: valid = gk.DateTimeToStrDT(c.sdt, text); break;
      case Form::DTHour: valid = gk.DateTimeToStrDTHour(c.sdt, text); break;
      case Form::DDateHoure: valid = gk.DateTimeToStrDDateHoure(c.sdt, text); break;
      case Form::T: valid = gk.DateTimeToStrT(c.sdt, text); break;
    }
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(valid, c.valid) << c.text;
  }
}

// The settings are first given other values, so the checks below show that the constructor
// overwrites them.
TEST(DateTimeGk, StartsWithoutCenturyOrSecondsAndSetsTheFormatSettings) {
  FormatSettingsGuard guard;
  FormatSettings().DateSeparator = '/';
  FormatSettings().TimeSeparator = '-';
  FormatSettings().ShortDateFormat = "yyyy-MM-dd";
  TDateTimeGk gk;
  EXPECT_EQ(gk.GetCentury(), 0);
  EXPECT_FALSE(gk.GetShowCentury());
  EXPECT_FALSE(gk.GetShowSecond());
  EXPECT_EQ(FormatSettings().DateSeparator, '.');
  EXPECT_EQ(FormatSettings().TimeSeparator, ':');
  EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/MM/yy");
  EXPECT_EQ(FormatSettings().LongDateFormat, "dd/MM/yy");
  EXPECT_EQ(FormatSettings().ShortTimeFormat, "HH:mm:ss");
  EXPECT_EQ(FormatSettings().LongTimeFormat, "HH:mm:ss");
  std::string text;
  gk.DateTimeToStrT(kMarch5, text);
  // "14:07" is five characters; with seconds it would be eight.
  EXPECT_EQ(text.size(), 5u);
  // Texts follow the settings of the moment of the call.
  FormatSettings().DateSeparator = '/';
  gk.DateTimeToStrD(kMarch5, text);
  EXPECT_EQ(text, "05/03/13");
}

struct ValidityCase {
  SDT sdt;
  bool valid;
};

TEST(DateTimeGk, TestsDaysWithinTheirMonth) {
  const ValidityCase cases[] = {
      {{29, 2, 12, 0, 0, 0}, true},   {{29, 2, 13, 0, 0, 0}, false}, {{29, 2, 0, 0, 0, 0}, true},
      {{30, 2, 12, 0, 0, 0}, false},  {{31, 4, 13, 0, 0, 0}, false}, {{30, 4, 13, 0, 0, 0}, true},
      {{31, 12, 99, 23, 59, 59}, true}, {{1, 1, 0, 0, 0, 60}, false}, {{1, 1, 0, 0, 60, 0}, false},
      {{1, 1, 0, 24, 0, 0}, false},   {{0, 1, 0, 0, 0, 0}, false},   {{1, 0, 0, 0, 0, 0}, false},
      {{1, 13, 0, 0, 0, 0}, false},   {{32, 1, 0, 0, 0, 0}, false},  {{31, 11, 5, 0, 0, 0}, false},
      {{1, 1, 200, 0, 0, 0}, true},   // the year is not checked
  };
  for (const auto& c : cases)
    EXPECT_EQ(TestDateTime(c.sdt), c.valid)
        << int(c.sdt.day) << "." << int(c.sdt.month) << "." << int(c.sdt.year);
}

struct SecondsCase {
  SDT sdt;
  uint32_t seconds;
};

// 29.02.00 is 59 days of 86400 seconds, 5097600. The last row is the largest 32-bit value: 49710
// days and 6:28:15. It lands on 6 February of year 136 only because each fourth year counts as a
// leap year, year 100 included; the civil calendar, where 2100 is not one, would give the 7th.
TEST(DateTimeGk, ConvertsTheKnownSeconds) {
  TDateTimeGk gk;
  const SecondsCase cases[] = {
      {{1, 1, 0, 0, 0, 0}, 0},
      {{29, 2, 0, 0, 0, 0}, 5097600},
      {{1, 3, 0, 0, 0, 0}, 5184000},
      {{1, 1, 1, 0, 0, 0}, 31622400},
      {{31, 12, 99, 23, 59, 59}, 3155759999u},
      {{6, 2, 136, 6, 28, 15}, 4294967295u},
  };
  for (const auto& c : cases) {
    // Starts at 1 so that the first row, which expects 0, proves the value was written.
    uint32_t seconds = 1;
    EXPECT_TRUE(gk.DateTimeToSec(c.sdt, seconds));
    EXPECT_EQ(seconds, c.seconds);
    SDT back;
    EXPECT_TRUE(gk.SecToDateTime(c.seconds, back));
    EXPECT_EQ(back, c.sdt) << c.seconds;
  }
}

TEST(DateTimeGk, MonthOutsideTheTableIsInvalidAndAddsNothing) {
  TDateTimeGk gk;
  uint32_t seconds = 0;
  EXPECT_FALSE(gk.DateTimeToSec({1, 13, 0, 0, 0, 0}, seconds));
  EXPECT_EQ(seconds, 86400u);  // only the leap day of year 00 after February
  // Month 0 adds no days and lies before March, so no leap day either; just the one second
  // remains.
  EXPECT_FALSE(gk.DateTimeToSec({1, 0, 0, 0, 0, 1}, seconds));
  EXPECT_EQ(seconds, 1u);
}

// Every day from 1 to 31 is tried in every month, so dates that do not exist are tested as well.
// In these hundred years each fourth year is a leap year in the civil calendar too, so both counts
// must agree.
TEST(DateTimeGk, RoundTripsEveryDateOfTheYears00To99AgainstTheCalendar) {
  using namespace std::chrono;
  TDateTimeGk gk;
  const sys_days epoch = year{2000} / January / 1;
  int checked = 0;
  for (int y = 0; y <= 99; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      for (unsigned d = 1; d <= 31; ++d) {
        const year_month_day civil{year{2000 + y}, month{m}, day{d}};
        // The time varies with the day and month so that hours, minutes and seconds are tested
        // along with the date: the 31st of December gets 07:37:00.
        const SDT sdt{static_cast<uint8_t>(d), static_cast<uint8_t>(m), static_cast<uint8_t>(y),
                      static_cast<uint8_t>(d % 24), static_cast<uint8_t>((d * 7) % 60),
                      static_cast<uint8_t>((m * 5) % 60)};
        ASSERT_EQ(TestDateTime(sdt), civil.ok()) << y << "-" << m << "-" << d;
        // A date that does not exist has no true number of seconds to compare with.
        if (!civil.ok()) continue;
        const auto expected = static_cast<uint32_t>(
            (sys_days{civil} - epoch).count() * 86400 + sdt.hour * 3600 + sdt.minute * 60 + sdt.second);
        uint32_t seconds = 0;
        ASSERT_TRUE(gk.DateTimeToSec(sdt, seconds));
        ASSERT_EQ(seconds, expected) << y << "-" << m << "-" << d;
        SDT back;
        ASSERT_TRUE(gk.SecToDateTime(seconds, back));
        ASSERT_EQ(back, sdt) << y << "-" << m << "-" << d;
        ++checked;
      }
    }
  }
  // 100 years of 365 days and 25 leap days; shows that the skip above left out no real date.
  EXPECT_EQ(checked, 36525);
}

// 3725 seconds are 1 h 2 min 5 s, and the seconds are left out unless asked for. Hours run on past
// 24, as a total and not a time of day: 360000 gives "100:00".
TEST(DateTimeGk, WritesOperatingTimes) {
  FormatSettingsGuard guard;
  TDateTimeGk gk;
  EXPECT_EQ(gk.SecToStrWork(3725), "1:02");
  EXPECT_EQ(gk.SecToStrWork(0), "0:00");
  EXPECT_EQ(gk.SecToStrWork(360000), "100:00");
  gk.SetShowSecond(true);
  EXPECT_EQ(gk.SecToStrWork(3725), "1:02:05");
  EXPECT_EQ(gk.SecToStrWork(4294967295u), "1193046:28:15");
}

struct ParseCase {
  const char* text;
  bool showSecond;
  bool showCentury;
  SDT expected;
  bool valid;
};

// Fields are found by position alone, so the flags must match the text: with the century shown,
// the year's first two digits are passed over and the time starts two places later. Fields are
// stored even if the date then proves invalid.
TEST(DateTimeGk, ReadsDateTimeTextsAtFixedPositions) {
  TDateTimeGk gk;
  const ParseCase cases[] = {
      {"05.03.13 14:07", false, false, {5, 3, 13, 14, 7, 0}, true},
      {"05.03.13 14:07:09", true, false, {5, 3, 13, 14, 7, 9}, true},
      {"05.03.2013 14:07:09", true, true, {5, 3, 13, 14, 7, 9}, true},
      {"05/03/13x14-07", false, false, {5, 3, 13, 14, 7, 0}, true},  // separators not looked at
      {"31.04.13 00:00", false, false, {31, 4, 13, 0, 0, 0}, false},
      {"05.13.13 00:00", false, false, {5, 13, 13, 0, 0, 0}, false},
      {"29.02.13 00:00", false, false, {29, 2, 13, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    gk.SetShowSecond(c.showSecond);
    gk.SetShowCentury(c.showCentury);
    // The nines reveal a field left unwritten; without seconds in the text, second must become 0.
    SDT sdt{9, 9, 9, 9, 9, 9};
    EXPECT_EQ(gk.StrDTToDateTime(c.text, sdt), c.valid) << c.text;
    EXPECT_EQ(sdt, c.expected) << c.text;
  }
}

TEST(DateTimeGk, ReadsDatesAndTimesIntoTheirPartsOnly) {
  TDateTimeGk gk;
  SDT sdt{1, 1, 0, 10, 20, 30};
  EXPECT_TRUE(gk.StrDToDateTime("05.03.13", sdt));
  EXPECT_EQ(sdt, (SDT{5, 3, 13, 10, 20, 30}));
  gk.SetShowCentury(true);
  EXPECT_TRUE(gk.StrDToDateTime("06.04.2014", sdt));
  EXPECT_EQ(sdt, (SDT{6, 4, 14, 10, 20, 30}));
  // Without seconds in the text the old 30 is cleared to 0, while the date stays.
  EXPECT_TRUE(gk.StrTToDateTime("14:07", sdt));
  EXPECT_EQ(sdt, (SDT{6, 4, 14, 14, 7, 0}));
  gk.SetShowSecond(true);
  EXPECT_TRUE(gk.StrTToDateTime("14:07:09", sdt));
  EXPECT_EQ(sdt.second, 9);
  // A valid time into an SDT whose date is not valid.
  SDT badDate{31, 2, 0, 0, 0, 0};
  // The check covers the whole stamp, so 31 February fails the call although the time was read and
  // stored.
  EXPECT_FALSE(gk.StrTToDateTime("12:00:00", badDate));
  EXPECT_EQ(badDate.hour, 12);
  // Blanks are not digits: a pair of them reads as 80, which the check rejects.
  gk.SetShowCentury(false);
  SDT blank{};
  EXPECT_FALSE(gk.StrDToDateTime("  .  .  ", blank));
  // A blank is 16 below "0", so two give -16 * 10 - 16 = -176, which is 80 in one byte.
  EXPECT_EQ(blank.day, 80);
}

// Without flags the texts need 14, 8 and 5 characters; seconds add three and the century two. The
// length is tested before anything is stored, so one comparison at the end covers all the refused
// calls.
TEST(DateTimeGk, RefusesTextsTooShortForTheirPositions) {
  TDateTimeGk gk;
  const SDT untouched{1, 2, 3, 4, 5, 6};
  SDT sdt = untouched;
  EXPECT_FALSE(gk.StrDTToDateTime("05.03.13 14:0", sdt));
  EXPECT_FALSE(gk.StrDToDateTime("05.03.1", sdt));
  EXPECT_FALSE(gk.StrTToDateTime("14:", sdt));
  EXPECT_FALSE(gk.StrDTToDateTime("", sdt));
  gk.SetShowSecond(true);
  EXPECT_FALSE(gk.StrDTToDateTime("05.03.13 14:07", sdt));
  EXPECT_FALSE(gk.StrTToDateTime("14:07", sdt));
  gk.SetShowCentury(true);
  EXPECT_FALSE(gk.StrDToDateTime("05.03.13", sdt));
  EXPECT_EQ(sdt, untouched);
}

TEST(DateTimeGk, ReadsBackEveryTextItWrites) {
  TDateTimeGk gk;
  gk.SetCentury(20);
  for (bool century : {false, true}) {
    for (bool second : {false, true}) {
      gk.SetShowCentury(century);
      gk.SetShowSecond(second);
      std::string text;
      gk.DateTimeToStrDT(kMarch5, text);
      SDT back;
      EXPECT_TRUE(gk.StrDTToDateTime(text, back));
      // With seconds off they never reach the text, so 9 comes back as 0.
      EXPECT_EQ(back, (SDT{5, 3, 13, 14, 7, second ? uint8_t{9} : uint8_t{0}})) << text;
    }
  }
}

// Day number 36526 is 1 January 2000, and the fraction is the part of the day gone by.
TEST(VqDateTime, GivesSecondsSince2000) {
  TVqDateTime vq;
  EXPECT_EQ(vq.GetSec(36526.0), 0);
  EXPECT_EQ(vq.GetSec(36526.0 + 1.5), 86400 + 43200);
  // 4812 days are 13 years of 365, four leap days (2000, 2004, 2008, 2012) and 63 days up to 5
  // March; with 50829 seconds of time that makes 415807629.
  const double march5 = 36526.0 + 4812 + (14 * 3600 + 7 * 60 + 9) / 86400.0;  // 5 March 2013
  EXPECT_EQ(vq.GetSec(march5), 415807629);
  EXPECT_EQ(vq.GetSec(36526.0 + 10 + 0.9999999), 864000 + 86399);  // 86399.9914 s: ms dropped
  EXPECT_EQ(vq.GetSec(36525.75), 21600);  // before 2000: no whole day; the time decoded from the magnitude, 06:00
}

}  // namespace
