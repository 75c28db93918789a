/*
 * Finds the value record of a date record, first by trying the same index, then through the
 * numbering runs of both tables.
 */
#include "plugins/views/common/PairedTable.h"

#include "components/VqCustomTable.h"
#include "plugins/views/common/FieldRead.h"

namespace views {

TPairedTable::TPairedTable(TVqCustomTable* table, TNumberingRuns& dateRuns)
    : table_(table), dateRuns_(dateRuns), runs_(table) {}

bool TPairedTable::Seek(int32_t numberRecord, int64_t dateIndex) {
  if (runs_.Count() <= 0) return false;
  if (runs_.Count() == dateRuns_.Count() && dateIndex >= 0 && dateIndex < runs_.Count()) {
    table_->GoToRec(static_cast<int32_t>(dateIndex));
    // Equal counts alone do not prove that the tables are in step, so the number must match as
    // well.
    if (ReadNumberRecord(*table_) == numberRecord) return true;
  }
  const int32_t run = dateRuns_.RunOf(dateIndex);
  if (run < 0) return false;
  const int32_t index = runs_.Find(run, numberRecord);
  if (index < 0) return false;
  table_->GoToRec(index);
  return true;
}

}  // namespace views
