/*
 * Puts numbers into a TEDAdd edit and reads them back. On the way in, EDValueIn adds the InAdd
 * offset and shows the sum. On the way out, EDValueOut parses the text, adds OutAdd and stores the
 * result. Offsets are 64-bit, while integer results are cut to the width of the argument's type,
 * so the tables concentrate on wrap-around. The decimal separator is shared state outside the
 * edit, so the table cases and ReadBack set it through a SeparatorScope before any text is made or
 * parsed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/widgets/EDAdd.h"
#include "platform/local/FormatSettings.h"
#include "tests/widgets/SeparatorScope.h"

namespace {

// `show` is a callable because the argument's type picks the EDValueIn overload, and a plain value
// field would lose that type.
struct InCase {
  const char* name;
  int64_t inAdd;
  int32_t floatDigit;
  char separator;
  std::function<void(TEDAdd&)> show;
  const char* expected;
};

class EDValueInTable : public testing::TestWithParam<InCase> {};

TEST_P(EDValueInTable, ShowsTheValuePlusInAdd) {
  const InCase& c = GetParam();
  SeparatorScope separator(c.separator);
  TEDAdd edit;
  edit.SetInAdd(c.inAdd);
  edit.SetFloatDigit(c.floatDigit);
  c.show(edit);
  EXPECT_EQ(edit.text().toStdString(), c.expected);
}

// Integer sums wrap in the argument's own width: 250 + 10 = 260, less 256, shows 4, and 120 + 10 =
// 130 shows -126 as a signed byte. Fixed output keeps ten significant digits and pads with zeros,
// so 123456789.123456 with three decimals gives 123456789.100.
INSTANTIATE_TEST_SUITE_P(
    Cases, EDValueInTable,
    testing::Values(
        InCase{"Unsigned8Wraps", 10, 0, '.', [](TEDAdd& e) { e.EDValueIn(uint8_t{250}); }, "4"},
        InCase{"Signed8Wraps", 10, 0, '.', [](TEDAdd& e) { e.EDValueIn(int8_t{120}); }, "-126"},
        InCase{"Signed8Negative", -3, 0, '.', [](TEDAdd& e) { e.EDValueIn(int8_t{-5}); }, "-8"},
        InCase{"Unsigned16Wraps", 1, 0, '.', [](TEDAdd& e) { e.EDValueIn(uint16_t{65535}); }, "0"},
        InCase{"Signed16Wraps", 1, 0, '.', [](TEDAdd& e) { e.EDValueIn(int16_t{32767}); }, "-32768"},
        InCase{"Signed32Wraps", 1, 0, '.', [](TEDAdd& e) { e.EDValueIn(int32_t{2147483647}); },
               "-2147483648"},
        InCase{"Unsigned32ShownUnsigned", 1, 0, '.',
               [](TEDAdd& e) { e.EDValueIn(uint32_t{2147483647}); }, "2147483648"},
        InCase{"OnlyLow32BitsOfTheOffset", 0x100000005LL, 0, '.',
               [](TEDAdd& e) { e.EDValueIn(int32_t{1}); }, "6"},
        InCase{"DoubleFixedTwoDigits", 1, 2, '.', [](TEDAdd& e) { e.EDValueIn(1.5); }, "2.50"},
        InCase{"DoubleFixedComma", 1, 2, ',', [](TEDAdd& e) { e.EDValueIn(1.5); }, "2,50"},
        InCase{"FixedAtMostTenDigits", 0, 3, '.', [](TEDAdd& e) { e.EDValueIn(123456789.123456); },
               "123456789.100"},
        InCase{"DoubleGeneral", 0, 0, '.', [](TEDAdd& e) { e.EDValueIn(2.0); }, "2"},
        InCase{"SingleGeneralShowsItsDigits", 0, 0, '.', [](TEDAdd& e) { e.EDValueIn(0.6f); },
               "0.600000023841858"},
        InCase{"SingleFixed", 2, 1, '.', [](TEDAdd& e) { e.EDValueIn(0.25f); }, "2.3"}),
    [](const testing::TestParamInfo<InCase>& info) { return std::string(info.param.name); });

template <typename T>
std::pair<bool, T> ReadBack(const char* text, int64_t outAdd, char separator = '.') {
  SeparatorScope scope(separator);
  TEDAdd edit;
  edit.SetOutAdd(outAdd);
  edit.setText(text);
  // The 77 is a marker: a failed read must hand it back unchanged.
  T value{77};
  bool ok = edit.EDValueOut(&value);
  return {ok, value};
}

TEST(EDAdd, EDValueOutAddsOutAddAndCutsToTheType) {
  EXPECT_EQ(ReadBack<uint8_t>("260", 0), std::make_pair(true, uint8_t{4}));
  EXPECT_EQ(ReadBack<int8_t>("5", -10), std::make_pair(true, int8_t{-5}));
  EXPECT_EQ(ReadBack<int16_t>("32767", 1), std::make_pair(true, int16_t{-32768}));
  EXPECT_EQ(ReadBack<uint16_t>("65535", 2), std::make_pair(true, uint16_t{1}));
  // The low 32 bits of the offset are 2, so -7 becomes -5.
  EXPECT_EQ(ReadBack<int32_t>("-7", 0x100000002LL), std::make_pair(true, int32_t{-5}));
  EXPECT_EQ(ReadBack<uint32_t>("4294967295", 0), std::make_pair(true, uint32_t{4294967295u}));
  EXPECT_EQ(ReadBack<double>("1,5", 1, ','), std::make_pair(true, 2.5));
  EXPECT_EQ(ReadBack<float>("0.25", 2), std::make_pair(true, 2.25f));
}

TEST(EDAdd, TextThatIsNotANumberStoresNothing) {
  EXPECT_EQ(ReadBack<int32_t>("12a", 0), std::make_pair(false, int32_t{77}));
  EXPECT_EQ(ReadBack<uint8_t>("", 0), std::make_pair(false, uint8_t{77}));
  // 4294967296 is one past the largest 32-bit value and is refused, whereas 260 read into a
  // uint8_t above is accepted and wraps to 4.
  EXPECT_EQ(ReadBack<uint32_t>("4294967296", 0), std::make_pair(false, uint32_t{77}));
  EXPECT_EQ(ReadBack<double>("1.5", 0, ','), std::make_pair(false, 77.0));
  TEDAdd edit;
  edit.setText("1");
  // The text is a valid number here, so the false result comes from the null destination alone.
  EXPECT_FALSE(edit.EDValueOut(static_cast<int32_t*>(nullptr)));
}

TEST(EDAdd, RoundTripThroughTheOffsets) {
  TEDAdd edit;
  edit.SetInAdd(1);  // shown one higher, as a 1-based number
  edit.SetOutAdd(-1);
  edit.EDValueIn(uint8_t{0});
  EXPECT_EQ(edit.text(), "1");
  uint8_t back = 99;
  ASSERT_TRUE(edit.EDValueOut(&back));
  EXPECT_EQ(back, 0);
  EXPECT_EQ(edit.AddType(), addChar);
}

}  // namespace
