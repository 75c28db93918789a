// Default ranges, typed ranges and the record scans of the value tabs.
#include <gtest/gtest.h>

#include "components/VqCustomTable.h"
#include "plugins/views/common/Ranges.h"
#include "tests/fixtures/ArchiveTables.h"
#include "tests/support/TestSupport.h"

namespace {

using fixtures::DeviceSeconds;
using views::TabRange;
using views::TRangeRule;

std::string Text(const SDT& sdt) {
  std::string text;
  TDateTimeGk().DateTimeToStrD(sdt, text);
  return text;
}

TEST(DefaultRange, FollowsShowDataArhive) {
  struct Case {
    int32_t showDataArhive;
    SDT today;
    const char* begin;
    const char* last;
  };
  // Setting 1 runs from the first of the previous month to the first of the current one, so
  // January 2014 begins in December 2013. Setting 2 runs from the first of the current month to
  // the first of the next. Setting 0 ignores today, while 3 and 7 both give today alone.
  const Case cases[] = {
      {1, {15, 1, 14, 0, 0, 0}, "01.12.13", "01.01.14"},
      {1, {15, 3, 14, 0, 0, 0}, "01.02.14", "01.03.14"},
      {2, {15, 12, 13, 0, 0, 0}, "01.12.13", "01.01.14"},
      {0, {15, 12, 13, 0, 0, 0}, "01.01.00", "01.01.99"},
      {3, {15, 12, 13, 0, 0, 0}, "15.12.13", "15.12.13"},
      {7, {29, 2, 12, 0, 0, 0}, "29.02.12", "29.02.12"},
  };
  for (const Case& c : cases) {
    const auto range = views::DefaultRange(c.showDataArhive, c.today);
    EXPECT_EQ(Text(range.begin), c.begin) << c.showDataArhive;
    EXPECT_EQ(Text(range.last), c.last) << c.showDataArhive;
    EXPECT_EQ(range.begin.hour + range.begin.minute + range.begin.second, 0);
  }
}

TEST(TypedRange, ReadsDatesRefusesNonDatesAndOpensYearZero) {
  TDateTimeGk converter;
  struct Case {
    const char* begin;
    const char* last;
    // When set, a last date in year 00 means no upper limit; when clear, it is read as an ordinary
    // date.
    bool openEnd;
    bool valid;
    uint32_t beginSec;
    uint32_t lastSec;
  };
  // Seconds count from 01.01.00, so 01.03.00 is 31 + 29 days, or 60 * 86400 = 5184000. With
  // openEnd even 00.00.00 passes as an end, but 29.02.13 is still refused, as 2013 is not a leap
  // year.
  const Case cases[] = {
      {"01.03.13", "02.03.13", false, true, DeviceSeconds(1, 3, 13), DeviceSeconds(2, 3, 13)},
      {"01.01.00", "01.03.00", false, true, 0, 5184000},
      {"01.01.00", "01.01.00", false, true, 0, 0},
      {"01.01.00", "15.06.00", true, true, 0, 0xFFFFFFFF},
      {"01.01.00", "00.00.00", true, true, 0, 0xFFFFFFFF},
      {"01.13.13", "02.03.13", false, false, 0, 0},
      {"01.03.13", "31.02.13", false, false, 0, 0},
      {"01.03.13", "29.02.13", true, false, 0, 0},
      {" 5.03.13", "06.03.13", false, false, 0, 0},
      {"01.03.13", "", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto range = views::ReadTypedRange(converter, c.begin, c.last, c.openEnd);
    // A fatal check, so a range wrongly given or withheld ends the test before any seconds are
    // compared.
    ASSERT_EQ(range.has_value(), c.valid) << c.begin << " " << c.last;
    if (!range) continue;
    EXPECT_EQ(range->beginSec, c.beginSec) << c.begin;
    EXPECT_EQ(range->lastSec, c.lastSec) << c.last;
  }
}

class RecordRangeTest : public testing::Test {
 protected:
  // A date table whose records carry `stamps`.
  TVqCustomTable& Table(const std::vector<uint32_t>& stamps) {
    std::vector<fixtures::TDateRecord> records;
    int32_t number = 1;
    for (uint32_t s : stamps) records.push_back({number++, s});
    EXPECT_TRUE(fixtures::WriteDateTable(dir_.path(), "DateHour", records));
    table_.SetPath(dir_.path());
    table_.SetTableName("DateHour");
    table_.SetReadOnly(true);
    table_.SetActive(true);
    return table_;
  }
  static TabRange Range(uint32_t begin, uint32_t last) {
    TabRange range;
    range.BeginSec = begin;
    range.LastSec = last;
    return range;
  }
  // Declared before table_, so it is destroyed after it and the folder's owner outlives the table.
  testsupport::TempDir dir_;
  TVqCustomTable table_;
};

TEST_F(RecordRangeTest, HourRangeHoldsTheDaysTwentyFourHours) {
  std::vector<uint32_t> stamps;
  for (int h = 0; h <= 25; ++h) stamps.push_back(DeviceSeconds(1, 3, 13) + 3600u * h);  // 00:00 1st .. 01:00 2nd
  TabRange range = Range(DeviceSeconds(1, 3, 13), DeviceSeconds(2, 3, 13));
  // The 3600 seconds are taken off a stamp before it is compared: record 0 falls at 23:00 the day
  // before, and record 25 at 00:00 on the 2nd, which the exclusive end leaves out.
  views::FindRecordRange(Table(stamps), 1, 3600, TRangeRule::BeginInclusive, range);
  ASSERT_FALSE(range.Empty);
  EXPECT_EQ(range.FirstRecord, 1u);   // stamped 01:00 on the 1st: the hour from 00:00
  EXPECT_EQ(range.LastRecord, 24u);   // stamped 00:00 on the 2nd: the hour from 23:00
}

TEST_F(RecordRangeTest, BeginInclusiveAndLastInclusiveBoundaries) {
  // Records at 100, 200, 300, 400; range 200..400.
  TVqCustomTable& table = Table({100, 200, 300, 400});
  // BeginInclusive takes begin <= stamp < last, here 200 and 300.
  TabRange b = Range(200, 400);
  views::FindRecordRange(table, 1, 0, TRangeRule::BeginInclusive, b);
  EXPECT_EQ(std::make_pair(b.FirstRecord, b.LastRecord), std::make_pair(1u, 2u));
  // LastInclusive takes begin < stamp <= last, here 300 and 400. The result is written into the
  // range passed in, so this call gets a fresh one.
  TabRange l = Range(200, 400);
  views::FindRecordRange(table, 1, 0, TRangeRule::LastInclusive, l);
  EXPECT_EQ(std::make_pair(l.FirstRecord, l.LastRecord), std::make_pair(2u, 3u));
}

TEST_F(RecordRangeTest, RangesWithoutRecordsAreEmpty) {
  TVqCustomTable& table = Table({100, 200, 300, 400});
  struct Case {
    uint32_t begin, last;
  };
  // The ranges lie before the first stamp, after the last, between two, in reverse, and up to
  // exactly the first stamp, where the two rules differ.
  for (Case c : {Case{10, 50}, Case{500, 900}, Case{210, 290}, Case{300, 200}, Case{0, 100}}) {
    for (TRangeRule rule : {TRangeRule::BeginInclusive, TRangeRule::LastInclusive}) {
      TabRange range = Range(c.begin, c.last);
      views::FindRecordRange(table, 1, 0, rule, range);
      if (rule == TRangeRule::LastInclusive && c.begin == 0 && c.last == 100) {
        EXPECT_FALSE(range.Empty);  // 0 < 100 <= 100
        continue;
      }
      EXPECT_TRUE(range.Empty) << c.begin << ".." << c.last;
    }
  }
}

TEST_F(RecordRangeTest, NoStampRecordsAreNeverInRangeAndNeverEndAScan) {
  TVqCustomTable& table = Table({0xFFFFFFFF, 100, 0xFFFFFFFF, 200, 300});
  TabRange range = Range(0, 0xFFFFFFFF);
  views::FindRecordRange(table, 1, 0, TRangeRule::BeginInclusive, range);
  // The bounds skip the unstamped record 0, but 1..4 still encloses unstamped record 2, so a walk
  // from first to last meets it.
  EXPECT_EQ(std::make_pair(range.FirstRecord, range.LastRecord), std::make_pair(1u, 4u));
}

TEST_F(RecordRangeTest, MissingTableGivesAnEmptyRange) {
  TVqCustomTable closed;
  // With the widest bounds, the empty result must come from the table, which was never activated.
  TabRange range = Range(0, 0xFFFFFFFF);
  views::FindRecordRange(closed, 1, 0, TRangeRule::BeginInclusive, range);
  EXPECT_TRUE(range.Empty);
}

}  // namespace
