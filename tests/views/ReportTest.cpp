// The report form over viewer grids: calendar pages, sheets at the bottom margin, totals, heads,
// failures; laid out with fixed-width metrics and read back from the recorded pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QToolButton>
#include <algorithm>

#include "plugins/views/1001/Profile.h"
#include "plugins/views/1002/Profile.h"
#include "plugins/views/100B/Profile.h"
#include "plugins/views/1401/Profile.h"
#include "plugins/views/140C/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using Strings = std::vector<std::string>;
using views::TFPreView;

// 10 pixels per millimetre; every character 1 mm wide and 3 mm high, so a detail row takes 4 mm.
void FixedLayout(TVqPrS& report, int32_t heightMM = 297) {
  // The 254 dots per inch are 10 per millimetre, so the 2100 pixel width matches its 210 mm. The
  // page height is given twice, in pixels and in millimetres, and both come from heightMM so they
  // cannot disagree.
  report.SetLayoutDevice({254, 254, 2100, heightMM * 10, 210, heightMM}, std::make_unique<TFixedTextMeasurer>(10, 30));
}

// "dd.MM.yy hh:mm:ss": the date cells of a page (the hour line holds its dates inside a longer text).
bool IsDateCell(const std::string& text) {
  // The length test comes first because the loop below reads up to index 16. It also drops the
  // period line, whose dates stand inside a longer text.
  if (text.size() != 17) return false;
  // These are the digit places of "01.03.13 05:00:00". The separators at 2, 5, 8, 11 and 14 are
  // not compared. The cast keeps isdigit defined for the bytes above 127 of the Cyrillic texts.
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 9u, 10u, 12u, 13u, 15u, 16u})
    if (!isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// Compares whole texts, not parts of them: looking for "3" does not match a cell "3.5" or
// "0:03:00", which lets the tests look up short totals.
bool Contains(const Strings& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Month and year are fixed at March 2013 and the hour is not wrapped here, so callers pass 0 to
// 23. HourText(1, 5) gives "01.03.13 05:00:00", the 17 characters that IsDateCell counts.
std::string HourText(int day, int hour) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.03.13 %02d:00:00", day, hour);
  return text;
}

// A report form of one member over a grid the test fills, with the module of the fixture.
class Report : public ViewerFixture, public testing::Test {
 protected:
  // The serial number and type set here appear in the device line "R88 №12345 module 1 type 1"
  // that the head tests compare.
  Report() {
    dateTime_.SetShowSecond(true);
    Record().SerialDevice = 12345;
    Record().ModuleType = 1;
  }
  // A successful Print leaves its preview visible, so the previews are closed here while form_
  // still exists. Tests that never call Form, such as Totals, leave form_ null.
  ~Report() override {
    if (form_)
      for (int t = 0; t < views::kReportTypeCount; ++t) form_->Builder(t).PreviewForm()->close();
  }

  // Replaces the form of the test, so a builder reference taken before a second call must not be
  // used after it. The grid and the module record keep their contents. The fixed layout goes on
  // all builders before anything is printed.
  TFPreView& Form(const views::TViewerProfile& profile, int32_t heightMM = 297) {
    form_ = std::make_unique<TFPreView>(profile);
    for (int t = 0; t < views::kReportTypeCount; ++t) FixedLayout(form_->Builder(t), heightMM);
    return *form_;
  }

  // Hour rows from `first` on, `count` of them (day, hour), with `columns` columns.
  void HourRows(int day, int hour, int count, int columns = 3) {
    // Row 0 is the head row, hence count + 1. The constant cells make totals easy to work out: 24
    // rows give 24 * 1.5 = 36 and 24 minutes.
    grid_.SetColCount(columns);
    grid_.SetRowCount(count + 1);
    for (int r = 1; r <= count; ++r, ++hour) {
      // Rolls over midnight: from day 1, hour 22, four rows are 22:00, 23:00, then 00:00 and 01:00
      // of day 2. The end of the month is not handled, so the rows have to stay within March.
      if (hour == 24) hour = 0, ++day;
      grid_.SetCells(0, r, HourText(day, hour));
      grid_.SetCells(1, r, "1.500000");
      grid_.SetCells(2, r, "0:01:00");
    }
  }

  // Runs one report over grid_ and returns what PrepareReport returns, which is false when a cell
  // cannot be totalled. Form must have been called before. The entries of starts go by grid
  // column, with nullopt for the date column and the stop time in seconds.
  bool Print(int32_t type, std::vector<std::optional<double>> starts = {}, bool accumulative = false) {
    views::TPrintRequest request;
    request.DataModule = &Record();
    request.ReportType = type;
    request.Grid = &grid_;
    request.DateTimeGk = &dateTime_;
    request.StartValues = std::move(starts);
    request.Accumulative = accumulative;
    form_->SetRequest(request);
    // The global Language is brought in line with the record before each report, so a test can
    // change Record().Language between two prints and get heads in the new language.
    Language = Record().Language;
    return form_->PrepareReport();
  }

  TVqPrS& Builder(int32_t type) { return form_->Builder(type); }
  int Pages(int32_t type) { return Builder(type).RecordedPages(); }
  Strings Texts(int32_t type, int page) { return Builder(type).PageTexts(page); }
  // A detail row has one date cell, so counting the date cells of a page counts its rows, whatever
  // heads and totals stand around them.
  int Rows(int32_t type, int page) {
    const Strings texts = Texts(type, page);
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), IsDateCell));
  }
  // Pages are numbered from 1. A blank page stays in the list as 0, which lets a test tell a blank
  // page from a missing one.
  std::vector<int> RowsPerPage(int32_t type) {
    std::vector<int> rows;
    for (int page = 1; page <= Pages(type); ++page) rows.push_back(Rows(type, page));
    return rows;
  }

  // Three columns and two rows: the head row and one empty data row. This is also the state the
  // tests use as an empty grid.
  TStringGridModel grid_{3, 2};
  TDateTimeGk dateTime_;
  // Declared last so that it is destroyed first, while the grid and the date object its request
  // points to are still alive.
  std::unique_ptr<TFPreView> form_;
};

