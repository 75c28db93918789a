// The day stop-time rebuild for early firmware: the new day stop times are replaced by the
// sums of the stored hour stop times of each day (the hours stamped after the day's start up
// to and including its end). Runs inside the stage that stores "StopDay".
//
// An hour's stop time is the module's "StopHour" record of the same NumberRecord as the
// device's "DateHour" record, never the one at the same position: a module added to the device
// later, or a table cleared, holds fewer hours than "DateHour". A day is summed only when
// "DateHour" holds every hour of it, an hour apart from its start to its end, each with a stop
// record of this module; any other day keeps the device's value, and a day that ends before
// the first stored hour gets 0. The device's hour ring may overrun between two readings, so
// "DateHour" can jump past whole days: such an hour counts into the day it falls in, and the
// days it jumps over keep the device's values. An hour record stamped wrong (erased, off the
// hours of the days, or out of the order of the records around it) belongs to no day: the day
// it stands in is not whole, and it neither sets where the stored hours begin nor stops the
// days after it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/register/DataModule.h"
#include "components/TableRecord.h"
#include "plugins/readers/core/ReaderForm.h"

namespace readers {
namespace {

constexpr uint16_t kRebuildBelowVersion = 120;
constexpr uint32_t kDaySeconds = 86400;
constexpr uint32_t kHourSeconds = 3600;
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

// Which hour records are in their place: stamped, on the hour grid of the days starting at
// `dayStart`, and in the longest run of records whose stamps grow from the oldest to the newest
// (a gap of a ring overrun keeps them growing; a stray stamp far ahead or behind its
// neighbours does not).
std::vector<bool> PlacedHours(const std::vector<HourStamp>& stamps, uint32_t dayStart) {
  std::vector<size_t> candidates;
  for (size_t k = 0; k < stamps.size(); ++k) {
    const int64_t offset = int64_t{stamps[k].time} - int64_t{dayStart};
    if (stamps[k].time != kErasedStamp && offset % kHourSeconds == 0) candidates.push_back(k);
  }
  // Longest strictly growing subsequence: ends[n] is the candidate that ends the best run of
  // n + 1 records so far, before[c] the record before candidate c in its run.
  std::vector<size_t> ends;
  std::vector<size_t> before(stamps.size(), SIZE_MAX);
  for (const size_t k : candidates) {
    const auto place = std::lower_bound(ends.begin(), ends.end(), stamps[k].time,
                                        [&stamps](size_t e, uint32_t t) { return stamps[e].time < t; });
    if (place != ends.begin()) before[k] = *(place - 1);
    if (place == ends.end())
      ends.push_back(k);
    else
      *place = k;
  }
  std::vector<bool> placed(stamps.size(), false);
  for (size_t k = ends.empty() ? SIZE_MAX : ends.back(); k != SIZE_MAX; k = before[k]) placed[k] = true;
  return placed;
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

// How often each NumberRecord stands in a "DateHour" table.
std::unordered_map<uint32_t, size_t> CountNumbers(const std::vector<HourStamp>& stamps) {
  std::unordered_map<uint32_t, size_t> counts;
  for (const HourStamp& stamp : stamps) ++counts[stamp.number];
  return counts;
}

}  // namespace

void TReaderForm::RebuildDayStops() {
  if (static_cast<uint16_t>(Module->Version) >= kRebuildBelowVersion || ReceivedCount <= 0) return;
  const uint32_t firstNew = LastNumber + 1;

  // The day that the first new record closes starts one day before its time.
  VqTableStopDayHour.SetPath(Module->DeviceFolder);
  VqTableStopDayHour.SetTableName("DateDay");
  VqTableStopDayHour.SetActive(true);
  bool found = false;
  uint32_t dayStart = 0;
  for (int32_t i = VqTableStopDayHour.GetRecordsCount() - 1; i >= 0; --i) {
    VqTableStopDayHour.GoToRec(i);
    if (FieldU32(VqTableStopDayHour, 0) == firstNew) {
      dayStart = FieldU32(VqTableStopDayHour, 1) - kDaySeconds;
      found = true;
      break;
    }
  }
  VqTableStopDayHour.SetActive(false);
  // Without its day record the device's values stay.
  if (!found) return;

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
  const std::vector<bool> placed = PlacedHours(stamps, dayStart);
  // Where a number stands more than once the occurrences pair from the newest back: both
  // tables end at the device's newest hour.
  std::unordered_map<uint32_t, size_t> later = CountNumbers(stamps);
  int32_t dayIndex = 0;
  const auto first = std::find(placed.begin(), placed.end(), true);
  if (first != placed.end()) {
    // Days that end before the first stored hour have no stop time.
    const uint32_t firstHour = stamps[static_cast<size_t>(first - placed.begin())].time;
    while (dayIndex < ReceivedCount && dayStart + kDaySeconds < firstHour) {
      ReceivedLong[static_cast<size_t>(dayIndex++)] = 0;
      dayStart += kDaySeconds;
    }
  }
  uint32_t daySum = 0;
  uint32_t lastTime = dayStart;  // the time of the day's latest hour so far, its start at first
  bool dayWhole = true;          // the day's hours so far follow each other with stop records
  for (size_t k = 0; k < stamps.size() && dayIndex < ReceivedCount; ++k) {
    const uint32_t number = stamps[k].number;
    const uint32_t time = stamps[k].time;
    const size_t fromNewest = later[number]--;  // 1 for the newest record of this number
    // A record out of place leaves a hole in its day's hours.
    if (!placed[k] || time <= dayStart) continue;
    if (time > dayStart + kDaySeconds) {
      // No hour is stored between the open day's end and this one (the ring overran between
      // readings): the open day and the days up to the one this hour falls in keep the
      // device's values.
      const uint32_t skipped = (time - dayStart - 1) / kDaySeconds;
      dayIndex += static_cast<int32_t>(skipped);
      if (dayIndex >= ReceivedCount) break;
      dayStart += skipped * kDaySeconds;
      daySum = 0;
      lastTime = dayStart;
      dayWhole = true;
    }
    const auto it = stops.find(number);
    if (time == lastTime + kHourSeconds && it != stops.end() && fromNewest <= it->second.size())
      daySum += it->second[it->second.size() - fromNewest];
    else
      dayWhole = false;
    lastTime = time;
    if (time == dayStart + kDaySeconds) {
      if (dayWhole) ReceivedLong[static_cast<size_t>(dayIndex)] = static_cast<int32_t>(daySum);
      ++dayIndex;
      daySum = 0;
      dayWhole = true;
      dayStart += kDaySeconds;
      lastTime = dayStart;
    }
  }
}

}  // namespace readers
