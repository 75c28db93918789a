#include "plugins/views/common/ValueFill.h"

#include <cmath>

#include "app/register/DataModule.h"
#include "components/NumberFormat.h"
#include "components/WorkTime.h"
#include "plugins/views/common/Columns.h"
#include "plugins/views/common/FieldRead.h"
#include "plugins/views/common/PairedTable.h"

namespace views {

namespace {

// Firmware from this Version on stores energies in the units the viewers show.
constexpr uint16_t kScaledVersion = 107;

// The difference of two readings. A reading kept in 32 bits (or fewer) wraps: the difference is
// taken modulo 2^32 as a signed 32-bit number, so a counter passing 2^31 or 2^32 gives its small
// increment and a real decrease keeps its sign.
TNumber ReadingDifference(const TSource& source, const TNumber& reading, const TNumber& previous) {
  TNumber difference = reading - previous;
  if (difference.integral && source.read != TRead::I64)
    difference.integer = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(difference.integer)));
  return difference;
}

struct TColumnState {
  const TColumn* column = nullptr;
  std::optional<TPairedTable> paired;  // columns of a value table
  std::optional<TPairedTable> minusPaired;  // the subtracted value's table
  // The reading of the record last read, for the next row's difference.
  int64_t cachedIndex = -1;
  std::optional<TNumber> cached;
};

// A cell's text; `filled` when it shows "0" only because its table holds no value.
struct TCell {
  std::string text;
  bool filled = false;
};
using TRow = std::vector<TCell>;

class TValueFill {
 public:
  TValueFill(const TFillContext& context, TValueTab tab, const TabRange& range, TStartValues& starts)
      : context_(context),
        tab_(tab),
        range_(range),
        records_(context.tables.Records(tab)),
        dateRuns_(&records_),
        starts_(starts),
        accumulative_(context.module.Accumulative) {
    for (const TColumn* column : PresentColumns(TabColumns(context.profile, tab), context.module)) {
      TColumnState state;
      state.column = column;
      if (column->source.quantity)
        state.paired.emplace(context.tables.Value(tab, column->source.quantity), dateRuns_);
      if (column->minus && column->minus->quantity)
        state.minusPaired.emplace(context.tables.Value(tab, column->minus->quantity), dateRuns_);
      columns_.push_back(std::move(state));
    }
    starts_.assign(columns_.size(), std::nullopt);
  }

  std::vector<TRow> Rows() {
    std::vector<TRow> rows;
    if (range_.Empty || !records_.GetActive()) return rows;
    const int64_t count = records_.GetRecordsCount();
    bool lastRowReplaceable = false;
    // The nearest earlier record with a real stamp: the previous reading of a difference.
    int64_t previous = tab_ == TValueTab::Current ? -1 : RealRecordBefore(range_.FirstRecord);
    for (int64_t i = range_.FirstRecord; i <= range_.LastRecord && i < count; ++i) {
      records_.GoToRec(static_cast<int32_t>(i));
      if (ReadStamp(records_, KeyField()) == kNoStamp) continue;
      const int32_t numberRecord = ReadNumberRecord(records_);
      // The table's first real record that is not the device's first record has no
      // predecessor for its amounts.
      const bool noPredecessor = tab_ != TValueTab::Current && previous < 0 && numberRecord > 1;
      TRow row;
      row.reserve(columns_.size());
      bool hasReadings = false;
      for (size_t c = 0; c < columns_.size(); ++c) {
        hasReadings = hasReadings || IsReading(*columns_[c].column);
        row.push_back(CellOf(c, i, numberRecord, previous, noPredecessor));
      }
      if (lastRowReplaceable) rows.back() = std::move(row);
      else rows.push_back(std::move(row));
      lastRowReplaceable = noPredecessor && hasReadings;
      previous = i;
    }
    return rows;
  }

 private:
  int KeyField() const { return tab_ == TValueTab::Current ? 2 : 1; }

  // The last record before `index` whose stamp is real; -1 when there is none.
  int64_t RealRecordBefore(int64_t index) {
    for (int64_t j = index - 1; j >= 0; --j) {
      records_.GoToRec(static_cast<int32_t>(j));
      if (ReadStamp(records_, KeyField()) != kNoStamp) return j;
    }
    return -1;
  }

  bool IsReading(const TColumn& column) const {
    return column.counter == TCounter::Reading && tab_ != TValueTab::Current;
  }

  std::optional<TNumber> ReadSource(const TSource& source, std::optional<TPairedTable>& paired,
                                    int32_t numberRecord, int64_t index) {
    if (!paired) return ReadNumber(records_, source.field, source.read);
    if (!paired->Seek(numberRecord, index)) return std::nullopt;
    return ReadNumber(paired->Table(), source.field, source.read);
  }

  // The value of the date record at `index` (the record table is positioned on it).
  std::optional<TNumber> ValueOfRecord(TColumnState& state, int32_t numberRecord, int64_t index) {
    const std::optional<TNumber> value = ReadSource(state.column->source, state.paired, numberRecord, index);
    if (!value || !state.column->minus) return value;
    const std::optional<TNumber> minus = ReadSource(*state.column->minus, state.minusPaired, numberRecord, index);
    if (!minus) return std::nullopt;
    return *value - *minus;
  }

