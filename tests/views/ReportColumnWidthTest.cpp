// A Current report of a meter whose counters hold large values, printed from its viewer window
// to a PDF file with the real font: every column is at least as wide as its widest text, so
// the values read back whole and apart (mass "157963.200600" once ran into the next column's
// "148485.408600"), and the page is turned or the grid's font made smaller where it must be.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <algorithm>
#include <limits>
#include <set>
#include <sstream>

#include "plugins/views/1807/Profile.h"
#include "plugins/views/1808/Profile.h"
#include "plugins/views/1809/Profile.h"
#include "plugins/views/common/FPreView.h"
#include "printing/VqPreviewForm.h"
#include "tests/support/PdfTools.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::TFieldValue;

// The fields of a member's "Current" table after DateTimeDevice and before Stop: name, width.
using TCurrentFields = std::vector<std::pair<const char*, int>>;

const TCurrentFields k1807Fields = {{"TA", 4},  {"TB", 4},  {"TD", 4}, {"PA", 4}, {"PB", 4}, {"PD", 4},
                                    {"QVA", 4}, {"QMA", 4}, {"QVB", 4}, {"QMB", 4}, {"UA", 8}, {"MA", 8},
                                    {"UB", 8},  {"MB", 8},  {"EV", 4},  {"E", 8},  {"E2", 8}};
const TCurrentFields k1808Fields = {{"TA", 4}, {"TB", 4}, {"TD", 4}, {"QVA", 4}, {"QMA", 4}, {"QVB", 4}, {"QMB", 4},
                                    {"UA", 8}, {"MA", 8}, {"UB", 8}, {"MB", 8},  {"EV", 4},  {"E", 8},  {"E2", 8}};
const TCurrentFields k1809Fields = {{"TA", 4},  {"TB", 4},  {"TC", 4},  {"TD", 4}, {"QVA", 4},
                                    {"QMA", 4}, {"QVC", 4}, {"QMC", 4}, {"UA", 8}, {"MA", 8},
                                    {"UC", 8},  {"MC", 8},  {"EV", 4},  {"E", 8},  {"E2", 8}};

struct WidthCase {
  const views::TViewerProfile* profile;
  int32_t moduleType;
  const TCurrentFields* fields;
  int64_t counter;  // every 8-byte counter, in millionths
  int64_t volume;   // the volume counters, in millionths
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.profile->type << " " << c.counter; }

// The whitespace-separated words of `text`.
std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> words;
  for (std::string word; in >> word;) words.insert(word);
  return words;
}

class ReportColumnWidth : public ViewerFixture, public testing::TestWithParam<WidthCase> {
 protected:
  // One current record: temperatures and flows as floats, the counters as given, the longest stop.
  void WriteCurrent(const WidthCase& c) {
    std::vector<fixtures::TFieldSpec> specs = {{"NumberRecord", 4}, {"DateTimePC", 20}, {"DateTimeDevice", 4}};
    fixtures::TRow row = {1, "pc", fixtures::DeviceSeconds(15, 3, 14)};
    for (const auto& [name, width] : *c.fields) {
      specs.push_back({name, width});
      const bool volume = name[0] == 'U';
      if (width == 8) row.push_back(TFieldValue(volume ? c.volume : c.counter));
      else row.push_back(TFieldValue::Float(1234.5678f));
    }
    specs.push_back({"Stop", 4});
    row.push_back(TFieldValue(std::numeric_limits<uint32_t>::max()));
    ASSERT_TRUE(fixtures::WriteTable(Module(), "V2Current", fixtures::FieldList(specs), {row}));
  }
  testsupport::TempDir dir_;
  std::string file_ = dir_.File("current.pdf");
};

TEST_P(ReportColumnWidth, LargeCountersPrintWholeAndApartInColumnsAsWideAsTheirTexts) {
  const WidthCase& c = GetParam();
  Record().SerialDevice = 1234;
  Record().ModuleType = c.moduleType;
  ASSERT_NO_FATAL_FAILURE(WriteCurrent(c));
  TFViewBaza& window = Show(*c.profile);
  TVqPrS& current = window.ReportForm().Builder(views::rtCurrent);
  PrintToA4Pdf(current.Printer(), file_);
  window.SpeedButtonPrintClick(TFViewBaza::tabCurrent);
  ASSERT_EQ(current.PageCount(), 1);
  current.FromPage = current.ToPage = 1;
  ASSERT_TRUE(current.PrintPages());
  current.PreviewForm()->close();

  // Each printed cell is a word of its own in the PDF's text.
  const std::set<std::string> words = Words(testsupport::PdfText(file_));
  ASSERT_GT(current.ColCount(), 2);
  for (int32_t col = 1; col < current.ColCount(); ++col) {
    const std::string& cell = current.GetDetailColumn(col).at(0);
    if (cell.find(' ') != std::string::npos) continue;  // a date and time
    EXPECT_TRUE(words.contains(cell)) << "column " << col << " " << cell;
  }

  // Every column holds its heads and its cell, as recorded (bold), with a space on each side;
  // the grid stays on its page.
  TTextMeasurer& measurer = current.Measurer();
  TFontSpec recorded = current.FontMaska;
  recorded.Style = fsBold;
  measurer.SetFont(recorded);
  for (int32_t col = 0; col < current.ColCount(); ++col) {
    for (const std::string& text : {current.ColumnHead1().at(static_cast<size_t>(col)),
                                    current.ColumnHead2().at(static_cast<size_t>(col)),
                                    current.GetDetailColumn(col).at(0)})
      EXPECT_GE(current.ColumnWidth(col), measurer.TextExtent(text).cx + 2 * measurer.TextExtent(" ").cx)
          << "column " << col << " " << text;
  }
  const double printableRight = current.LayoutMetrics().WidthPx - current.OffsetRight * (600 / 25.4);
  EXPECT_LE(current.GridRight(), printableRight);
  RecordProperty("orientation", current.PrinterOrientation() == QPageLayout::Landscape ? "landscape" : "portrait");
  RecordProperty("grid_font_size", current.FontMaska.Size);
}

// The issue's mass and volume; the largest a 64-bit counter holds.
constexpr int64_t kIssueMass = 157963200600, kIssueVolume = 148485408600;
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Members, ReportColumnWidth,
    testing::Values(WidthCase{&views::kProfile1807, 7, &k1807Fields, kIssueMass, kIssueVolume},
                    WidthCase{&views::kProfile1808, 8, &k1808Fields, kIssueMass, kIssueVolume},
                    WidthCase{&views::kProfile1809, 9, &k1809Fields, kIssueMass, kIssueVolume},
                    WidthCase{&views::kProfile1807, 7, &k1807Fields, kLargest, kLargest},
                    WidthCase{&views::kProfile1808, 8, &k1808Fields, kLargest, kLargest},
                    WidthCase{&views::kProfile1809, 9, &k1809Fields, kLargest, kLargest}),
    [](const auto& info) {
      return std::string(info.param.profile->type) + (info.param.counter == kLargest ? "Largest" : "Issue");
    });

}  // namespace
}  // namespace viewtests
