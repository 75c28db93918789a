/*
 * Checks TVqStringGrid by what it leaves behind: the exact bytes or ini keys it writes, the cells
 * it holds after a load, and the pixels it paints. Files go through a temporary folder, so a save
 * and a load meet only through the disk. Many tests start from the same two by two grid and then
 * change one thing, so a difference in the result points at that change. Loads that fail are
 * checked twice, for the false result and for a grid that kept its former contents.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <string>

#include "components/widgets/VqStringGrid.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::Messages;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// The grid of two columns and two rows holding a, b / c, d.
void FillTwoByTwo(TVqStringGrid& grid) {
  grid.Grid().SetColCount(2);
  grid.Grid().SetRowCount(2);
  // Cells are addressed column first, then row, so (1, 0) is the second cell of the top row. The
  // fixed counts are not set here and stay at their starting value of 1.
  grid.Grid().SetCells(0, 0, "a");
  grid.Grid().SetCells(1, 0, "b");
  grid.Grid().SetCells(0, 1, "c");
  grid.Grid().SetCells(1, 1, "d");
}

TEST(VqStringGrid, StartsAsThePlatformsGrid) {
  TVqStringGrid grid;
  EXPECT_EQ(grid.Grid().ColCount(), 5);
  EXPECT_EQ(grid.Grid().RowCount(), 5);
  EXPECT_EQ(grid.Grid().FixedCols(), 1);
  EXPECT_EQ(grid.Grid().FixedRows(), 1);
  // The Qt model counts fixed rows too, so it reports 5 and not 4.
  EXPECT_EQ(grid.model()->rowCount(), 5);
}

TEST(VqStringGrid, SaveAsTextWritesCountsThenRows) {
  TempDir dir;
  TVqStringGrid grid;
  FillTwoByTwo(grid);
  ASSERT_TRUE(grid.SaveAsText(dir.File("grid.txt")));
  // The four counts are columns, fixed columns, rows and fixed rows, in that order. Semicolons
  // stand only between cells, so a row does not end in one.
  EXPECT_EQ(ReadFile(dir.File("grid.txt")), "2\r\n1\r\n2\r\n1\r\na;b\r\nc;d\r\n");
}

TEST(VqStringGrid, ExportCSVEndsEveryCellWithASemicolon) {
  TempDir dir;
  TVqStringGrid grid;
  FillTwoByTwo(grid);
  ASSERT_TRUE(grid.ExportCSV(dir.File("grid.csv")));
  EXPECT_EQ(ReadFile(dir.File("grid.csv")), "a;b;\r\nc;d;\r\n");
}

TEST(VqStringGrid, WritesIntoAFolderThatIsMissingFail) {
  TVqStringGrid grid;
  EXPECT_FALSE(grid.SaveAsText("/nonexistent-folder/grid.txt"));
  EXPECT_FALSE(grid.ExportCSV("/nonexistent-folder/grid.csv"));
  EXPECT_FALSE(grid.SaveToFile("/nonexistent-folder/grid.VQSGLS"));
}

TEST(VqStringGrid, TextFileLoadsIntoALargerGrid) {
  TempDir dir;
  {
    TVqStringGrid source;
    FillTwoByTwo(source);
    ASSERT_TRUE(source.SaveAsText(dir.File("grid.txt")));
  }
  TVqStringGrid grid;
  // Size, fixed columns and the first cell all differ from the file beforehand, so matching values
  // afterwards must have come from the load.
  grid.Grid().SetColCount(6);
  grid.Grid().SetRowCount(7);
  grid.Grid().SetFixedCols(2);
  grid.Grid().SetCells(0, 0, "x");
  grid.Grid().SetObjects(1, 1, 0x0000FF);
  ASSERT_TRUE(grid.LoadAsText(dir.File("grid.txt")));
  EXPECT_EQ(grid.Grid().ColCount(), 2);
  EXPECT_EQ(grid.Grid().RowCount(), 2);
  EXPECT_EQ(grid.Grid().FixedCols(), 1);
  EXPECT_EQ(grid.Grid().FixedRows(), 1);
  EXPECT_EQ(grid.Grid().Rows(0), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(grid.Grid().Rows(1), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(grid.Grid().Objects(1, 1), 0x0000FF);  // colours are not touched
  EXPECT_EQ(grid.model()->columnCount(), 2);
}

TEST(VqStringGrid, EachLineFillsItsRowFromColumnZero) {
  TempDir dir;
  // Four columns and three rows with nothing fixed, using bare line feeds. A line without a
  // semicolon goes whole into column 0, and the fifth field of the last line, w, has no column and
  // is dropped.
  WriteFile(dir.File("grid.txt"), "4\n0\n3\n0\na;;c\nwhole line\n;x;y;z;w\n");
  TVqStringGrid grid;
  // The line for row 1 has a single field, so column 3 is not written and keeps its old text.
  grid.Grid().SetCells(3, 1, "kept");
  ASSERT_TRUE(grid.LoadAsText(dir.File("grid.txt")));
  EXPECT_EQ(grid.Grid().FixedCols(), 0);
  EXPECT_EQ(grid.Grid().Rows(0), (std::vector<std::string>{"a", "", "c", ""}));
  EXPECT_EQ(grid.Grid().Rows(1), (std::vector<std::string>{"whole line", "", "", "kept"}));
  EXPECT_EQ(grid.Grid().Rows(2), (std::vector<std::string>{"", "x", "y", "z"}));
}

// A text file of `lines` lines in all: the four counts and lines - 4 rows of one column.
std::string TextFileOfLines(int lines) {
  // The counts take four lines of the total: 10000 lines give 9996 rows, r0 to r9995.
  std::string data = "1\r\n0\r\n" + std::to_string(lines - 4) + "\r\n0\r\n";
  for (int i = 4; i < lines; ++i) data += "r" + std::to_string(i - 4) + "\r\n";
  return data;
}

TEST(VqStringGrid, TenThousandLinesLoad) {
  TempDir dir;
  WriteFile(dir.File("grid.txt"), TextFileOfLines(10000));
  TVqStringGrid grid;
  ASSERT_TRUE(grid.LoadAsText(dir.File("grid.txt")));
  EXPECT_EQ(grid.Grid().RowCount(), 9996);
  EXPECT_EQ(grid.Grid().Cells(0, 9995), "r9995");
}

TEST(VqStringGrid, MoreThanTenThousandLinesAreRefusedWithTheMessage) {
  TempDir dir;
  WriteFile(dir.File("grid.txt"), TextFileOfLines(10001));
  TVqStringGrid grid;
  FillTwoByTwo(grid);
  // Must come before the load that shows the message. The size is then asserted, not just
  // expected, because the next lines index the first entry.
  Messages::Expect();
  EXPECT_FALSE(grid.LoadAsText(dir.File("grid.txt")));
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(Messages::Shown()[0].request.text, "Ошибка открытия файла");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Ошибка");
  EXPECT_EQ(grid.Grid().RowCount(), 2);
  EXPECT_EQ(grid.Grid().Cells(1, 1), "d");
}

TEST(VqStringGrid, BadFilesAreRefusedAndLeaveTheGridAlone) {
  TempDir dir;
  const char* const files[] = {
      "2\r\n1\r\n",                  // fewer than the four counts
      "2x\r\n1\r\n2\r\n1\r\na;b\r\n",  // a count that is not a number
      "2\r\n2\r\n2\r\n1\r\na;b\r\n",   // fixed columns not below the count
      "2\r\n1\r\n2\r\n-1\r\na;b\r\n",  // negative fixed rows
  };
  for (const char* data : files) {
    WriteFile(dir.File("grid.txt"), data);
    TVqStringGrid grid;
    FillTwoByTwo(grid);
    // Three columns differ from the 2 that these files give, so a count applied before the refusal
    // would show.
    grid.Grid().SetColCount(3);
    EXPECT_FALSE(grid.LoadAsText(dir.File("grid.txt"))) << data;
    EXPECT_EQ(grid.Grid().ColCount(), 3) << data;
    EXPECT_EQ(grid.Grid().Cells(0, 0), "a") << data;
  }
  TVqStringGrid grid;
  EXPECT_FALSE(grid.LoadAsText(dir.File("missing.txt")));
}

TEST(VqStringGrid, SaveToFileWritesTheIniBesideTheProgram) {
  TVqStringGrid grid;
  grid.setObjectName("VqStringGrid1");
  EXPECT_EQ(grid.SaveToFileName(), platform::ProgramPath() + "_VqStringGrid1.VQSGLS");

  TempDir dir;
  FillTwoByTwo(grid);
  grid.Grid().SetObjects(1, 1, 0x00FF8000);
  ASSERT_TRUE(grid.SaveToFile(dir.File("g.VQSGLS")));
  platform::IniFile ini(dir.File("g.VQSGLS"));
  EXPECT_EQ(ini.ReadSections(),
            (std::vector<std::string>{"ComponentConfiguration", "Row0", "Row1"}));
  EXPECT_EQ(ini.ReadString("ComponentConfiguration", "ColCount", ""), "2");
  EXPECT_EQ(ini.ReadString("ComponentConfiguration", "RowCount", ""), "2");
  // Each row has its own section, with a text key and an object key per column. The object is
  // written in decimal, here 16744448.
  EXPECT_EQ(ini.ReadSectionValues("Row1"),
            (std::vector<std::string>{"ColStr0=c", "ColObj0=0", "ColStr1=d",
                                      "ColObj1=" + std::to_string(0x00FF8000)}));
}

TEST(VqStringGrid, SetAllObjectColoursEveryCellOfThatText) {
  TVqStringGrid grid;
  FillTwoByTwo(grid);
  // Now two cells hold "a", while "b" at (1, 0) stays as the one that must not be coloured.
  grid.Grid().SetCells(0, 1, "a");
  grid.SetAllObject("a", 0x0000FF);
  EXPECT_EQ(grid.Grid().Objects(0, 0), 0x0000FF);
  EXPECT_EQ(grid.Grid().Objects(0, 1), 0x0000FF);
  EXPECT_EQ(grid.Grid().Objects(1, 0), 0);
  // A text found in no cell must not count as a change to the grid.
  const uint64_t changes = grid.Grid().ChangeCount();
  grid.SetAllObject("none", 0x00FF00);
  EXPECT_EQ(grid.Grid().ChangeCount(), changes);
  grid.SetAllObjectNull("a");
  EXPECT_EQ(grid.Grid().Objects(0, 0), 0);
  EXPECT_EQ(grid.Grid().Objects(0, 1), 0);
}

TEST(VqStringGrid, ColouredCellsArePaintedInTheirWindowsColour) {
  // The lowest byte is red and the third is blue, the reverse of the usual RGB order.
  EXPECT_EQ(ColourOfWindowsValue(0x00336699), QColor(0x99, 0x66, 0x33));
  TVqStringGrid grid;
  grid.resize(400, 200);
  grid.Grid().SetObjects(1, 1, 0x000000FF);  // red
  grid.Grid().SetObjects(2, 1, 0x00FF0000);  // blue
  grid.show();
  testsupport::Pump(std::chrono::milliseconds(20));
  const QImage image = grid.viewport()->grab().toImage();
  auto pixelInside = [&](int col, int row) {
    // The model takes row before column, the opposite of the grid's own accessors.
    const QRect cell = grid.visualRect(grid.model()->index(row, col));
    // Samples between the centre and the lower right corner, away from the outline: in a cell of
    // 64 by 24, 16 right of the centre and 6 below it.
    return image.pixelColor(cell.center() + QPoint(cell.width() / 4, cell.height() / 4));
  };
  auto cornerOf = [&](int col, int row) {
    return image.pixelColor(grid.visualRect(grid.model()->index(row, col)).topLeft());
  };
  EXPECT_EQ(pixelInside(1, 1), QColor(Qt::red));
  EXPECT_EQ(pixelInside(2, 1), QColor(Qt::blue));
  EXPECT_EQ(cornerOf(1, 1), QColor(Qt::black));  // outlined
  // A cell whose object was never set keeps the palette's background; its 0 is not painted as
  // black.
  EXPECT_EQ(pixelInside(3, 2), grid.palette().color(QPalette::Base));
  EXPECT_EQ(pixelInside(1, 0), grid.palette().color(QPalette::Button));  // fixed row
}

}  // namespace
