#include "plugins/views/common/PairedTable.h"

#include <algorithm>

#include "components/VqCustomTable.h"
#include "plugins/views/common/FieldRead.h"

namespace views {

TPairedTable::TPairedTable(TVqCustomTable* table)
    : table_(table), count_(table ? table->GetRecordsCount() : 0) {}

int32_t TPairedTable::NumberAt(int64_t index) {
  table_->GoToRec(static_cast<int32_t>(index));
  return ReadNumberRecord(*table_);
}

void TPairedTable::ReadNumbers() {
  numbersRead_ = true;
  numbers_.reserve(static_cast<size_t>(count_));
  for (int32_t index = 0; index < count_; ++index) numbers_.emplace_back(NumberAt(index), index);
  std::sort(numbers_.begin(), numbers_.end());
}

bool TPairedTable::Seek(int32_t numberRecord, int64_t position) {
  if (count_ <= 0) return false;
  if (position >= 0 && position < count_ && NumberAt(position) == numberRecord) return true;
  if (!numbersRead_) ReadNumbers();
  const auto first = std::lower_bound(numbers_.begin(), numbers_.end(), std::make_pair(numberRecord, INT32_MIN));
  if (first == numbers_.end() || first->first != numberRecord) return false;
  const auto end = std::upper_bound(first, numbers_.end(), std::make_pair(numberRecord, INT32_MAX));
  // The first record at or after the position, and the one before it.
  const int32_t at = static_cast<int32_t>(std::clamp<int64_t>(position, INT32_MIN, INT32_MAX));
  auto after = std::lower_bound(first, end, std::make_pair(numberRecord, at));
  auto nearest = after;
  if (after == end || (after != first && position - (after - 1)->second <= after->second - position))
    nearest = after - 1;
  table_->GoToRec(nearest->second);
  return true;
}

}  // namespace views
