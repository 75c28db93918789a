// The day stop-time rebuild for early firmware: the new day stop times are replaced by the
// sums of the stored hour stop times of each day (the hours stamped after the day's start up
// to and including its end). Runs inside the stage that stores "StopDay".
//
// Each new day is placed by its own "DateDay" record: it ends at that record's time. An
// erased record, or one out of order with a neighbour in the table (not later than the record
// before it, or not earlier than the record after it), places no day: which of two records
// out of order is wrong cannot be told. Two neighbours off each other's day grid place no
// hours.
// An hour's stop time is the module's "StopHour" record of the same NumberRecord as the
// device's "DateHour" record, never the one at the same position: a module added to the
// device later, or a table cleared, holds fewer hours than "DateHour".
//
// A day is summed only when its hours are stored without doubt: the one record stamped at its
// end closes a run of its 24 hours, an hour apart, each with a stop record; no other record
// is stamped on one of its hours; and the records just before the run that are not hours
// before the day are no more than the hours missing there. Any other day keeps the device's
// value, so a ring that overran between readings, an erased, repeated or extra record, a run
// of hours stamped far off or a day record stamped wrong changes only the days it stands in.
// A day that ends before the first real stamp of the stored hours gets 0, unless a record is
// stamped on one of its hours.
#include "plugins/readers/core/DayStopRebuild.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/register/DataModule.h"
#include "components/TableRecord.h"
#include "plugins/readers/core/ReaderForm.h"

namespace readers {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kHourSeconds = 3600;
constexpr size_t kHoursADay = 24;
constexpr uint32_t kErasedStamp = 0xFFFFFFFF;

// A "DateDay" or "DateHour" record.
struct Stamped {
  uint32_t number;  // NumberRecord
  uint32_t time;
};

std::vector<Stamped> ReadStamped(TVqCustomTable& table) {
  std::vector<Stamped> records;
  const int32_t count = table.GetRecordsCount();
  records.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t k = 0; k < count; ++k) {
    table.GoToRec(k);
    records.push_back({FieldU32(table, 0), FieldU32(table, 1)});
  }
  return records;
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

// Points `table` at `name` in `folder`, reads it with `read` and closes it again.
template <typename Read>
auto ReadTable(TVqCustomTable& table, const std::string& folder, const char* name, Read read) {
  table.SetPath(folder);
  table.SetTableName(name);
  table.SetActive(true);
  auto records = read(table);
  table.SetActive(false);
  return records;
}

// The stop time of each "DateHour" record, if the module has one. Where a number stands more
// than once the occurrences pair from the newest back: both tables end at the device's newest
// hour.
std::vector<std::optional<uint16_t>> PairStops(const std::vector<Stamped>& stamps,
                                               const HourStops& stops) {
  std::unordered_map<uint32_t, size_t> later;
  for (const Stamped& stamp : stamps) ++later[stamp.number];
  std::vector<std::optional<uint16_t>> paired(stamps.size());
  for (size_t k = 0; k < stamps.size(); ++k) {
    const size_t fromNewest = later[stamps[k].number]--;  // 1 for the newest of its number
    const auto it = stops.find(stamps[k].number);
    if (it != stops.end() && fromNewest <= it->second.size())
      paired[k] = it->second[it->second.size() - fromNewest];
  }
  return paired;
}

// The stored hours: "DateHour" in table order with the module's stop times.
class StoredHours {
 public:
  StoredHours(std::vector<Stamped> stamps, const HourStops& stops)
      : stamps_(std::move(stamps)), stops_(PairStops(stamps_, stops)) {
    for (size_t k = 0; k < stamps_.size(); ++k)
      if (stamps_[k].time != kErasedStamp) at_[stamps_[k].time].push_back(k);
  }

  // Where the stored hours begin: the first real stamp (not erased, not past `latest`,
  // followed by the next record an hour later). Without one, nothing is known of the start.
  std::optional<int64_t> Start(int64_t latest) const {
    for (size_t k = 0; k + 1 < stamps_.size(); ++k) {
      const int64_t time = stamps_[k].time;
      if (stamps_[k].time != kErasedStamp && time <= latest &&
          int64_t{stamps_[k + 1].time} == time + kHourSeconds)
        return time;
    }
    return std::nullopt;
  }

  // Whether a record is stamped on the hours of the day ending at `end`, on the hour grid or
  // off it.
  bool AnyInDay(int64_t end) const {
    const int64_t dayStart = end - kDaySeconds;
    const auto after = dayStart < 0 ? at_.begin() : at_.upper_bound(static_cast<uint32_t>(dayStart));
    return after != at_.end() && int64_t{after->first} <= end;
  }