// The first row is at day and hour, and count rows follow hour by hour. The entries of rows are
// the expected rows of each page and add up to count.
struct PagingCase {
  const char* name;
  int day, hour, count;
  std::vector<int> rows;
};

// Report already derives from testing::Test, so the parameter comes through WithParamInterface.
// TestWithParam would bring in a second Test base.
class CalendarPaging : public Report, public testing::WithParamInterface<PagingCase> {};

// The number of pages is checked twice: through the rows read back from each recorded page and
// through PageCount, which must agree with them.
TEST_P(CalendarPaging, HourPagesEndBeforeMidnight) {
  const PagingCase& c = GetParam();
  Form(views::kProfile1001);
  HourRows(c.day, c.hour, c.count);
  ASSERT_TRUE(Print(views::rtHour));
  EXPECT_EQ(RowsPerPage(views::rtHour), c.rows);
  EXPECT_EQ(Builder(views::rtHour).PageCount(), static_cast<int32_t>(c.rows.size()));
  EXPECT_TRUE(Builder(views::rtHour).PreviewForm()->isVisible());
}

// From 05:00 to 23:00 are 19 rows, then a full day of 24, then 00:00 to 03:00 makes 4. From 10:00
// the first page has 14 rows and the last, up to 04:00, has 5. A single row at 23:00 still makes a
// page.
INSTANTIATE_TEST_SUITE_P(Rows, CalendarPaging,
                         testing::Values(PagingCase{"From5To3", 1, 5, 19 + 24 + 4, {19, 24, 4}},
                                         PagingCase{"From10To4", 1, 10, 14 + 24 + 5, {14, 24, 5}},
                                         PagingCase{"OneRow", 2, 23, 1, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Day report breaks at the month and not at midnight: all 15 rows are stamped 00:00:00, yet
// the 12 days of March share a page and the 3 of April take the next.
TEST_F(Report, DayPagesEndBeforeTheFirstOfAMonth) {
  Form(views::kProfile1001);
  grid_.SetRowCount(1 + 12 + 3);
  for (int r = 1; r <= 15; ++r) {
    const int day = r <= 12 ? 19 + r : r - 12;  // 20.03 .. 31.03, 01.04 .. 03.04
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.13 00:00:00", day, r <= 12 ? 3 : 4);
    grid_.SetCells(0, r, text);
    grid_.SetCells(1, r, "1.500000");
    grid_.SetCells(2, r, "0:01:00");
  }
  ASSERT_TRUE(Print(views::rtDay));
  EXPECT_EQ(RowsPerPage(views::rtDay), (std::vector<int>{12, 3}));
}

// The break hangs on a row stamped 00:00 and not on the date having changed: 23:00 of day 1 is
// followed by 01:00 of day 2 and all seven rows stay on one page.
TEST_F(Report, AMissingMidnightRowJoinsTwoDays) {
  Form(views::kProfile1001);
  HourRows(1, 20, 8);  // 20:00 day 1 .. 03:00 day 2
  // Row 5 holds 00:00, so the later dates move up by one, in ascending order so that no date is
  // overwritten before it is copied. The other columns hold the same text in each row and need no
  // move.
  for (int r = 5; r < 8; ++r) grid_.SetCells(0, r, grid_.Cells(0, r + 1));  // 00:00 left out
  grid_.SetRowCount(8);
  ASSERT_TRUE(Print(views::rtHour));
  EXPECT_EQ(RowsPerPage(views::rtHour), (std::vector<int>{7}));
}

// The empty date sits in the second of three rows and gets a page of its own without any text, not
// even heads, so the counts are 1, 0, 1. A grid with no data still records one blank page.
TEST_F(Report, AnEmptyDateCellGivesABlankPageAndAnEmptyGridOne) {
  Form(views::kProfile1001);
  HourRows(1, 5, 3);
  grid_.SetCells(0, 2, "");
  ASSERT_TRUE(Print(views::rtHour));
  EXPECT_EQ(RowsPerPage(views::rtHour), (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(Texts(views::rtHour, 2).empty());

  grid_ = TStringGridModel(3, 2);
  ASSERT_TRUE(Print(views::rtHour));
  EXPECT_EQ(Pages(views::rtHour), 1);
  EXPECT_TRUE(Texts(views::rtHour, 1).empty());
  EXPECT_EQ(Builder(views::rtHour).PageCount(), 1);
}

// Totals of one page of the 1001 Hour report (quantity column 1, stop column 2).
struct TotalsCase {
  // The entries of values and stops belong together by index, one pair a row, so both lists need
  // the same length. The expected line starts with the title of the language, followed by the two
  // totals.
  const char* name;
  int language;
  Strings values, stops;
  Strings line;
};

class Totals : public Report, public testing::WithParamInterface<TotalsCase> {};

// Calls TReportTotals directly without a form or pages. Print is not involved here, so the test
// sets the global Language itself, next to the one in the record.
TEST_P(Totals, SumThePageAndWriteTheStopTime) {
  const TotalsCase& c = GetParam();
  Record().Language = c.language;
  Language = c.language;
  grid_.SetRowCount(static_cast<int>(c.values.size()) + 1);
  for (size_t r = 0; r < c.values.size(); ++r) {
    grid_.SetCells(0, static_cast<int>(r) + 1, HourText(1, static_cast<int>(r)));
    grid_.SetCells(1, static_cast<int>(r) + 1, c.values[r]);
    grid_.SetCells(2, static_cast<int>(r) + 1, c.stops[r]);
  }
  const auto columns = views::PrintedColumns(views::kProfile1001, views::rtHour, Record());
  views::TReportTotals totals(columns, {}, false, true);
  Strings line;
  std::string error;
  // The rows run from 1, past the head row, up to the row count, which is one past the last data
  // row.
  ASSERT_TRUE(totals.PageLine(grid_, 1, grid_.RowCount(), line, error)) << error;
  EXPECT_EQ(line, c.line);
}

// Decimals: 0.1 + 0.2 must print as 0.3 without a binary tail, and 3723 s + 3480 s = 7203 s is
// 2:00:03. Quarters: the hours run past 24 instead of turning into days. The minus of "-0:01:40"
// covers the whole time, so -100 s + 200 s gives 0:01:40. Trailing zeros are dropped, "2.000000"
// totals to "2".
INSTANTIATE_TEST_SUITE_P(
    Pages, Totals,
    testing::Values(TotalsCase{"Decimals", 0, {"0.1", "0.2"}, {"1:02:03", "0:58:00"}, {"Summ all", "0.3", "2:00:03"}},
                    TotalsCase{"Quarters", 1, {"12.5", "0.25"}, {"12:05:09", "13:54:51"},
                               {" Итого за период: ", "12.75", "26:00:00"}},
                    TotalsCase{"EmptyCellsSkipped", 2, {"", "2.000000"}, {"", "0:00:09"},
                               {" Разом за період: ", "2", "0:00:09"}},
                    TotalsCase{"NegativeStop", 0, {"1", "1"}, {"-0:01:40", "0:03:20"}, {"Summ all", "2", "0:01:40"}},
                    TotalsCase{"NegativeTotal", 0, {"1", "-3"}, {"-0:01:40", "0:00:00"}, {"Summ all", "-2", "-0:01:40"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cells are meter readings here, so a page's total is its last reading minus the one before
// the page. Page 1 starts from the passed values, 120.25 - 98.5 = 21.75. Page 2 starts from the
// last row of page 1, 130 - 120.25 = 9.75.
TEST_F(Report, AccumulativeTotalsAreTheGrowthSinceThePreviousPage) {
  Form(views::kProfile1401);
  HourRows(1, 22, 3);  // 22:00, 23:00 | 00:00
  grid_.SetCells(1, 1, "110.000000");
  grid_.SetCells(2, 1, "1:00:00");
  grid_.SetCells(1, 2, "120.250000");
  grid_.SetCells(2, 2, "1:30:00");
  grid_.SetCells(1, 3, "130.000000");
  grid_.SetCells(2, 3, "2:00:00");
  ASSERT_TRUE(Print(views::rtHour, {std::nullopt, 98.5, 3000}, true));
  ASSERT_EQ(Pages(views::rtHour), 2);
  const Strings first = Texts(views::rtHour, 1), second = Texts(views::rtHour, 2);
  EXPECT_TRUE(Contains(first, "21.75"));
  EXPECT_TRUE(Contains(first, "0:40:00"));  // 5400 - 3000 s
  EXPECT_TRUE(Contains(second, "9.75"));    // from 120.25 on
  EXPECT_TRUE(Contains(second, "0:30:00"));

  // Without Accumulative the same pages sum their rows.
  ASSERT_TRUE(Print(views::rtHour, {std::nullopt, 98.5, 3000}, false));
  EXPECT_TRUE(Contains(Texts(views::rtHour, 1), "230.25"));
}

// The period of a page ends at the date of the first row of the next page, so page 1 ends at
// 02.03.13 00:00:00 and the last page has nothing after the dash. Module number 0 is printed as
// module 1.
TEST_F(Report, HourHeadsCarryTheDeviceAndThePeriodOfEachPage) {
  Record().ModuleNumber = 0;
  Form(views::kProfile1001);
  HourRows(1, 22, 4);  // 22:00, 23:00 | 00:00, 01:00
  ASSERT_TRUE(Print(views::rtHour));
  ASSERT_EQ(Pages(views::rtHour), 2);
  const Strings first = Texts(views::rtHour, 1), last = Texts(views::rtHour, 2);
  EXPECT_EQ(first[0], "Middle hour value 01.03.13 22:00:00 - 02.03.13 00:00:00");
  EXPECT_EQ(first[1], "R88 №12345 module 1 type 1");
  EXPECT_EQ(first[2], " ");
  EXPECT_EQ(last[0], "Middle hour value 02.03.13 00:00:00 - ");
  for (const char* head : {"Date", "Time", "UA", "m3", "Stop", "time", "Summ all", "3", "0:02:00"})
    EXPECT_TRUE(Contains(first, head)) << head;

  // The form is not built again: the second print alone has to pick up the language from the
  // record.
  Record().Language = 1;
  ASSERT_TRUE(Print(views::rtHour));
  EXPECT_EQ(Texts(views::rtHour, 1)[0], "Среднечасовые значения параметров  01.03.13 22:00:00 - 02.03.13 00:00:00");
  EXPECT_EQ(Texts(views::rtHour, 1)[1], "R88 №12345 модуль 1 исп. 1");
}

TEST_F(Report, DayHeadsCarryTheAddressAccountAndCheckLines) {
  Record().Language = 1;
  Record().Address = "Kyiv 1";
  Record().Licevoy = "777";
  Record().DataGosPoverka = "01.02.13";
  Form(views::kProfile1002);
  HourRows(1, 0, 1, 4);
  // The 1002 has one more column than HourRows fills for: column 2 now takes a number, so the time
  // written there is replaced and the stop time moves to column 3.
  grid_.SetCells(2, 1, "1.5");
  grid_.SetCells(3, 1, "0:01:00");
  ASSERT_TRUE(Print(views::rtDay));
  const Strings texts = Texts(views::rtDay, 1);
  // Stops the test before begin() + 6 could run past the end of a shorter list.
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(Strings(texts.begin(), texts.begin() + 6),
            (Strings{" Ведомость ", "__________________________________", "адрес Kyiv 1 с___________г. по___________г.",
                     "лицевой счет 777", "R88 №12345 модуль 1 исп. 1 Дата госповерки_01.02.13", ""}));
}

// A channel field of 0 gives the channel a column and 255 leaves it out: with PSA 255 and PSB 0
// the 140C prints PB alone. The settings stay in the record across the three forms, so each part
// changes just what its profile needs.
TEST_F(Report, HeadsFollowTheModulesChannelsAndVorM) {
  Record().TSA = Record().TSC = Record().TSF = 0;
  Form(views::kProfile100B);
  grid_.SetColCount(5);
  grid_.SetCells(0, 1, "x");
  ASSERT_TRUE(Print(views::rtCurrent));
  EXPECT_EQ(Builder(views::rtCurrent).ColumnHead1(), (Strings{"Date PC", "Date", "TA", "TC", "TF"}));
  EXPECT_EQ(Builder(views::rtCurrent).ColumnHead2(), (Strings{"Time PC", "Time", "'C", "'C", "'C"}));
  ASSERT_TRUE(Print(views::rtHour));
  EXPECT_EQ(Builder(views::rtHour).ColumnHead1(), (Strings{"Date", "TA", "TC", "TF"}));
  EXPECT_TRUE(Builder(views::rtHour).Summary2().empty());  // loggers have no totals

  Record().PSA = 255;
  Record().PSB = 0;
  Record().Language = 1;
  Form(views::kProfile140C);
  ASSERT_TRUE(Print(views::rtHour));
  EXPECT_EQ(Builder(views::rtHour).ColumnHead1(), (Strings{"Дата", "PB"}));
  EXPECT_EQ(Builder(views::rtHour).ColumnHead2(), (Strings{"Время", "МПа"}));

  // With VorM off the 1002 heads its flow columns QMA and MA, with units in т. The Current report
  // also begins with a PC date column that the Hour report lacks.
  Record().VorM = false;
  Record().Language = 0;
  Form(views::kProfile1002);
  ASSERT_TRUE(Print(views::rtCurrent));
  EXPECT_EQ(Builder(views::rtCurrent).ColumnHead1(), (Strings{"Date PC", "Date", "TA", "QMA", "MA", "Stop"}));
  EXPECT_EQ(Builder(views::rtCurrent).ColumnHead2(), (Strings{"Time PC", "Time", "'C", "т/h", "т", "time"}));
  EXPECT_EQ(Builder(views::rtCurrent).GetAlignDetailColumn(1), vqAlign_Center);
}

// The two rows lie on different days but share one page. The first header stays empty and the
// device line goes into the second one. The second column head keeps one empty text for each
// column.
TEST_F(Report, EventReportsHaveTwoHeadsAndTheDeviceLine) {
  Form(views::kProfile1401);
  grid_.SetColCount(2);
  grid_.SetRowCount(3);
  grid_.SetCells(0, 1, "01.03.13 05:00:00");
  grid_.SetCells(1, 1, "Restart system ");
  grid_.SetCells(0, 2, "02.03.13 05:00:00");
  grid_.SetCells(1, 2, "Restart system ");
  for (int32_t type : {views::rtError, views::rtEdit}) {
    ASSERT_TRUE(Print(type));
    EXPECT_EQ(Pages(type), 1);
    EXPECT_TRUE(Builder(type).PageHeader1().empty());
    EXPECT_EQ(Builder(type).PageHeader2(), (Strings{"R88 №12345 module 1 type 1", " "}));
    EXPECT_EQ(Builder(type).ColumnHead1(), (Strings{"Date time", "Error and Event"}));
    EXPECT_EQ(Builder(type).ColumnHead2(), (Strings{"", ""}));
    EXPECT_EQ(Builder(type).GetAlignDetailColumn(1), vqAlign_Left);
  }
}

TEST_F(Report, RowsBelowTheBottomMarginContinueOnASheetWithTheHeadsRepeated) {
  // 60 mm pages: 10 + 3 + 6 + 9 mm of heads and margins leave room for a few rows.
  Form(views::kProfile1001, 60);
  HourRows(1, 0, 24);
  ASSERT_TRUE(Print(views::rtHour));
  const int sheets = Pages(views::rtHour);
  ASSERT_GT(sheets, 2);
  // Both counters run over all sheets, so a row lost or printed twice at a sheet break shows up in
  // the sum, and so does a totals line printed on more than one sheet.
  int rows = 0, totalsLines = 0;
  for (int page = 1; page <= sheets; ++page) {
    const Strings texts = Texts(views::rtHour, page);
    EXPECT_EQ(texts[0], "Middle hour value 01.03.13 00:00:00 - ") << page;
    EXPECT_EQ(texts[1], "R88 №12345 module 1 type 1") << page;
    EXPECT_TRUE(Contains(texts, "Stop")) << page;
    EXPECT_GT(Rows(views::rtHour, page), 0) << page;
    rows += Rows(views::rtHour, page);
    totalsLines += Contains(texts, "Summ all") ? 1 : 0;
  }
  EXPECT_EQ(rows, 24);
  EXPECT_EQ(totalsLines, 1);
  // The totals stand on the last sheet but cover the whole day: 24 * 1.5 = 36 and 24 times one
  // minute.
  EXPECT_TRUE(Contains(Texts(views::rtHour, sheets), "Summ all"));
  EXPECT_TRUE(Contains(Texts(views::rtHour, sheets), "36"));
  EXPECT_TRUE(Contains(Texts(views::rtHour, sheets), "0:24:00"));
  EXPECT_EQ(Builder(views::rtHour).PageCount(), sheets);

  // A one-page report runs on in the same way.
  grid_.SetColCount(2);
  // The Error report reads the same 24 rows through its two columns. Its column heads must come
  // again on each sheet, and the rows must again add up to 24.
  ASSERT_TRUE(Print(views::rtError));
  ASSERT_GT(Pages(views::rtError), 1);
  rows = 0;
  for (int page = 1; page <= Pages(views::rtError); ++page) {
    EXPECT_TRUE(Contains(Texts(views::rtError, page), "Date time")) << page;
    rows += Rows(views::rtError, page);
  }
  EXPECT_EQ(rows, 24);
}

TEST_F(Report, ACellThatIsNotANumberEndsTheDocumentWithABoxAndTheNextPrintStartsClean) {
  Form(views::kProfile1001);
  HourRows(1, 22, 4);
  grid_.SetCells(1, 3, "1,5x");
  // Expect is called before each print that is meant to fail. The list returned by Shown keeps
  // growing, which is why the second failure is looked up at index 1.
  testsupport::Messages::Expect();
  EXPECT_FALSE(Print(views::rtHour));
  const auto boxes = testsupport::Messages::Shown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].request.text, "'1,5x' is not a valid floating point value");
  EXPECT_FALSE(Builder(views::rtHour).DocumentOpen());
  EXPECT_FALSE(Builder(views::rtHour).PreviewForm()->isVisible());

  grid_.SetCells(1, 3, "1.5");
  // The stop time is read part by part, so the message names just the part "x" and not the whole
  // cell as for the number.
  grid_.SetCells(2, 4, "1:x:00");
  testsupport::Messages::Expect();
  EXPECT_FALSE(Print(views::rtHour));
  ASSERT_EQ(testsupport::Messages::Shown().size(), 2u);
  EXPECT_EQ(testsupport::Messages::Shown()[1].request.text, "'x' is not a valid integer value");

  grid_.SetCells(2, 4, "1:00:00");
  ASSERT_TRUE(Print(views::rtHour));
  // Two pages of two rows show that nothing of the two failed documents was left behind. The stop
  // total of page 2 is 0:01:00 + 1:00:00.
  EXPECT_EQ(RowsPerPage(views::rtHour), (std::vector<int>{2, 2}));
  EXPECT_TRUE(Contains(Texts(views::rtHour, 2), "1:01:00"));
}

// The stamps 01:00 and 02:00 mark the ends of the hours, so the first row reads 00:00:00. The
// readings 1.0 and 3.5 give hourly amounts of 1.0 and 2.5, which add up to the total 3.5.
TEST_F(Report, PrintButtonsOpenThePreviewOfTheirTabAndCtrlCCopiesThePage) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour",
                                       {{1, fixtures::DeviceSeconds(1, 3, 13, 1)}, {2, fixtures::DeviceSeconds(1, 3, 13, 2)}}));
  ASSERT_TRUE(fixtures::WriteValueTable(Module(), "V2UAHour", "UA", 8,
                                        fixtures::Numbered(1, {int64_t{1000000}, int64_t{3500000}})));
  TFViewBaza& window = Show(views::kProfile1401);
  TFPreView& form = window.ReportForm();
  // The layout has to be set before the click, because the click itself lays out the pages and
  // opens the preview.
  for (int t = 0; t < views::kReportTypeCount; ++t) FixedLayout(form.Builder(t));
  window.findChild<QToolButton*>("SpeedButton2")->click();
  TVqPrS& hour = form.Builder(views::rtHour);
  ASSERT_EQ(hour.RecordedPages(), 1);
  const Strings texts = hour.PageTexts(1);
  EXPECT_TRUE(Contains(texts, "01.03.13 00:00:00"));
  EXPECT_TRUE(Contains(texts, "2.500000"));
  EXPECT_TRUE(Contains(texts, "3.5"));
  EXPECT_TRUE(hour.PreviewForm()->isVisible());
  EXPECT_FALSE(form.Builder(views::rtDay).PreviewForm()->isVisible());
  EXPECT_EQ(form.windowTitle().toStdString(), "Hour ");

  // Emptied first, so an image found afterwards can come only from the shortcut.
  QApplication::clipboard()->clear();
  EXPECT_TRUE(hour.PreviewForm()->FormShortCut(Qt::Key_C, Qt::ControlModifier));
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  // Closed by hand because the fixture's destructor looks after form_ alone, and this form belongs
  // to the window.
  hour.PreviewForm()->close();
}

}  // namespace
}  // namespace viewtests
