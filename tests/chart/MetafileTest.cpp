// Saving the chart as a placeable Windows metafile through the window's save button, read
// back by the tests' reader and, when installed, converted by wmf2svg.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <set>

#include "chart/Cp1251.h"
#include "chart/WmfWriter.h"
#include "tests/chart/TrendixLibrary.h"
#include "tests/chart/WmfReader.h"

namespace {

using charttest::MakeGrid;
using charttest::Module;

class MetafileTest : public testing::Test {
 protected:
  MetafileTest() : module(4, 1234, 1) {
    trendix.ShowGraph(*module, *MakeGrid({{"Date", "Q1", "Q2", "Stop"},
                                          {"01.03.13", "1", "5", "0:00"},
                                          {"02.03.13", "3", "4", ""},
                                          {"03.03.13", "2", "6", ""}}));
  }
  ~MetafileTest() override { trendix.Close(); }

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

TEST_F(MetafileTest, TwoSeriesChartIsAValidPlaceableMetafileWithItsLinesAndTexts) {
  const std::string path = dir.File("chart.wmf");
  SaveAs(path);
  std::string error;
  const auto file = wmftest::ReadMetafile(testsupport::ReadFile(path), error);
  ASSERT_TRUE(file) << error;
  const QSize size = trendix.View()->size();
  EXPECT_EQ(file->right - file->left, size.width());
  EXPECT_EQ(file->bottom - file->top, size.height());
  EXPECT_EQ(file->unitsPerInch, 96);

  // Each series' pen is created and a polyline is drawn while it is selected.
  std::set<uint32_t> seriesColors;
  for (QLineSeries* series : trendix.Series()) {
    const QColor c = series->pen().color();
    seriesColors.insert(WmfColor(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                                 static_cast<uint8_t>(c.blue())));
  }
  ASSERT_EQ(seriesColors.size(), 2u);
  std::map<uint16_t, uint32_t> table;  // object slot -> pen colour
  std::set<uint32_t> drawnColors;
  std::optional<uint32_t> selectedPen;
  std::set<std::string> texts;
  for (const auto& record : file->records) {
    if (record.function == wmf::kCreatePenIndirect) {
      uint16_t slot = 0;
      while (table.count(slot)) ++slot;
      table[slot] = LoadLE32(record.params.data() + 6);
    } else if (record.function == wmf::kCreateBrushIndirect || record.function == wmf::kCreateFontIndirect) {
      uint16_t slot = 0;
      while (table.count(slot)) ++slot;
      table[slot] = 0xFFFFFFFF;  // not a pen
    } else if (record.function == wmf::kSelectObject) {
      auto pen = table.find(record.Word(0));
      ASSERT_NE(pen, table.end());
      if (pen->second != 0xFFFFFFFF) selectedPen = pen->second;
    } else if (record.function == wmf::kDeleteObject) {
      table.erase(record.Word(0));
    } else if (record.function == wmf::kPolyline && selectedPen && wmftest::PointsOf(record).size() >= 3) {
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
  SaveAs(path);
  const std::string command = "wmf2svg -o '" + svg + "' '" + path + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::string picture = testsupport::ReadFile(svg);
  EXPECT_NE(picture.find("<svg"), std::string::npos);
  EXPECT_NE(picture.find("Q1"), std::string::npos);
  EXPECT_NE(picture.find("polyline"), std::string::npos);
}

TEST_F(MetafileTest, FileThatCannotBeWrittenIsReportedInABox) {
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
