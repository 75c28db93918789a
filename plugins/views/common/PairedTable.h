#pragma once
// A value table read beside a date table: the value row of a date row is the record with the
// same NumberRecord in the run of numbering with the same count from the newest end
// (TNumberingRuns). A value table written in step with its date table (as many records) holds a
// row's record at the row's own index: one read. Otherwise both tables' numbers are read once and
// kept for the rest of the fill.
//
// Window thread only (the tables'); both tables must stay open while this object lives.

#include <cstdint>

#include "plugins/views/common/NumberingRuns.h"

class TVqCustomTable;

namespace views {

class TPairedTable {
 public:
  // `dateRuns` are the runs of the date table the rows come from; it may be shared by the value
  // tables of one fill and must outlive this object.
  TPairedTable(TVqCustomTable* table, TNumberingRuns& dateRuns);

  const TVqCustomTable& Table() const { return *table_; }

  // Positions the table on the value record of the date record at `dateIndex`, numbered
  // `numberRecord`; false when the table holds none.
  bool Seek(int32_t numberRecord, int64_t dateIndex);

 private:
  TVqCustomTable* table_;
  TNumberingRuns& dateRuns_;
  TNumberingRuns runs_;
};

}  // namespace views
