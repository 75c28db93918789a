/*
 * Maps the records of one table to numbering runs and back. The first RunOf or Find triggers Read,
 * a single pass over the table that fills runs_ (index to run) and records_ (run and number to
 * index); later questions use these vectors alone. The record count is taken at construction and
 * bounds both.
 */
#include "plugins/views/common/NumberingRuns.h"

#include <algorithm>
#include <optional>

#include "components/VqCustomTable.h"
#include "plugins/views/common/FieldRead.h"

namespace views {

namespace {

constexpr int32_t kErasedNumber = -1;  // NumberRecord 0xFFFFFFFF

}  // namespace

TNumberingRuns::TNumberingRuns(TVqCustomTable* table)
    : table_(table), count_(table ? table->GetRecordsCount() : 0) {}

void TNumberingRuns::Read() {
  read_ = true;
  if (count_ <= 0) return;
  const int32_t position = table_->GetPosition();
  std::vector<int32_t> numbers(static_cast<size_t>(count_));
  for (int32_t index = 0; index < count_; ++index) {
    table_->GoToRec(index);
    numbers[static_cast<size_t>(index)] = ReadNumberRecord(*table_);
  }
  table_->GoToRec(position);
  // Runs counted from the oldest end first, then turned round.
  runs_.assign(static_cast<size_t>(count_), -1);
  int32_t oldestFirst = -1;
  std::optional<int32_t> previous;
  for (size_t index = 0; index < numbers.size(); ++index) {
    if (numbers[index] == kErasedNumber) continue;
    // Numbers 5, 6, erased, 1, 2 get runs 0, 0, -1, 1, 1 here. An equal number starts a new run
    // too, so a number occurs at most once within a run.
    if (!previous || numbers[index] <= *previous) ++oldestFirst;
    previous = numbers[index];
    runs_[index] = oldestFirst;
  }
  records_.reserve(numbers.size());
  for (size_t index = 0; index < numbers.size(); ++index) {
    if (runs_[index] < 0) continue;
    // Turned round, that example becomes 1, 1, -1, 0, 0.
    runs_[index] = oldestFirst - runs_[index];
    records_.push_back({{runs_[index], numbers[index]}, static_cast<int32_t>(index)});
  }
  // The binary search in Find depends on this order.
  std::sort(records_.begin(), records_.end());
}

int32_t TNumberingRuns::RunOf(int64_t index) {
  if (!read_) Read();
  if (index < 0 || index >= count_) return -1;
  return runs_[static_cast<size_t>(index)];
}

int32_t TNumberingRuns::Find(int32_t run, int32_t numberRecord) {
  if (!read_) Read();
  const std::pair<int32_t, int32_t> key{run, numberRecord};
  const auto at = std::lower_bound(records_.begin(), records_.end(), key,
                                   [](const auto& record, const auto& wanted) { return record.first < wanted; });
  return at != records_.end() && at->first == key ? at->second : -1;
}

}  // namespace views
