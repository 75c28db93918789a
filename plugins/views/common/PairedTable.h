#pragma once
// A value table read beside a date table: the value row of a date row is the record with the
// same NumberRecord nearest to the date row's own index. A meter numbers its records from 1
// again after its archives are cleared, so one table can hold a number more than once; the
// nearest record is the one of the same numbering. Tables written in step with their date
// table hold it at the same index (one read); otherwise the table's numbers are read once and
// kept for the rest of the fill.
//
// Window thread only (the table's); the table must stay open while this object lives.

#include <cstdint>
#include <utility>
#include <vector>

class TVqCustomTable;

namespace views {

class TPairedTable {
 public:
  explicit TPairedTable(TVqCustomTable* table);

  const TVqCustomTable& Table() const { return *table_; }

  // Positions the table on the record numbered `numberRecord` nearest to index `position`
  // (the earlier of two as near); false when the table holds no such record.
  bool Seek(int32_t numberRecord, int64_t position);

 private:
  int32_t NumberAt(int64_t index);
  void ReadNumbers();

  TVqCustomTable* table_;
  int32_t count_;
  // (NumberRecord, index) of every record, sorted; read at the first seek that needs it.
  std::vector<std::pair<int32_t, int32_t>> numbers_;
  bool numbersRead_ = false;
};

}  // namespace views
