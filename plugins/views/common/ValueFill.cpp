#include "plugins/views/common/ValueFill.h"

#include <cmath>

#include "app/register/DataModule.h"
#include "components/NumberFormat.h"
#include "components/WorkTime.h"
#include "plugins/views/common/Columns.h"
#include "plugins/views/common/FieldRead.h"

namespace views {

namespace {

// Firmware from this Version on stores energies in the units the viewers show.
constexpr uint16_t kScaledVersion = 107;

// A value table positioned by NumberRecord. The tables are written in ascending NumberRecord;
// the distance between a record's index and its number is kept from the last hit, so a fill
// that walks its range costs one read per row.
class TPairedTable {
 public:
  explicit TPairedTable(TVqCustomTable* table)
      : table_(table), count_(table ? table->GetRecordsCount() : 0) {}

  const TVqCustomTable& Table() const { return *table_; }

  bool Seek(int32_t numberRecord) {
    if (count_ <= 0) return false;
    const int64_t guess = int64_t{numberRecord} + delta_;
    if (guess >= 0 && guess < count_ && NumberAt(guess) == numberRecord) return true;
    int64_t low = 0, high = int64_t{count_} - 1;
    while (low <= high) {
      const int64_t middle = low + (high - low) / 2;
      const int32_t found = NumberAt(middle);
      if (found == numberRecord) {
        delta_ = middle - numberRecord;
        return true;
      }
      if (found < numberRecord) low = middle + 1;
      else high = middle - 1;
    }
    return false;
  }

 private:
  int32_t NumberAt(int64_t index) {
    table_->GoToRec(static_cast<int32_t>(index));
    return ReadNumberRecord(*table_);
  }

  TVqCustomTable* table_;
  int32_t count_;
  int64_t delta_ = 0;
};

struct TColumnState {
  const TColumn* column = nullptr;
  std::optional<TPairedTable> paired;  // columns of a value table
  std::optional<TPairedTable> minusPaired;  // the subtracted value's table
  // The reading of the record last read, for the next row's difference.
  int64_t cachedIndex = -1;
  std::optional<TNumber> cached;
};

class TValueFill {
 public:
  TValueFill(const TFillContext& context, TValueTab tab, const TabRange& range, TStartValues& starts)
      : context_(context),
        tab_(tab),
        range_(range),
        records_(context.tables.Records(tab)),
        starts_(starts),
        accumulative_(context.module.Accumulative) {
    for (const TColumn* column : PresentColumns(TabColumns(context.profile, tab), context.module)) {
      TColumnState state;
      state.column = column;
      if (column->source.quantity)
        state.paired.emplace(context.tables.Value(tab, column->source.quantity));
      if (column->minus && column->minus->quantity)
        state.minusPaired.emplace(context.tables.Value(tab, column->minus->quantity));
      columns_.push_back(std::move(state));
    }
    starts_.resize(columns_.size());
  }

  std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    if (range_.Empty || !records_.GetActive()) return rows;
    const int64_t count = records_.GetRecordsCount();
    const int keyField = tab_ == TValueTab::Current ? 2 : 1;
    bool lastRowReplaceable = false;
    for (int64_t i = range_.FirstRecord; i <= range_.LastRecord && i < count; ++i) {
      records_.GoToRec(static_cast<int32_t>(i));
      if (ReadStamp(records_, keyField) == kNoStamp) continue;
      const int32_t numberRecord = ReadNumberRecord(records_);
      // Record 0 that is not the device's first record has no predecessor for its amounts.
      const bool noPredecessor = tab_ != TValueTab::Current && i == 0 && numberRecord > 1;
      std::vector<std::string> row;
      row.reserve(columns_.size());
      bool hasReadings = false;
      for (size_t c = 0; c < columns_.size(); ++c) {
        hasReadings = hasReadings || IsReading(*columns_[c].column);
        row.push_back(CellText(c, i, numberRecord, noPredecessor));
      }
      if (lastRowReplaceable) rows.back() = std::move(row);
      else rows.push_back(std::move(row));
      lastRowReplaceable = noPredecessor && hasReadings;
    }
    return rows;
  }

