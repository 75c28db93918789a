#pragma once
// The report side's part of a member profile and what a print button hands to it.
//
// TReportLayout holds a member's five report layouts (Current, Hour, Day, Error, Edit): the
// margins, and per report the header and footer lines, the report columns (which grid column
// each prints, its two head lines, its total), the width masks, the band alignments and the
// detail alignments the heads set. Heads and columns may depend on module settings (TWhen).
// TPrintRequest is what a print button gathers for the report form: the module, the report type
// (0 Current .. 4 Edit), the tab's grid, the window's date converter and, on the Hour and Day
// tabs, the start values of the counter columns and the cells filled with "0" for a missing value.
//
// Pure data; any thread (a TPrintRequest points at the viewer window's grid and converter,
// which belong to the window thread).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/local/LanguageText.h"
#include "printing/VqPrS.h"

class TR88V_DataModule;
class TStringGridModel;
class TDateTimeGk;

namespace views {

// Module settings a head or a report column can depend on (bits).
enum TModuleFlag : uint8_t {
  mfVolume = 1u << 0,   // VorM not 0: volume heads, else mass
  mfSI = 1u << 1,       // SiorSGS not 0: MW and GJ, else Gcal/h and Gcal
  mfBack = 1u << 2,     // ShowAsBack not 0: the B column shows channel B, else A minus B
  mfShowEV2 = 1u << 3,  // ShowEV2 not 0: the second energy is printed
  mfE1 = 1u << 4,       // EV1_2 reads as a number other than 0: the energy is headed E1
};

// Holds when every flag of `set` is on and every flag of `clear` is off.
struct TWhen {
  uint8_t set = 0;
  uint8_t clear = 0;
};

// The two head lines of a report column, used when `when` holds.
struct THead {
  TLangRow name;
  TLangRow unit;
  TWhen when{};
};

enum class TTotal : uint8_t {
  None,
  Sum,   // the page's numbers summed (or, with Accumulative on a reading column, the growth)
  Stop,  // the page's stop times summed, in seconds, shown as an operating time
};

struct TReportColumn {
  // The grid column printed here: on the value reports an index into the profile's column list
  // of the tab (the column and this report column are left out when its channel is absent); on
  // the Error and Edit reports the grid column itself.
  int grid = 0;
  // The first head whose condition holds.
  std::span<const THead> heads;
  TTotal total = TTotal::None;
  // The column is printed only when this holds.
  TWhen when{};
};

// A page header or footer line.
enum class TLineKind : uint8_t {
  Text,          // the line's text
  Device,        // "R88 №" serial + module word + (module number + 1) + type word + type
  Period,        // the text + " " + first row's date + " - " + the date of the row after the page
  Address,       // address word + Address + the period blanks
  AddressRange,  // address word + Address + the grid's first date + " - " + its last date
  Account,       // account word + Licevoy
  Check,         // device line + " " + check word + DataGosPoverka
};

struct THeadLine {
  TLineKind kind = TLineKind::Text;
  TLangRow text{"", "", ""};
};

struct TDetailAlign {
  int32_t column;
  TAlignType align;
};

constexpr uint16_t Bands(std::initializer_list<TBand> bands) {
  uint16_t bits = 0;
  for (TBand band : bands) bits = static_cast<uint16_t>(bits | (1u << band));
  return bits;
}

struct TReportPage {
  std::span<const THeadLine> header1, header2, footer1;
  std::span<const TReportColumn> columns;
  std::span<const int32_t> masks;  // per report column: the width in digits "0" of FontMaska
  uint16_t centred = 0;            // bands aligned to the centre (Bands)
  uint16_t righted = 0;            // bands aligned to the right
  std::span<const TDetailAlign> detailAligns;  // set with the heads of every page
};

struct TReportLayout {
  // Margins in millimetres, the same for the five builders.
  int32_t offsetLeft = 20, offsetTop = 5, offsetBottom = 5, offsetRight = 5;
  TReportPage current, hour, day, error, edit;
};

// Cells (column, row) of a value grid that show "0" only because their table holds no value:
// totals and the chart take them as empty.
using TFilledCells = std::set<std::pair<int, int>>;

struct TPrintRequest {
  TR88V_DataModule* DataModule = nullptr;
  int32_t ReportType = 0;
  const TStringGridModel* Grid = nullptr;
  const TDateTimeGk* DateTimeGk = nullptr;
  // Per grid column: the start value of a counter column (scaled as shown; stop columns in
  // seconds); empty for other columns and on the Current, Error and Edit tabs.
  std::vector<std::optional<double>> StartValues;
  bool Accumulative = false;
  // The grid's filled cells (Hour and Day tabs).
  TFilledCells FilledCells;
};

}  // namespace views
