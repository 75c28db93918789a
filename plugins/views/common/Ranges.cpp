/*
 * Works out default dates, turns typed dates into device seconds, and finds the first and last
 * record whose key lies between two such seconds. FindRecordRange takes BeginSec and LastSec from
 * the range it is given, so they must be set before the call; it writes only the record fields and
 * Empty. It moves the table's position and does not restore it.
 */
#include "plugins/views/common/Ranges.h"

#include "plugins/views/common/FieldRead.h"
#include "components/VqCustomTable.h"

namespace views {

namespace {

SDT FirstOfMonth(int month, int year) {
  SDT sdt;
  sdt.day = 1;
  sdt.month = static_cast<uint8_t>(month);
  sdt.year = static_cast<uint8_t>(year);
  return sdt;
}

// The first day of the month after (step +1) or before (step -1) month/year.
SDT NeighbourMonth(int month, int year, int step) {
  month += step;
  // December plus one gives January of the next year; January minus one gives December of the year
  // before.
  if (month > 12) {
    month = 1;
    ++year;
  } else if (month < 1) {
    month = 12;
    --year;
  }
  return FirstOfMonth(month, year);
}

// Day-month-year of the text at 00:00:00; no value unless the conversion holds a real date.
std::optional<SDT> ReadDate(const TDateTimeGk& converter, const std::string& text) {
  SDT sdt;
  if (!converter.StrDToDateTime(text, sdt)) return std::nullopt;
  return sdt;
}

}  // namespace

TDefaultRange DefaultRange(int32_t showDataArhive, const SDT& today) {
  const SDT day = FirstOfMonth(today.month, today.year);
  switch (showDataArhive) {
    case 0:
      return {FirstOfMonth(1, 0), FirstOfMonth(1, 99)};
    case 1:
      return {NeighbourMonth(today.month, today.year, -1), day};
    case 2:
      return {day, NeighbourMonth(today.month, today.year, +1)};
    default: {
      SDT d = today;
      d.hour = d.minute = d.second = 0;
      return {d, d};
    }
  }
}

std::optional<TTypedRange> ReadTypedRange(const TDateTimeGk& converter, const std::string& beginText,
                                          const std::string& lastText, bool openEnd) {
  const std::optional<SDT> begin = ReadDate(converter, beginText);
  if (!begin) return std::nullopt;
  TTypedRange range{};
  converter.DateTimeToSec(*begin, range.beginSec);
  // The open end is decided by the year alone, before the date is checked.
  SDT lastYear;
  converter.StrDToDateTime(lastText, lastYear);
  // The conversion's result is not looked at above, only the year it left. A text shorter than the
  // eight characters of dd.MM.yy is no open end and goes on to the full date check.
  if (openEnd && lastText.size() >= 8 && lastYear.year == 0) {
    range.lastSec = kNoStamp;
    return range;
  }
  const std::optional<SDT> last = ReadDate(converter, lastText);
  if (!last) return std::nullopt;
  converter.DateTimeToSec(*last, range.lastSec);
  return range;
}

void FindRecordRange(TVqCustomTable& table, int keyField, uint32_t keyOffset, TRangeRule rule,
                     TabRange& range) {
  // Set to the empty state first, so the early returns below leave nothing from an earlier search.
  range.FirstRecord = range.LastRecord = 0;
  range.Empty = true;
  // With Begin 1000, Last 2000 and keys 1000, 1500, 2000, BeginInclusive takes the first two
  // records and LastInclusive the last two.
  const bool beginInclusive = rule == TRangeRule::BeginInclusive;
  auto afterBegin = [&](uint32_t key) { return beginInclusive ? key >= range.BeginSec : key > range.BeginSec; };
  auto pastLast = [&](uint32_t key) { return beginInclusive ? key >= range.LastSec : key > range.LastSec; };

  // The writer holds no lock while the viewer's shared one lasts: the count stays put.
  const int32_t count = table.GetActive() ? table.GetRecordsCount() : 0;
  int32_t first = -1;
  for (int32_t i = 0; i < count; ++i) {
    table.GoToRec(i);
    const uint32_t stamp = ReadStamp(table, keyField);
    if (stamp == kNoStamp) continue;
    if (afterBegin(stamp - keyOffset)) {
      first = i;
      break;
    }
  }
  if (first < 0) return;
  int32_t last = -1;
  // Starts at the first record itself, since its key may already lie past the end; last then stays
  // -1 and the range stays empty.
  for (int32_t j = first; j < count; ++j) {
    table.GoToRec(j);
    const uint32_t stamp = ReadStamp(table, keyField);
    if (stamp == kNoStamp) continue;
    // The scan ends here for good, so a later record with a smaller key is not taken in.
    if (pastLast(stamp - keyOffset)) break;
    last = j;
  }
  if (last < 0) return;
  range.FirstRecord = static_cast<uint32_t>(first);
  range.LastRecord = static_cast<uint32_t>(last);
  range.Empty = false;
}

}  // namespace views
