// Saving the chart as a placeable Windows metafile, read back by the tests' reader and, when
// installed, converted by wmf2svg. The picture is checked on a window of the test's own; the
// save button and its file dialog through the real Trendix.so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QToolButton>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "chart/Cp1251.h"
#include "chart/FGraphShow.h"
#include "chart/WmfWriter.h"
#include "tests/chart/TrendixLibrary.h"
#include "tests/chart/WmfReader.h"

namespace {

using charttest::MakeGrid;
using charttest::Module;

const std::vector<std::vector<std::string>> kTwoSeries = {{"Date", "Q1", "Q2", "Stop"},
                                                          {"01.03.13", "1", "5", "0:00"},
                                                          {"02.03.13", "3", "4", ""},
                                                          {"03.03.13", "2", "6", ""}};

std::optional<wmftest::Metafile> ReadBack(const std::string& path) {
  std::string error;
  auto file = wmftest::ReadMetafile(testsupport::ReadFile(path), error);
  EXPECT_TRUE(file) << error;
  return file;
}

class MetafileTest : public testing::Test {
 protected:
  MetafileTest() : module(4, 1234, 1) { window.ShowGraph(*module, *MakeGrid(kTwoSeries)); }
  ~MetafileTest() override { window.close(); }
  QChartView* View() { return window.findChild<QChartView*>(QStringLiteral("Chart1")); }

  Module module;
  TFGraphShow window;
  testsupport::TempDir dir;
};

TEST_F(MetafileTest, TwoSeriesChartIsAValidPlaceableMetafileWithItsLinesAndTexts) {
  const std::string path = dir.File("chart.wmf");
  ASSERT_TRUE(window.SaveMetafile(path));
  const auto file = ReadBack(path);
  ASSERT_TRUE(file);
  const QSize size = View()->size();
  EXPECT_EQ(file->right - file->left, size.width());
  EXPECT_EQ(file->bottom - file->top, size.height());
  EXPECT_EQ(file->unitsPerInch, 96);

  // Each series' pen is created and a polyline through its points is drawn while it is selected.
  std::set<uint32_t> seriesColors;
  for (QAbstractSeries* series : View()->chart()->series()) {
    const QColor c = static_cast<QLineSeries*>(series)->pen().color();
    seriesColors.insert(WmfColor(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                                 static_cast<uint8_t>(c.blue())));
  }
  ASSERT_EQ(seriesColors.size(), 2u);
  std::map<uint16_t, uint32_t> table;  // object slot -> pen colour
  constexpr uint32_t kNotAPen = 0xFFFFFFFF;
  auto create = [&](uint32_t what) {
    uint16_t slot = 0;
    while (table.count(slot)) ++slot;
    table[slot] = what;
  };
  std::set<uint32_t> drawnColors;
  std::optional<uint32_t> selectedPen;
  std::set<std::string> texts;
  for (const auto& record : file->records) {
    if (record.function == wmf::kCreatePenIndirect) {
      create(LoadLE32(record.params.data() + 6));
    } else if (record.function == wmf::kCreateBrushIndirect || record.function == wmf::kCreateFontIndirect) {
      create(kNotAPen);
    } else if (record.function == wmf::kSelectObject) {
      auto object = table.find(record.Word(0));
      ASSERT_NE(object, table.end());
      if (object->second != kNotAPen) selectedPen = object->second;
    } else if (record.function == wmf::kDeleteObject) {
      table.erase(record.Word(0));
    } else if (record.function == wmf::kPolyline && selectedPen && wmftest::PointsOf(record).size() == 3) {
      drawnColors.insert(*selectedPen);
    } else if (record.function == wmf::kTextOut) {
      texts.insert(wmftest::TextOf(record));
    }
  }
  for (uint32_t color : seriesColors) EXPECT_TRUE(drawnColors.count(color)) << std::hex << color;
  EXPECT_TRUE(texts.count(Utf8ToCp1251("№1234  исп.  4"))) << "title";
  EXPECT_TRUE(texts.count("Q1"));
  EXPECT_TRUE(texts.count("Q2"));
  EXPECT_TRUE(texts.count("01.03.13")) << "date label";
}

TEST_F(MetafileTest, ConvertsWithWmf2svgWhenInstalled) {
  if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0) GTEST_SKIP() << "wmf2svg not installed";
  const std::string path = dir.File("chart.wmf");
  const std::string svg = dir.File("chart.svg");
  ASSERT_TRUE(window.SaveMetafile(path));
  const std::string command = "wmf2svg -o '" + svg + "' '" + path + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::string picture = testsupport::ReadFile(svg);
  EXPECT_NE(picture.find("<svg"), std::string::npos);
  EXPECT_NE(picture.find("Q1"), std::string::npos);
  EXPECT_NE(picture.find("polyline"), std::string::npos);
}

// The save button of the real library's window, answered in its file dialog.
class SaveButtonTest : public testing::Test {
 protected:
  SaveButtonTest() : module(4, 1234, 1) { trendix.ShowGraph(*module, *MakeGrid(kTwoSeries)); }
  ~SaveButtonTest() override { trendix.Close(); }

  void SetUp() override { SKIP_UNDER_THREAD_SANITIZER(); }

  // Clicks the save button and answers the save dialog with `path`.
  void SaveAs(const std::string& path) {
    std::string dialogName;
    charttest::AnswerModal<QFileDialog>([&](QFileDialog* dialog) {
      dialogName = dialog->objectName().toStdString();
      // Typed into the name box, as a person would (the dialog's own selection is asynchronous).
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(path));
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as the OK button
    });
    trendix.Window()->findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->click();
    EXPECT_EQ(dialogName, "SaveDialog1");
  }

  charttest::Trendix trendix;
  Module module;
  testsupport::TempDir dir;
};

TEST_F(SaveButtonTest, WritesTheChosenFileAsAMetafile) {
  const std::string path = dir.File("chart.wmf");
  SaveAs(path);
  const auto file = ReadBack(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->right - file->left, trendix.View()->width());
}

TEST_F(SaveButtonTest, FileThatCannotBeWrittenIsReportedInABox) {
  // A folder that exists but takes no new file, whoever runs the test.
  const std::string path = "/proc/chart.wmf";
  testsupport::Messages::Expect();
  SaveAs(path);
  const auto boxes = testsupport::Messages::Shown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].request.text, "Cannot create file \"" + path + "\".");
  EXPECT_EQ(boxes[0].request.caption, "Error");
}

}  // namespace
