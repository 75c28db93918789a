#include "components/widgets/VqStringGrid.h"

#include <QHeaderView>

#include "components/widgets/GridFiles.h"
#include "platform/ProgramFiles.h"

namespace {
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
}  // namespace

TVqStringGrid::TVqStringGrid(QWidget* parent) : QTableView(parent) {
  setModel(&model_);
  setItemDelegate(&delegate_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

TVqStringGrid::~TVqStringGrid() {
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
