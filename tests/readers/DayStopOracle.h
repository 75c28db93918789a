#pragma once
// What the early-firmware day stop-time rebuild stores, computed straight from the rule by
// scanning the tables as they stand when it runs: each new day placed by its own "DateDay"
// record; 0 for a placed day that ends before the stored hours begin; the sum of its 24 hour
// stop times when its hours are stored without doubt; the device's value otherwise. Slow and
// literal on purpose: it is the measure the reader's rebuild is compared with.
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

// Where the stored hours begin for the new days numbered firstNew .. firstNew + count - 1
// (none when no stamp is real).
std::optional<int64_t> HoursStart(const Tables& tables, uint32_t firstNew, size_t count);

}  // namespace dayoracle
