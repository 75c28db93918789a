// The day stop-time rebuild for early firmware: the new day stop times are replaced by the
// sums of the stored hour stop times of each day (the hours stamped after the day's start up
// to and including its end). Runs inside the stage that stores "StopDay".
//
// An hour's stop time is the module's "StopHour" record of the same NumberRecord as the
// device's "DateHour" record, never the one at the same position: a module added to the device
// later, or a table cleared, holds fewer hours than "DateHour". Each day is decided by its own
// hours: it is summed only when the "DateHour" record stamped at its end and the 23 records
// just before it carry its 24 hour stamps, an hour apart, each with a stop record of this
// module. Any other day keeps the device's value, so a ring that overran between readings, an
// erased record, an extra or duplicated one, or a run of hours stamped far off changes only
// the days it stands in. A day that ends before the first stored hour gets 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/register/DataModule.h"
#include "components/TableRecord.h"
#include "plugins/readers/core/ReaderForm.h"

namespace readers {
namespace {

constexpr uint16_t kRebuildBelowVersion = 120;
constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kHourSeconds = 3600;
constexpr int64_t kHoursADay = 24;
constexpr uint32_t kErasedStamp = 0xFFFFFFFF;

struct HourStamp {
  uint32_t number;  // NumberRecord
  uint32_t time;
};

std::vector<HourStamp> ReadHourStamps(TVqCustomTable& table) {
  std::vector<HourStamp> stamps;
  const int32_t count = table.GetRecordsCount();
  stamps.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t k = 0; k < count; ++k) {
    table.GoToRec(k);
    stamps.push_back({FieldU32(table, 0), FieldU32(table, 1)});
  }
  return stamps;
}

// The stop times of a "StopHour" table by NumberRecord, oldest first under each number (a
// number stands more than once where the device numbered its records from 1 again).
using HourStops = std::unordered_map<uint32_t, std::vector<uint16_t>>;

HourStops ReadHourStops(TVqCustomTable& table) {
  HourStops stops;
  const int32_t count = table.GetRecordsCount();
  for (int32_t k = 0; k < count; ++k) {
    table.GoToRec(k);
    stops[FieldU32(table, 0)].push_back(static_cast<uint16_t>(FieldU32(table, 1)));
  }
  return stops;
}

// The stop time of each "DateHour" record, if the module has one. Where a number stands more
// than once the occurrences pair from the newest back: both tables end at the device's newest
// hour.
std::vector<std::optional<uint16_t>> PairStops(const std::vector<HourStamp>& stamps,
                                               const HourStops& stops) {
  std::unordered_map<uint32_t, size_t> later;
  for (const HourStamp& stamp : stamps) ++later[stamp.number];
  std::vector<std::optional<uint16_t>> paired(stamps.size());
  for (size_t k = 0; k < stamps.size(); ++k) {
    const size_t fromNewest = later[stamps[k].number]--;  // 1 for the newest of its number
    const auto it = stops.find(stamps[k].number);
    if (it != stops.end() && fromNewest <= it->second.size())
      paired[k] = it->second[it->second.size() - fromNewest];
  }
  return paired;
}

// Where the stored hours begin: the first real stamp (not erased, not past `latest`, followed
// by the next record an hour later), less an hour for each record before it. Without one,
// nothing is known of the start.
std::optional<int64_t> FirstStoredHour(const std::vector<HourStamp>& stamps, int64_t latest) {
  for (size_t k = 0; k + 1 < stamps.size(); ++k) {
    const int64_t time = stamps[k].time;
    if (stamps[k].time != kErasedStamp && time <= latest && int64_t{stamps[k + 1].time} == time + kHourSeconds)
      return time - static_cast<int64_t>(k) * kHourSeconds;
  }
  return std::nullopt;
}

// The sum of the stop times of the day ending at `end` when exactly one record stamped `end`
// closes a run of its 24 hours with stop records; none otherwise.
std::optional<uint32_t> DaySum(int64_t end, const std::vector<size_t>& closing,
                               const std::vector<HourStamp>& stamps,
                               const std::vector<std::optional<uint16_t>>& paired) {
  std::optional<uint32_t> found;
  for (const size_t last : closing) {
    if (last + 1 < static_cast<size_t>(kHoursADay)) continue;
    uint32_t sum = 0;
    bool whole = true;
    for (int64_t j = 0; j < kHoursADay && whole; ++j) {
      const size_t k = last - static_cast<size_t>(j);
      whole = int64_t{stamps[k].time} == end - j * kHourSeconds && paired[k].has_value();
      if (whole) sum += *paired[k];
    }
    if (!whole) continue;
    if (found) return std::nullopt;  // the day is stored twice: which one holds is unknown
    found = sum;
  }
  return found;
}

}  // namespace

void TReaderForm::RebuildDayStops() {
  if (static_cast<uint16_t>(Module->Version) >= kRebuildBelowVersion || ReceivedCount <= 0) return;
  const uint32_t firstNew = LastNumber + 1;

  // The day that the first new record closes starts one day before its time.
  VqTableStopDayHour.SetPath(Module->DeviceFolder);
  VqTableStopDayHour.SetTableName("DateDay");
  VqTableStopDayHour.SetActive(true);
  std::optional<int64_t> firstDayStart;
  for (int32_t i = VqTableStopDayHour.GetRecordsCount() - 1; i >= 0; --i) {
    VqTableStopDayHour.GoToRec(i);
    if (FieldU32(VqTableStopDayHour, 0) == firstNew) {
      firstDayStart = int64_t{FieldU32(VqTableStopDayHour, 1)} - kDaySeconds;
      break;
    }
  }
  VqTableStopDayHour.SetActive(false);
  // Without its day record the device's values stay.
  if (!firstDayStart) return;

  VqTableStopDayHour.SetPath(Module->ModuleFolder);
  VqTableStopDayHour.SetTableName("StopHour");
  VqTableStopDayHour.SetActive(true);
  const HourStops stops = ReadHourStops(VqTableStopDayHour);
  VqTableStopDayHour.SetActive(false);

  VqTableStopDayHourDate.SetPath(Module->DeviceFolder);
  VqTableStopDayHourDate.SetTableName("DateHour");
  VqTableStopDayHourDate.SetActive(true);
  const std::vector<HourStamp> stamps = ReadHourStamps(VqTableStopDayHourDate);
  VqTableStopDayHourDate.SetActive(false);

  const std::vector<std::optional<uint16_t>> paired = PairStops(stamps, stops);
  std::unordered_map<uint32_t, std::vector<size_t>> recordsAt;
  for (size_t k = 0; k < stamps.size(); ++k)
    if (stamps[k].time != kErasedStamp) recordsAt[stamps[k].time].push_back(k);
  const int64_t newestEnd = *firstDayStart + ReceivedCount * kDaySeconds;
  const std::optional<int64_t> firstHour = FirstStoredHour(stamps, newestEnd + kDaySeconds);

  for (int32_t i = 0; i < ReceivedCount; ++i) {
    const int64_t end = *firstDayStart + (i + 1) * kDaySeconds;
    // A day that ends before the first stored hour has no stop time.
    if (firstHour && end < *firstHour) {
      ReceivedLong[static_cast<size_t>(i)] = 0;
      continue;
    }
    if (end < 0 || end >= kErasedStamp) continue;
    const auto closing = recordsAt.find(static_cast<uint32_t>(end));
    if (closing == recordsAt.end()) continue;
    if (const std::optional<uint32_t> sum = DaySum(end, closing->second, stamps, paired))
      ReceivedLong[static_cast<size_t>(i)] = static_cast<int32_t>(*sum);
  }
}

}  // namespace readers
