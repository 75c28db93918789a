/*
 * Ties a table view to the string model and colour delegate it owns and hands saving and loading
 * to the grid file functions. The floor setters store a least size and apply it at once; FitToText
 * later measures the cell texts and sizes columns and rows from those floors. A font change
 * reaches FitToText through changeEvent, but nothing here fits after a text change, so whoever
 * fills the grid calls it.
 */
#include "components/widgets/VqStringGrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>

#include "components/widgets/GridFiles.h"
#include "components/widgets/TextFit.h"
#include "platform/ProgramFiles.h"

namespace {
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
}  // namespace

TVqStringGrid::TVqStringGrid(QWidget* parent)
    : QTableView(parent), defaultColumnFloor_(kDefaultColWidth), rowFloor_(kDefaultRowHeight) {
  setModel(&model_);
  setItemDelegate(&delegate_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Qt otherwise applies a minimum section size taken from the style, which would override smaller
  // widths and heights set here.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

TVqStringGrid::~TVqStringGrid() {
  // The delegate and models are members, so they are destroyed before the QTableView base;
  // detaching them first keeps the base destructor from reaching them.
  setItemDelegate(nullptr);
  setModel(nullptr);
}

void TVqStringGrid::SetAllObject(const std::string& text, int32_t colour) {
  for (int row = 0; row < grid_.RowCount(); ++row)
    for (int col = 0; col < grid_.ColCount(); ++col)
      if (grid_.Cells(col, row) == text) grid_.SetObjects(col, row, colour);
}

void TVqStringGrid::SetAllObjectNull(const std::string& text) { SetAllObject(text, 0); }

std::string TVqStringGrid::SaveToFileName() const {
  return platform::BesideProgram("_" + objectName().toStdString() + ".VQSGLS");
}

bool TVqStringGrid::SaveToFile() { return SaveToFile(SaveToFileName()); }

bool TVqStringGrid::SaveToFile(const std::string& fileName) const {
  return SaveGridToIni(grid_, fileName);
}

bool TVqStringGrid::SaveAsText(const std::string& fileName) const {
  return SaveGridAsText(grid_, fileName);
}

bool TVqStringGrid::LoadAsText(const std::string& fileName) {
  return LoadGridAsText(grid_, fileName);
}

bool TVqStringGrid::ExportCSV(const std::string& fileName) const {
  return ExportGridCSV(grid_, fileName);
}

void TVqStringGrid::SetDefaultColumnFloor(int width) {
  defaultColumnFloor_ = width;
  horizontalHeader()->setDefaultSectionSize(width);
  for (int col = 0; col < grid_.ColCount(); ++col) setColumnWidth(col, ColumnFloor(col));
}

void TVqStringGrid::SetColumnFloor(int col, int width) {
  if (col < 0) return;
  // Skipped columns get 0, the default floor: a first call for column 3 makes four entries, the
  // first three 0.
  if (static_cast<size_t>(col) >= columnFloors_.size()) columnFloors_.resize(static_cast<size_t>(col) + 1, 0);
  columnFloors_[static_cast<size_t>(col)] = width;
  setColumnWidth(col, width);
}

void TVqStringGrid::SetRowFloor(int height) {
  rowFloor_ = height;
  verticalHeader()->setDefaultSectionSize(height);
}

int TVqStringGrid::ColumnFloor(int col) const {
  // A negative column turns into a huge index here and so gets the default floor.
  const size_t index = static_cast<size_t>(col);
  return index < columnFloors_.size() && columnFloors_[index] > 0 ? columnFloors_[index] : defaultColumnFloor_;
}

void TVqStringGrid::FitToText() {
  for (int col = 0; col < grid_.ColCount(); ++col) {
    TWidestText widest(font());
    for (int row = 0; row < grid_.RowCount(); ++row) widest.Add(grid_.Cells(col, row));
    // Starting from the floor, not the current width, lets a column shrink again: with floor 64, a
    // need of 90 gives 90 and a later need of 40 gives 64.
    const int width = std::max(ColumnFloor(col), CellWidthForText(widest.Width()));
    if (columnWidth(col) != width) setColumnWidth(col, width);
  }
  const int height = std::max(rowFloor_, CellHeightForLine(QFontMetrics(font()).height()));
  if (verticalHeader()->defaultSectionSize() != height) verticalHeader()->setDefaultSectionSize(height);
}

void TVqStringGrid::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitToText();
}
