// A month of hours printed from a viewer's Hour tab to a PDF file with the real font, read back
// with poppler's tools: one day a page, each with its heads and totals (a 1401 with its volume and
// stop time; a 1407 with temperatures, the module's TConst, counter A, A minus B and energy).
#include <gtest/gtest.h>

#include <QToolButton>
#include <sstream>

#include "plugins/views/1401/Profile.h"
#include "plugins/views/1407/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/support/PdfTools.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

constexpr int kHours = 31 * 24;

// A value table of the month: record i holds first + step * i.
struct TMonthTable {
  const char* quantity;
  int width;
  int64_t first, step;
};

struct PdfCase {
  const views::TViewerProfile* profile;
  int32_t moduleType;
  std::vector<TMonthTable> tables;
  std::vector<const char*> firstPage, lastPage;
  std::vector<std::string> heads, units;  // the words of the column-head rows
  std::vector<std::string> totals;        // the words of every page's totals line
};

// The words of the first line of `text` that holds `marker`.
std::vector<std::string> WordsOfLine(const std::string& text, const std::string& marker) {
  const size_t at = text.find(marker);
  if (at == std::string::npos) return {};
  const size_t begin = text.rfind('\n', at) + 1, end = text.find('\n', at);
  std::istringstream line(text.substr(begin, end - begin));
  std::vector<std::string> words;
  for (std::string word; line >> word;) words.push_back(word);
  return words;
}

class ReportPdf : public ViewerFixture, public testing::TestWithParam<PdfCase> {
 protected:
  void WriteMarch(const std::vector<TMonthTable>& tables) {
    std::vector<fixtures::TDateRecord> dates;
    for (int i = 0; i < kHours; ++i)
      dates.push_back({i + 1, fixtures::DeviceSeconds(1, 3, 13) + 3600u * static_cast<uint32_t>(i + 1)});
    ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", dates));
    for (const TMonthTable& table : tables) {
      std::vector<fixtures::TFieldValue> values;
      for (int i = 0; i < kHours; ++i) values.push_back(table.first + table.step * i);
      ASSERT_TRUE(fixtures::WriteValueTable(Module(), std::string("V2") + table.quantity + "Hour", table.quantity,
                                            table.width, fixtures::Numbered(1, values)));
    }
  }
  std::string PageText(int page) { return testsupport::PdfText(file_, page); }
  testsupport::TempDir dir_;
  std::string file_ = dir_.File("march.pdf");
};

TEST_P(ReportPdf, AMonthOfHoursPrintsOneDayAPageWithItsHeadsAndTotals) {
  const PdfCase& c = GetParam();
  Record().ModuleType = c.moduleType;
  Record().TConst = 5.5f;
  Record().ShowAsBack = false;
  Record().Version = 107;
  WriteMarch(c.tables);
  TFViewBaza& window = Show(*c.profile);
  ASSERT_EQ(window.Grid(TFViewBaza::tabHour).RowCount(), kHours + 1);
  TVqPrS& hour = window.ReportForm().Builder(views::rtHour);
  PrintToA4Pdf(hour.Printer(), file_);

  window.findChild<QToolButton*>("SpeedButton2")->click();
  ASSERT_EQ(hour.PageCount(), 31);
  hour.FromPage = 1;
  hour.ToPage = hour.PageCount();
  ASSERT_TRUE(hour.PrintPages());
  hour.PreviewForm()->close();

  EXPECT_EQ(testsupport::PdfPages(file_), 31);
  const std::string first = PageText(1);
  for (const char* text : c.firstPage) EXPECT_NE(first.find(text), std::string::npos) << text << "\n" << first;
  EXPECT_EQ(first.find("02.03.13 01:00:00"), std::string::npos);
  EXPECT_EQ(WordsOfLine(first, "Date"), c.heads);
  EXPECT_EQ(WordsOfLine(first, "Time"), c.units);
  EXPECT_EQ(WordsOfLine(first, "Summ all"), c.totals);
  const std::string last = PageText(31);
  for (const char* text : c.lastPage) EXPECT_NE(last.find(text), std::string::npos) << text << "\n" << last;
  EXPECT_EQ(last.find("31.03.13 00:00:00 - 0"), std::string::npos);
  EXPECT_EQ(WordsOfLine(last, "Summ all"), c.totals);
}

INSTANTIATE_TEST_SUITE_P(
    Members, ReportPdf,
    testing::Values(
        // 1.5 m3 and a minute an hour.
        PdfCase{&views::kProfile1401, 1, {{"UA", 8, 1500000, 1500000}, {"Stop", 4, 60, 60}},
                {"Middle hour value 01.03.13 00:00:00 - 02.03.13 00:00:00", "R88 №1234 module 1 type 1",
                 "01.03.13 00:00:00", "1.500000", "0:01:00", "01.03.13 23:00:00"},
                {"Middle hour value 31.03.13 00:00:00 -", "31.03.13 00:00:00", "31.03.13 23:00:00"},
                {"Date", "UA", "Stop"},
                {"Time", "m3", "time"},
                {"Summ", "all", "36", "0:24:00"}},
        // 1.5 m3 through A and 0.5 m3 through B, 0.25 GJ and a minute an hour.
        PdfCase{&views::kProfile1407, 7,
                {{"TA", 4, 7025, 0}, {"TB", 4, 4010, 0}, {"UA", 8, 1500000, 1500000}, {"UB", 8, 500000, 500000},
                 {"E", 8, 250000, 250000}, {"Stop", 4, 60, 60}},
                {"Middle hour value 01.03.13 00:00:00 - 02.03.13 00:00:00", "R88 №1234 module 1 type 7",
                 "01.03.13 00:00:00", "70.25", "40.10", "5.50", "1.500000", "1.000000", "0.250000", "0:01:00",
                 "01.03.13 23:00:00"},
                {"Middle hour value 31.03.13 00:00:00 -", "31.03.13 00:00:00", "31.03.13 23:00:00"},
                {"Date", "TA", "TB", "TC", "UA", "UA-UB", "E", "Stop"},
                {"Time", "'C", "'C", "'C", "m3", "м3", "GJ", "time"},
                {"Summ", "all", "36", "24", "6", "0:24:00"}}),
    [](const auto& info) { return std::string(info.param.profile->type); });

}  // namespace
}  // namespace viewtests