 private:
  bool IsReading(const TColumn& column) const {
    return column.counter == TCounter::Reading && tab_ != TValueTab::Current;
  }

  std::optional<TNumber> ReadSource(const TSource& source, std::optional<TPairedTable>& paired,
                                    int32_t numberRecord) {
    if (!paired) return ReadNumber(records_, source.field, source.read);
    if (!paired->Seek(numberRecord)) return std::nullopt;
    return ReadNumber(paired->Table(), source.field, source.read);
  }

  std::optional<TNumber> ValueOfRecord(TColumnState& state, int32_t numberRecord) {
    const std::optional<TNumber> value = ReadSource(state.column->source, state.paired, numberRecord);
    if (!value || !state.column->minus) return value;
    const std::optional<TNumber> minus = ReadSource(*state.column->minus, state.minusPaired, numberRecord);
    if (!minus) return std::nullopt;
    return *value - *minus;
  }

  // The reading of record index - 1; the record table is left on `index`.
  std::optional<TNumber> PreviousReading(TColumnState& state, int64_t index) {
    if (state.cachedIndex == index - 1) return state.cached;
    records_.GoToRec(static_cast<int32_t>(index - 1));
    const std::optional<TNumber> previous = ValueOfRecord(state, ReadNumberRecord(records_));
    records_.GoToRec(static_cast<int32_t>(index));
    return previous;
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

  std::string CellText(size_t c, int64_t index, int32_t numberRecord, bool noPredecessor) {
    TColumnState& state = columns_[c];
    const TColumn& column = *state.column;
    const TSource& source = column.source;
    switch (column.show) {
      case TShow::PcTime:
        return ReadText(records_, source.field);
      case TShow::DeviceTime:
        return DeviceTimeText(context_.dateTime, ReadStamp(records_, source.field));
      case TShow::IntervalStart:
        return DeviceTimeText(context_.dateTime, ReadStamp(records_, source.field) - IntervalLength(tab_));
      case TShow::Number:
      case TShow::StopTime:
        break;
    }
    if (const std::optional<double> constant = ShownConstant(column, context_.module))
      return NumberText(*constant, column.decimals);
    const std::optional<TNumber> reading = ValueOfRecord(state, numberRecord);
    if (!reading && column.missingShowsZero) {
      state.cachedIndex = index;
      state.cached.reset();
      return "0";
    }
    std::optional<TNumber> shown = reading;
    if (IsReading(column)) {
      if (accumulative_ && index == range_.FirstRecord) {
        std::optional<TNumber> start = index > 0 ? PreviousReading(state, index) : std::nullopt;
        if (!start) start = reading;
        if (start) starts_[c] = Shown(column, *start);
      }
      if (noPredecessor) {
        shown.reset();
      } else if (!accumulative_ && index > 0 && reading) {
        const std::optional<TNumber> previous = PreviousReading(state, index);
        shown = previous ? std::optional<TNumber>(*reading - *previous) : std::nullopt;
      }
    }
    state.cachedIndex = index;
    state.cached = reading;
    if (!shown) return column.missingShowsZero ? "0" : "";
    if (column.show == TShow::StopTime) {
      const int64_t seconds = shown->integral ? shown->integer : std::llround(shown->real);
      return SecToStrWork(seconds, context_.dateTime.GetShowSecond());
    }
    return NumberText(Shown(column, *shown), column.decimals);
  }

  const TFillContext& context_;
  TValueTab tab_;
  const TabRange& range_;
  TVqCustomTable& records_;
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
                   TStringGridModel& grid, TStartValues& startValues) {
  grid.SetRowCount(2);
  for (int c = 0; c < grid.ColCount(); ++c) grid.SetCells(c, 1, "");
  TValueFill fill(context, tab, range, startValues);
  const auto rows = fill.Rows();
  if (rows.empty()) return;
  grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      grid.SetCells(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
}

}  // namespace views
