/*
 * Checks the conversions between numbers and text, largely against tables of a value and its
 * expected text. The decimal separator comes from FormatSettings(), one object shared by the whole
 * test binary, so the tests that change it hold a FormatSettingsGuard that puts the old settings
 * back at the end. The integer test sets nothing and needs no guard.
 */
#include <gtest/gtest.h>

#include "components/NumberFormat.h"
#include "tests/components/FormatSettingsGuard.h"

namespace {

struct FixedCase {
  double value;
  int digits;
  char separator;
  const char* text;
};

// Rounding respects ten significant digits as well as the asked decimals: 9999999999.6 becomes
// 10000000000, which has eleven integer digits and so turns into 1E10. A negative value that
// rounds to zero loses its sign.
const FixedCase kFixedCases[] = {
    {12.5, 2, '.', "12.50"},
    {0.125, 2, '.', "0.13"},             // a tie goes away from zero
    {-0.125, 2, '.', "-0.13"},
    {2.5, 0, '.', "3"},
    {-2.5, 0, '.', "-3"},
    {1.0625, 3, '.', "1.063"},
    {2.675, 2, '.', "2.67"},             // the double lies below the tie
    {12.345, 2, '.', "12.35"},           // and this one above it
    {123456.789012, 6, '.', "123456.789000"},  // 10 significant digits, the rest zeros
    {1234567890.5, 2, '.', "1234567891.00"},
    {12345678901.0, 2, '.', "1.23456789E10"},  // more than 10 integer digits
    {9999999999.6, 0, '.', "1E10"},
    {-0.001, 2, '.', "0.00"},
    {0.0, 3, '.', "0.000"},
    {0.005, 2, '.', "0.01"},
    {0.0004, 2, '.', "0.00"},
    {3.14159, 3, ',', "3,142"},
    {-1234.5, 1, ',', "-1234,5"},
    {static_cast<double>(0.6f), 3, '.', "0.600"},
    {static_cast<double>(25.7f), 2, '.', "25.70"},
};

TEST(FloatToStrF, FixedWithPrecisionTen) {
  FormatSettingsGuard guard;
  for (const auto& c : kFixedCases) {
    FormatSettings().DecimalSeparator = c.separator;
    EXPECT_EQ(FloatToStrF(c.value, ffFixed, 10, c.digits), c.text)
        << c.value << " with " << c.digits << " digits";
  }
}

struct GeneralCase {
  double value;
  char separator;
  const char* text;
};

// At fifteen digits 0.1 + 0.2, which is really 0.30000000000000004, reads as 0.3. The value 1e15
// would need sixteen digits and gets an exponent; 0.0001 is still written out, 0.00001 is not.
const GeneralCase kGeneralCases[] = {
    {static_cast<double>(0.6f), '.', "0.600000023841858"},
    {0.1 + 0.2, '.', "0.3"},
    {100.0, '.', "100"},
    {0.0, '.', "0"},
    {-2.5, '.', "-2.5"},
    {123456789012345.0, '.', "123456789012345"},
    {1e15, '.', "1E15"},
    {0.0001, '.', "0.0001"},
    {0.00001, '.', "1E-5"},
    {1.5e-10, '.', "1.5E-10"},
    {12345.678, ',', "12345,678"},
    {1234567.25 + 0.1 + 0.2, '.', "1234567.55"},
};

TEST(FloatToStr, GeneralWithFifteenDigits) {
  FormatSettingsGuard guard;
  for (const auto& c : kGeneralCases) {
    FormatSettings().DecimalSeparator = c.separator;
    EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
  }
}

TEST(FloatToStr, TotalOfManySmallAmountsReadsAsTheSum) {
  FormatSettingsGuard guard;
  FormatSettings().DecimalSeparator = '.';
  // Ten additions of 0.1 give 0.9999999999999999, which fifteen digits round to 1.
  double total = 0;
  for (int i = 0; i < 10; ++i) total += 0.1;
  EXPECT_EQ(FloatToStr(total), "1");
}

TEST(StrToFloat, ReadsOnlyNumbersWithTheSettingsSeparator) {
  FormatSettingsGuard guard;
  FormatSettings().DecimalSeparator = '.';
  EXPECT_EQ(StrToFloat("12.5"), 12.5);
  EXPECT_EQ(StrToFloat("  -0.25 "), -0.25);
  EXPECT_EQ(StrToFloat("+2"), 2.0);
  EXPECT_EQ(StrToFloat("1e3"), 1000.0);
  EXPECT_EQ(StrToFloat("1.5E-5"), 1.5e-5);
  EXPECT_EQ(StrToFloat("-.5"), -0.5);
  EXPECT_EQ(StrToFloat("1."), 1.0);
  // Underflow reads as zero, while an overflow such as 1e400 below is refused.
  EXPECT_EQ(StrToFloat("1e-400"), 0.0);
  for (const char* bad : {"", " ", "1,5", "abc", "1e", "1.2.3", "--1", "1e400", "0x10", "."})
    EXPECT_FALSE(StrToFloat(bad).has_value()) << bad;
  FormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(StrToFloat("1,5"), 1.5);
  EXPECT_FALSE(StrToFloat("1.5").has_value());
  // A separator passed as an argument wins over the setting, which is a comma here.
  EXPECT_EQ(StrToFloat("1.5", '.'), 1.5);
}

TEST(StrToFloat, ReadsBackWhatFloatToStrWrites) {
  FormatSettingsGuard guard;
  for (char separator : {'.', ','}) {
    FormatSettings().DecimalSeparator = separator;
    // None of these values is -1, so a text that fails to parse shows up as a mismatch.
    for (double v : {0.6, -123.456, 1e20, 1.5e-10, 987654321.125})
      EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(v)).value_or(-1), v) << FloatToStr(v);
  }
}

TEST(StrToInt, ReadsDecimalIntegersWithinRange) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -7"), -7);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("2147483647"), 2147483647);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  // A leading blank is accepted above but a trailing one is refused, and 2147483648 is one past
  // the 32-bit maximum.
  for (const char* bad : {"", "-", "2147483648", "12 ", "1.0", "x1", "1x", "+-0", "+-7"})
    EXPECT_FALSE(StrToInt(bad).has_value()) << bad;
  EXPECT_EQ(StrToInt64("4294967296"), int64_t{4294967296});
}

}  // namespace
