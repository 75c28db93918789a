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
// days it jumps over keep the device's values.
#include <cstddef>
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
std::unordered_map<uint32_t, size_t> CountNumbers(TVqCustomTable& table) {
  std::unordered_map<uint32_t, size_t> counts;
  const int32_t count = table.GetRecordsCount();
  for (int32_t k = 0; k < count; ++k) {
    table.GoToRec(k);
    ++counts[FieldU32(table, 0)];
  }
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
  const int32_t hours = VqTableStopDayHourDate.GetRecordsCount();
  // Where a number stands more than once the occurrences pair from the newest back: both
  // tables end at the device's newest hour.
  std::unordered_map<uint32_t, size_t> later = CountNumbers(VqTableStopDayHourDate);
  int32_t dayIndex = 0;
  if (hours > 0) {
    // Days that end before the first stored hour have no stop time.
    VqTableStopDayHourDate.GoToRec(0);
    const uint32_t firstHour = FieldU32(VqTableStopDayHourDate, 1);
    while (dayIndex < ReceivedCount && dayStart + kDaySeconds < firstHour) {
      ReceivedLong[static_cast<size_t>(dayIndex++)] = 0;
      dayStart += kDaySeconds;
    }
  }
  uint32_t daySum = 0;
  uint32_t lastTime = dayStart;  // the time of the day's latest hour so far, its start at first
  bool dayWhole = true;          // the day's hours so far follow each other with stop records
  for (int32_t k = 0; k < hours && dayIndex < ReceivedCount; ++k) {
    VqTableStopDayHourDate.GoToRec(k);
    const uint32_t number = FieldU32(VqTableStopDayHourDate, 0);
    const uint32_t time = FieldU32(VqTableStopDayHourDate, 1);
    const size_t fromNewest = later[number]--;  // 1 for the newest record of this number
    if (time <= dayStart) continue;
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
  VqTableStopDayHourDate.SetActive(false);
}

}  // namespace readers
