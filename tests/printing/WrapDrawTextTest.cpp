// Wrapped text drawing on a canvas whose characters are 10 pixels wide and 20 high.
#include <gtest/gtest.h>

#include "printing/WrapDrawText.h"
#include "tests/printing/RecordingCanvas.h"

namespace {

// These table-driven tests check wrapped drawing by the calls it makes and by the rectangle it
// leaves behind. Each row supplies a text, a rectangle and flags; the parameterised test draws
// them on a new recording canvas and compares the recorded calls and the changed rectangle with
// the row. Rectangles are given as left, top, right, bottom. Since calls are compared as whole
// strings in order, a row also proves that nothing further was drawn.
struct WrapCase {
  const char* name;
  std::string text;
  TRect rect;
  uint32_t flags;
  // Stays empty for the measuring rows, which must draw nothing at all.
  std::vector<std::string> calls;
  // A single measured line leaves its size in right and bottom, not its far corner: "abc" measured
  // in {5, 5, 100, 100} gives {5, 5, 30, 20}, 30 wide and 20 high. Drawing with line ends or word
  // wrap moves only bottom, so two lines from top 0 give 40.
  TRect after;
};

class WrapDrawTextCases : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapDrawTextCases, DrawsAndReports) {
  const WrapCase& c = GetParam();
  TRecordingCanvas canvas;
  // WrapDrawText changes the rectangle it is given, and the parameter is const, so it works on a
  // copy.
  TRect rect = c.rect;
  WrapDrawText(canvas, c.text, rect, c.flags);
  EXPECT_EQ(canvas.calls, c.calls);
  EXPECT_EQ(rect, c.after);
}

// Ten characters wide; the rows that use it expect it back unchanged.
const TRect kBox{0, 0, 100, 50};

// Centring halves the free space and drops the fraction: (101 - 30) / 2 gives 35. Justifying
// spreads a full line's free pixels over its blanks: "aa bb" is 50 wide in 55, hence "Justify
// 5/1", while the last line is left alone. The names become test names, so they must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, WrapDrawTextCases,
    testing::Values(
        WrapCase{"EmptyTextDrawsEmptyLineAtStart", "", kBox, 0, {"TextOut 0,0 "}, kBox},
        WrapCase{"LeadingBlanksAreNotDrawn", "   abc", kBox, 0, {"TextOut 0,0 abc"}, kBox},
        WrapCase{"CutAfterTheCharacterThatReachesTheWidth", "abcdefghij", {0, 0, 35, 50}, 0,
                 {"TextOut 0,0 abcd"}, {0, 0, 35, 50}},
        WrapCase{"CutAtExactWidth", "abcdef", {0, 0, 30, 50}, 0, {"TextOut 0,0 abc"}, {0, 0, 30, 50}},
        WrapCase{"ZeroWidthDrawsNothingVisible", "abc", {7, 3, 7, 50}, 0, {"TextOut 7,3 "}, {7, 3, 7, 50}},
        WrapCase{"RightAlignedEndsAtRight", "abc", {10, 0, 110, 50}, wdtRight,
                 {"TextOut 80,0 abc"}, {10, 0, 110, 50}},
        WrapCase{"RightIsTestedBeforeCentre", "abc", {10, 0, 110, 50}, wdtRight | wdtCenter,
                 {"TextOut 80,0 abc"}, {10, 0, 110, 50}},
        WrapCase{"CentredRoundsHalfPixelLeft", "abc", {0, 0, 101, 50}, wdtCenter,
                 {"TextOut 35,0 abc"}, {0, 0, 101, 50}},
        WrapCase{"VerticalCentre", "abc", {0, 0, 100, 60}, wdtVCenter, {"TextOut 0,20 abc"},
                 {0, 0, 100, 60}},
        WrapCase{"VerticalCentreOfZeroHeightIsHalfALineAbove", "abc", {0, 100, 100, 100},
                 wdtVCenter, {"TextOut 0,90 abc"}, {0, 100, 100, 100}},
        WrapCase{"VerticalCentreIgnoredWithLineEnds", "abc", {0, 0, 100, 60},
                 wdtVCenter | wdtMultiLine, {"TextOut 0,0 abc"}, {0, 0, 100, 20}},
        WrapCase{"TransparentBackground", "abc", kBox, wdtTransparent,
                 {"Transparent", "TextOut 0,0 abc"}, kBox},
        WrapCase{"MeasureSingleLine", "abc", {5, 5, 100, 100}, wdtMeasure, {}, {5, 5, 30, 20}},
        WrapCase{"MeasureEmptyTextLeavesRect", "", {5, 5, 100, 100}, wdtMeasure, {}, {5, 5, 100, 100}},
        WrapCase{"LineEndsGiveTwoLines", "A\r\nB", {0, 0, 100, 100}, wdtMultiLine,
                 {"TextOut 0,0 A", "TextOut 0,20 B"}, {0, 0, 100, 40}},
        WrapCase{"LineEndsIgnoreTheWidth", "abcdef\rxy", {0, 0, 20, 100}, wdtMultiLine,
                 {"TextOut 0,0 abcdef", "TextOut 0,20 xy"}, {0, 0, 20, 40}},
        WrapCase{"MarksEndWordsAndStayWithThem", "a.b,c", {0, 0, 100, 100}, wdtMultiLine,
                 {"TextOut 0,0 a.b,c"}, {0, 0, 100, 20}},
        WrapCase{"MeasureWithLineEndsLeavesRect", "A\r\nB", {0, 0, 100, 100},
                 wdtMultiLine | wdtMeasure, {}, {0, 0, 100, 100}},
        WrapCase{"WordWrapJustifiesFullLinesKeepsLeadingBlanks", "aa bb cc dd", {0, 0, 55, 100},
                 wdtWordWrap,
                 {"Justify 5/1", "TextOut 0,0 aa bb", "Justify 25/1", "TextOut 0,20  cc",
                  "TextOut 0,40  dd"},
                 {0, 0, 55, 60}},
        WrapCase{"WordWrapLineEndedByLineEndIsNotJustified", "aa bb\r\ncc", {0, 0, 1000, 100},
                 wdtWordWrap, {"TextOut 0,0 aa bb", "TextOut 0,20 cc"}, {0, 0, 1000, 40}},
        WrapCase{"WordWrapCutsAWordWiderThanTheBox", "abcdefghij", {0, 0, 35, 100}, wdtWordWrap,
                 {"TextOut 0,0 abcd", "TextOut 0,20 efgh", "TextOut 0,40 ij"}, {0, 0, 35, 60}},
        WrapCase{"WordWrapCentred", "aa bb cc", {0, 0, 55, 100}, wdtWordWrap | wdtCenter,
                 {"TextOut 2,0 aa bb", "TextOut 12,20  cc"}, {0, 0, 55, 40}},
        WrapCase{"UnicodeCharactersAreCutWhole", "Дата", {0, 0, 15, 50}, 0, {"TextOut 0,0 Да"},
                 {0, 0, 15, 50}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

}  // namespace
