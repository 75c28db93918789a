#pragma once
// What the early-firmware day stop-time rebuild stores, computed straight from the rule by
// scanning the tables as they stand when it runs. Each new day is placed by its own "DateDay"
// record, ending at its stamp E. It keeps the device's value when that record is erased or out
// of order with a neighbour in the table (not later than the record before it, or not earlier
// than the record after it). It is 0 when it ends before the first real stamp of "DateHour"
// and no record of "DateHour" is stamped after E - 24 h up to E. Otherwise it is the sum of
// its 24 hour stop times when all of these hold, and the device's value when one fails:
//  1. its record is a whole number of days after the record before it and before the record
//     after it (an erased record after it aside);
//  2. exactly one "DateHour" record is stamped E, closing a run of 24 records stamped
//     E - 23 h .. E an hour apart, each with a "StopHour" record of its number;
//  3. no other record is stamped on the day's hour grid after E - 24 h up to E;
//  4. back from the run to the nearest record on that grid at or before E - 24 h, the records
//     passed are no more than the hours missing there (none when the table begins first).
// Slow and literal on purpose: it is the measure the reader's rebuild is compared with.
//
// Threads: any. Pure functions of their arguments.

#include <cstdint>
#include <optional>
#include <vector>

namespace dayoracle {

// A table record: NumberRecord and its value (a device time, or a stop time).
struct Record {
  uint32_t number;
  uint32_t value;
};

struct Tables {
  std::vector<Record> dateDay;   // device folder
  std::vector<Record> dateHour;  // device folder
  std::vector<Record> stopHour;  // module folder
};

enum class Kind { Zero, Device, Sum };
struct DayStop {
  Kind kind;
  uint32_t value;
};

// The stop times stored for the new day records numbered firstNew, firstNew + 1, ..., whose
// device values are `device`. A NumberRecord stands once in each table.
std::vector<DayStop> Rebuilt(const Tables& tables, uint32_t firstNew,
                             const std::vector<uint32_t>& device);

// The first real stamp of "DateHour" for the new days numbered firstNew .. firstNew + count - 1:
// not erased, not later than a day past the newest new day's end, and the next record stamped
// an hour later (none when no stamp is real).
std::optional<int64_t> FirstRealStamp(const Tables& tables, uint32_t firstNew, size_t count);

}  // namespace dayoracle
