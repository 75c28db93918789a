/*
 * Turns a string grid into text, CSV or INI files and reads the text form back. The text and CSV
 * writers build the whole file in memory from one row formatter and write it in one go, while the
 * INI writer stores cell by cell. Loading runs the other way: read the file, split it into lines,
 * check the counts, resize the grid, then fill the cells. All checks come before the first change
 * to the grid, and that order must be kept.
 */
#include "components/widgets/GridFiles.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <vector>

#include "components/NumberFormat.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr char kSeparator = ';';
constexpr int kCountLines = 4;  // column count, fixed columns, row count, fixed rows

// Binary mode keeps the CR LF pairs as built on every platform. The stream is closed before its
// state is tested, so an error that shows up only when the buffer is flushed still gives false.
bool WriteWholeFile(const std::string& fileName, const std::string& data) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  out.close();
  return !out.fail();
}

// An empty file gives an empty string, and only a failure to open or read gives nullopt, so the
// caller can tell them apart.
std::optional<std::string> ReadWholeFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream data;
  data << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return data.str();
}

// Lines as a string list reads them: CR LF, LF or CR ends a line; a break at the very end
// does not start another line.
std::vector<std::string> SplitLines(const std::string& data) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      // Skips the LF of a CR LF pair so that it counts as one break: "a\r\n\nb" gives "a", "" and
      // "b".
      if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> SplitCells(const std::string& line) {
  // Starts with one cell, so an empty line yields one empty text and the count is always
  // separators plus one: "a;;b" gives "a", "", "b".
  std::vector<std::string> cells(1);
  for (char c : line) {
    if (c == kSeparator)
      cells.emplace_back();
    else
      cells.back() += c;
  }
  return cells;
}

// Each row's texts, every one followed by `separator` except, without `trailing`, the last.
std::string RowLines(const TStringGridModel& grid, bool trailing) {
  std::string out;
  for (int row = 0; row < grid.RowCount(); ++row) {
    const std::vector<std::string> cells = grid.Rows(row);
    for (size_t col = 0; col < cells.size(); ++col) {
      out += cells[col];
      // Cells "a" and "b" give "a;b" without `trailing` and "a;b;" with it. Comparing col + 1
      // avoids size() - 1, which would wrap around for an empty row.
      if (trailing || col + 1 < cells.size()) out += kSeparator;
    }
    out += kLineEnd;
  }
  return out;
}

}  // namespace

bool SaveGridAsText(const TStringGridModel& grid, const std::string& fileName) {
  std::string out;
  // This order is the file format: LoadGridAsText unpacks the four counts by position, so both
  // places must change together.
  for (int count : {grid.ColCount(), grid.FixedCols(), grid.RowCount(), grid.FixedRows()})
    out += std::to_string(count) + kLineEnd;
  out += RowLines(grid, false);
  return WriteWholeFile(fileName, out);
}

bool ExportGridCSV(const TStringGridModel& grid, const std::string& fileName) {
  return WriteWholeFile(fileName, RowLines(grid, true));
}

bool SaveGridToIni(const TStringGridModel& grid, const std::string& fileName) {
  platform::IniFile ini(fileName);
  // The && chain and the loop conditions stop at the first failed write; what was written before
  // it is not undone.
  bool written = ini.WriteInteger("ComponentConfiguration", "ColCount", grid.ColCount()) &&
                 ini.WriteInteger("ComponentConfiguration", "RowCount", grid.RowCount());
  for (int row = 0; written && row < grid.RowCount(); ++row) {
    const std::string section = "Row" + std::to_string(row);
    for (int col = 0; written && col < grid.ColCount(); ++col) {
      const std::string column = std::to_string(col);
      written = ini.WriteString(section, "ColStr" + column, grid.Cells(col, row)) &&
                ini.WriteInteger(section, "ColObj" + column, grid.Objects(col, row));
    }
  }
  return written;
}

bool LoadGridAsText(TStringGridModel& grid, const std::string& fileName) {
  const std::optional<std::string> data = ReadWholeFile(fileName);
  if (!data) return false;
  const std::vector<std::string> lines = SplitLines(*data);
  // The limit counts the four count lines too, so 10000 lines, meaning 9996 rows of text, still
  // pass and 10001 are refused.
  if (lines.size() > static_cast<size_t>(kGridTextMaxLines)) {
    platform::ShowMessage("Ошибка открытия файла", "Ошибка", platform::MsgButtons::OK,
                          platform::MsgIcon::Error);
    return false;
  }
  if (lines.size() < static_cast<size_t>(kCountLines)) return false;
  // All four counts are parsed before any is used, so a bad fourth line cannot leave the grid half
  // resized.
  std::array<int32_t, kCountLines> counts{};
  for (int i = 0; i < kCountLines; ++i) {
    const std::optional<int32_t> value = StrToInt(lines[static_cast<size_t>(i)]);
    if (!value) return false;
    counts[static_cast<size_t>(i)] = *value;
  }
  const auto [colCount, fixedCols, rowCount, fixedRows] = counts;
  // With 5 columns the fixed count may be 0 to 4. The max with 1 lets an empty grid through: 0
  // columns accept a fixed count of 0.
  if (fixedCols < 0 || fixedCols >= std::max(colCount, 1) || fixedRows < 0 ||
      fixedRows >= std::max(rowCount, 1))
    return false;
  try {
    grid.SetColCount(colCount);
    grid.SetFixedCols(fixedCols);
    grid.SetRowCount(rowCount);
    grid.SetFixedRows(fixedRows);
  } catch (const std::bad_alloc&) {
    return false;  // counts far beyond memory
  }
  for (size_t i = kCountLines; i < lines.size(); ++i) {
    // Line index 4 is the first after the counts and fills row 0.
    const int row = static_cast<int>(i) - kCountLines;
    const std::vector<std::string> cells = SplitCells(lines[i]);
    // Texts beyond the last column are dropped: with 3 columns, "a;b;c;d" loses "d".
    for (size_t col = 0; col < cells.size() && col < static_cast<size_t>(grid.ColCount()); ++col)
      grid.SetCells(static_cast<int>(col), row, cells[col]);
  }
  return true;
}