  // The reading of record `previous`; the record table is left on `index`.
  std::optional<TNumber> PreviousReading(TColumnState& state, int64_t previous, int64_t index) {
    if (state.cachedIndex == previous) return state.cached;
    records_.GoToRec(static_cast<int32_t>(previous));
    const std::optional<TNumber> reading = ValueOfRecord(state, ReadNumberRecord(records_), previous);
    records_.GoToRec(static_cast<int32_t>(index));
    return reading;
  }

  double Shown(const TColumn& column, const TNumber& value) const {
    if (column.show == TShow::StopTime) return value.Value();
    double shown = value.Value();
    if (column.versionRule && static_cast<uint16_t>(context_.module.Version) < kScaledVersion) shown *= 0.001;
    if (column.factor != 1) {
      shown *= column.factor;
      if (column.factorSingle) shown = static_cast<float>(shown);
    }
    return shown * column.scale;
  }

  TCell CellOf(size_t c, int64_t index, int32_t numberRecord, int64_t previous, bool noPredecessor) {
    TColumnState& state = columns_[c];
    const TColumn& column = *state.column;
    const TSource& source = column.source;
    switch (column.show) {
      case TShow::PcTime:
        return {ReadText(records_, source.field)};
      case TShow::DeviceTime:
        return {DeviceTimeText(context_.dateTime, ReadStamp(records_, source.field))};
      case TShow::IntervalStart:
        return {DeviceTimeText(context_.dateTime, ReadStamp(records_, source.field) - IntervalLength(tab_))};
      case TShow::Number:
      case TShow::StopTime:
        break;
    }
    if (const std::optional<double> constant = ShownConstant(column, context_.module))
      return {NumberText(*constant, column.decimals)};
    const TCell filled{"0", true};
    const std::optional<TNumber> reading = ValueOfRecord(state, numberRecord, index);
    if (accumulative_ && IsReading(column) && !starts_[c]) {
      // The reading before the range's first record, else the first real reading in the range.
      std::optional<TNumber> start;
      if (index == range_.FirstRecord && previous >= 0) start = PreviousReading(state, previous, index);
      if (!start) start = reading;
      if (start) starts_[c] = Shown(column, *start);
    }
    if (!reading && column.missingShowsZero) {
      state.cachedIndex = index;
      state.cached.reset();
      return filled;
    }
    std::optional<TNumber> shown = reading;
    if (IsReading(column)) {
      if (noPredecessor) {
        shown.reset();
      } else if (!accumulative_ && previous >= 0 && reading) {
        const std::optional<TNumber> before = PreviousReading(state, previous, index);
        shown = before ? std::optional<TNumber>(ReadingDifference(source, *reading, *before)) : std::nullopt;
      }
    }
    state.cachedIndex = index;
    state.cached = reading;
    if (!shown) return column.missingShowsZero ? filled : TCell{};
    if (column.show == TShow::StopTime) {
      const int64_t seconds = shown->integral ? shown->integer : std::llround(shown->real);
      return {SecToStrWork(seconds, context_.dateTime.GetShowSecond())};
    }
    return {NumberText(Shown(column, *shown), column.decimals)};
  }

  const TFillContext& context_;
  TValueTab tab_;
  const TabRange& range_;
  TVqCustomTable& records_;
  TNumberingRuns dateRuns_;  // of the records, shared by the value tables
  TStartValues& starts_;
  bool accumulative_;
  std::vector<TColumnState> columns_;
};

}  // namespace

std::string DeviceTimeText(const TDateTimeGk& dateTime, uint32_t seconds) {
  SDT sdt;
  dateTime.SecToDateTime(seconds, sdt);
  std::string text;
  dateTime.DateTimeToStrDT(sdt, text);
  return text;
}

std::string NumberText(double value, int decimals) { return FloatToStrF(value, ffFixed, 10, decimals); }

void SetValueHeads(const TFillContext& context, TValueTab tab, TStringGridModel& grid) {
  const auto columns = PresentColumns(TabColumns(context.profile, tab), context.module);
  grid.SetColCount(static_cast<int>(columns.size()));
  for (size_t c = 0; c < columns.size(); ++c)
    grid.SetCells(static_cast<int>(c), 0, LanguageText(columns[c]->head));
}

void FillValueGrid(const TFillContext& context, TValueTab tab, const TabRange& range,
                   TStringGridModel& grid, TStartValues& startValues, TFilledCells& filledCells) {
  filledCells.clear();
  grid.SetRowCount(2);
  for (int c = 0; c < grid.ColCount(); ++c) grid.SetCells(c, 1, "");
  TValueFill fill(context, tab, range, startValues);
  const auto rows = fill.Rows();
  if (rows.empty()) return;
  grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int col = static_cast<int>(c), row = static_cast<int>(r) + 1;
      grid.SetCells(col, row, rows[r][c].text);
      if (rows[r][c].filled) filledCells.emplace(col, row);
    }
  }
}

}  // namespace views
