/*
 * Pins the text form of work times, hours left to grow past 24, and the way back from that text to
 * seconds. Both directions depend on the global TimeSeparator, so each test creates a
 * FormatSettingsGuard before setting it.
 */
#include <gtest/gtest.h>

#include "components/WorkTime.h"
#include "tests/components/FormatSettingsGuard.h"

namespace {

struct WorkCase {
  int64_t seconds;
  bool showSecond;
  const char* text;
};

// 4294967295 s is 1193046 full hours plus 1695 s, hence 28:15.
const WorkCase kWorkCases[] = {
    {3725, false, "1:02"},
    {3725, true, "1:02:05"},
    {0, false, "0:00"},
    {360000, false, "100:00"},
    {307, true, "0:05:07"},
    {100000, true, "27:46:40"},
    {4294967295, true, "1193046:28:15"},
    {-1800, true, "-0:30:00"},
};

TEST(SecToStrWork, WritesHoursWithoutWrapping) {
  FormatSettingsGuard guard;
  FormatSettings().TimeSeparator = ':';
  for (const auto& c : kWorkCases)
    EXPECT_EQ(SecToStrWork(c.seconds, c.showSecond), c.text) << c.seconds;
}

TEST(StopTimeToSeconds, ReadsBackEveryTextWrittenWithSeconds) {
  FormatSettingsGuard guard;
  FormatSettings().TimeSeparator = ':';
  for (int64_t s : {int64_t{0}, int64_t{3725}, int64_t{3000000000}, int64_t{-1800},
                    int64_t{-90061}, int64_t{1} << 40})
    EXPECT_EQ(StopTimeToSeconds(SecToStrWork(s, true)), s) << s;
}

TEST(StopTimeToSeconds, ReadsValuesAboveTwoToTheThirtyOne) {
  FormatSettingsGuard guard;
  FormatSettings().TimeSeparator = ':';
  EXPECT_EQ(StopTimeToSeconds("833333:20:00"), int64_t{3000000000});
}

TEST(StopTimeToSeconds, RefusesTextsThatAreNotThreeJoinedIntegers) {
  FormatSettingsGuard guard;
  FormatSettings().TimeSeparator = ':';
  // The dotted text is refused only while the separator is ':'; after the switch below it reads as
  // 3600 + 120 + 5 = 3725.
  for (const char* bad : {"", "1:02", ":00:00", "1::00", "1:02:", "a:00:00", "1.02.05", "1:02:05 "})
    EXPECT_FALSE(StopTimeToSeconds(bad).has_value()) << bad;
  FormatSettings().TimeSeparator = '.';
  EXPECT_EQ(StopTimeToSeconds("1.02.05"), 3725);
}

}  // namespace