  // The sum of the stop times of the day ending at `end` when its hours are stored without
  // doubt; none otherwise.
  std::optional<uint32_t> DaySum(int64_t end) const {
    const std::vector<size_t>* closing = RecordsAt(end);
    if (!closing || closing->size() != 1 || closing->front() + 1 < kHoursADay) return std::nullopt;
    const size_t last = closing->front(), first = last + 1 - kHoursADay;
    uint32_t sum = 0;
    for (size_t k = first; k <= last; ++k) {
      // Hour k of the run, the only record stamped with its hour, with a stop record.
      const int64_t hour = end - static_cast<int64_t>(last - k) * kHourSeconds;
      if (int64_t{stamps_[k].time} != hour || RecordsAt(hour)->size() != 1 || !stops_[k])
        return std::nullopt;
      sum += *stops_[k];
    }
    // Back from the run to the nearest hour before the day: the records passed on the way
    // (erased, off the hour grid, stamped later) stand in for hours missing there, else one
    // of them is an extra record of the day.
    size_t k = first, passed = 0;
    while (k > 0 && !HourBefore(stamps_[k - 1].time, end)) --k, ++passed;
    if (k == 0) return passed == 0 ? std::optional(sum) : std::nullopt;
    const int64_t missing = (end - kDaySeconds - stamps_[k - 1].time) / kHourSeconds;
    return static_cast<int64_t>(passed) <= missing ? std::optional(sum) : std::nullopt;
  }

 private:
  const std::vector<size_t>* RecordsAt(int64_t time) const {
    if (time < 0 || time >= kErasedStamp) return nullptr;
    const auto it = at_.find(static_cast<uint32_t>(time));
    return it == at_.end() ? nullptr : &it->second;
  }
  // A stamp on the hour grid of the day ending at `end`, at or before the day's start.
  static bool HourBefore(uint32_t time, int64_t end) {
    return time != kErasedStamp && time <= end - kDaySeconds && (end - time) % kHourSeconds == 0;
  }

  std::vector<Stamped> stamps_;
  std::vector<std::optional<uint16_t>> stops_;  // by position in stamps_
  std::map<uint32_t, std::vector<size_t>> at_;  // positions of each real stamp, in time order
};

}  // namespace

void RebuildDayStops(TVqCustomTable& dayTable, TVqCustomTable& hourTable,
                     const std::string& deviceFolder, const std::string& moduleFolder,
                     uint32_t firstNew, std::span<int32_t> values) {
  if (values.empty()) return;
  const std::vector<Stamped> days = ReadTable(dayTable, deviceFolder, "DateDay", ReadStamped);
  std::unordered_map<uint32_t, size_t> dayAt;  // the newest record of each number
  for (size_t p = 0; p < days.size(); ++p) dayAt[days[p].number] = p;

  // The record of each new day, and the latest time among them.
  std::vector<std::optional<size_t>> records(values.size());
  std::optional<int64_t> newestEnd;
  for (size_t i = 0; i < values.size(); ++i) {
    const auto it = dayAt.find(firstNew + static_cast<uint32_t>(i));
    if (it == dayAt.end()) continue;
    records[i] = it->second;
    if (days[it->second].time != kErasedStamp)
      newestEnd = std::max<int64_t>(newestEnd.value_or(0), days[it->second].time);
  }
  // Without a day record the device's values stay.
  if (!newestEnd) return;

  const HourStops stops = ReadTable(dayTable, moduleFolder, "StopHour", ReadHourStops);
  const StoredHours hours(ReadTable(hourTable, deviceFolder, "DateHour", ReadStamped), stops);
  const std::optional<int64_t> start = hours.Start(*newestEnd + kDaySeconds);

  for (size_t i = 0; i < values.size(); ++i) {
    if (!records[i]) continue;
    const size_t p = *records[i];
    const int64_t end = days[p].time;
    const bool first = p == 0, last = p + 1 == days.size();
    const auto inOrder = [&days](size_t q) { return days[q].time < days[q + 1].time; };
    const auto onDayGrid = [&days](size_t q) {
      return (int64_t{days[q + 1].time} - days[q].time) % kDaySeconds == 0;
    };
    // An erased record, or one out of order with a neighbour, places no day.
    if (days[p].time == kErasedStamp || (!first && !inOrder(p - 1)) || (!last && !inOrder(p)))
      continue;
    if (start && end < *start && !hours.AnyInDay(end)) {
      values[i] = 0;
      continue;
    }
    // A record off the day grid of a neighbour (an erased one aside) places no hours.
    if ((!first && !onDayGrid(p - 1)) ||
        (!last && days[p + 1].time != kErasedStamp && !onDayGrid(p)))
      continue;
    if (const std::optional<uint32_t> sum = hours.DaySum(end)) values[i] = static_cast<int32_t>(*sum);
  }
}

void TReaderForm::RebuildDayStops() {
  if (static_cast<uint16_t>(Module->Version) >= kDayStopRebuildBelowVersion || ReceivedCount <= 0)
    return;
  readers::RebuildDayStops(VqTableStopDayHour, VqTableStopDayHourDate, Module->DeviceFolder,
                           Module->ModuleFolder, LastNumber + 1,
                           std::span(ReceivedLong).first(static_cast<size_t>(ReceivedCount)));
}

}  // namespace readers
