#pragma once
// Date ranges of the viewer tabs: the default range of a showing, the range typed into a tab's
// two date edits, and the records of a value table that fall into a range.
//
// Keys are unsigned device seconds. A record stamped 0xFFFFFFFF is never in a range and never
// ends a scan; a range before, after or between the records holds no record.
//
// Pure functions over their arguments (the table is read, not changed); window thread, since
// the tables and converter they are handed belong to the viewer window.

#include <cstdint>
#include <optional>
#include <string>

#include "components/DateTimeGk.h"
#include "plugins/views/common/ViewerProfile.h"

class TVqCustomTable;

namespace views {

inline constexpr uint32_t kNoStamp = 0xFFFFFFFF;

// The date range of one tab; FirstRecord..LastRecord (Current, Hour and Day only) are the
// records inside it, none when Empty.
struct TabRange {
  uint32_t BeginSec = 0;
  uint32_t LastSec = 0;
  uint32_t FirstRecord = 0;
  uint32_t LastRecord = 0;
  bool Empty = true;
};

// The default Begin and Last dates (at 00:00:00) for the module's ShowDataArhive on `today`:
// 0 the whole archive 01.01.00-01.01.99, 1 the previous month, 2 the current month, any other
// value today-today.
struct TDefaultRange {
  SDT begin;
  SDT last;
};
TDefaultRange DefaultRange(int32_t showDataArhive, const SDT& today);

// Begin and Last seconds from the texts of a tab's two edits ("dd.MM.yy"), at 00:00:00. With
// `openEnd`, a Last of year 00 is 0xFFFFFFFF (no upper end), whatever its day and month. No
// value when either text is not a calendar date.
struct TTypedRange {
  uint32_t beginSec;
  uint32_t lastSec;
};
std::optional<TTypedRange> ReadTypedRange(const TDateTimeGk& converter, const std::string& beginText,
                                          const std::string& lastText, bool openEnd);

// The records of an open table whose key lies in the range: key = field `keyField` (unsigned
// 32-bit) minus `keyOffset` modulo 2^32. BeginInclusive keeps Begin <= key < Last and ends at the
// first key >= Last; LastInclusive keeps Begin < key <= Last and ends at the first key > Last.
// Records stamped 0xFFFFFFFF are passed over. Fills FirstRecord, LastRecord and Empty of `range`.
void FindRecordRange(TVqCustomTable& table, int keyField, uint32_t keyOffset, TRangeRule rule,
                     TabRange& range);

}  // namespace views
