#pragma once
// The numbering runs of an archive table. A meter numbers its records from 1 again after its
// archives are cleared, so a table holds runs of growing NumberRecord; a run ends where the number
// does not grow. Runs are counted from the table's newest end (0 = the newest run): tables end at
// the same newest record while a module added later has shorter tables, so the same count names
// the same numbering in each table. An erased record (NumberRecord 0xFFFFFFFF, all bytes 0xFF)
// belongs to no run and ends none.
//
// The table's numbers are read at the first question and kept; the table is left on the record
// it stood on. Window thread only (the table's); the table must stay open while this object lives.

#include <cstdint>
#include <utility>
#include <vector>

class TVqCustomTable;

namespace views {

class TNumberingRuns {
 public:
  // `table` may be null (no table: no runs).
  explicit TNumberingRuns(TVqCustomTable* table);

  int32_t Count() const { return count_; }

  // The run of the record at `index`, counted from the newest end; -1 for an erased record or an
  // index outside the table.
  int32_t RunOf(int64_t index);
  // The index of the record numbered `numberRecord` in run `run`; -1 when the table lacks that
  // run or the run lacks that number.
  int32_t Find(int32_t run, int32_t numberRecord);

 private:
  void Read();

  TVqCustomTable* table_;
  int32_t count_;
  bool read_ = false;
  std::vector<int32_t> runs_;  // per record
  // ((run, NumberRecord), index) of every record of a run, sorted.
  std::vector<std::pair<std::pair<int32_t, int32_t>, int32_t>> records_;
};

}  // namespace views
