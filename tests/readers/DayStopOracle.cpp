#include "tests/readers/DayStopOracle.h"

#include <algorithm>
#include <cstddef>

namespace dayoracle {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr uint32_t kErased = 0xFFFFFFFF;

// The position of the record numbered `number`, if the table holds one.
std::optional<size_t> Find(const std::vector<Record>& table, uint32_t number) {
  for (size_t k = table.size(); k-- > 0;)
    if (table[k].number == number) return k;
  return std::nullopt;
}

// The latest stamp among the new day records that are not erased.
std::optional<int64_t> NewestEnd(const Tables& t, uint32_t firstNew, size_t count) {
  std::optional<int64_t> newest;
  for (size_t i = 0; i < count; ++i) {
    const std::optional<size_t> p = Find(t.dateDay, firstNew + static_cast<uint32_t>(i));
    if (p && t.dateDay[*p].value != kErased)
      newest = std::max<int64_t>(newest.value_or(0), t.dateDay[*p].value);
  }
  return newest;
}

// A real stamp: not erased, not later than `latest`, and the next record follows it an hour
// later.
bool Real(const std::vector<Record>& hours, size_t k, int64_t latest) {
  const int64_t stamp = hours[k].value;
  return hours[k].value != kErased && stamp <= latest && k + 1 < hours.size() &&
         int64_t{hours[k + 1].value} == stamp + kHour;
}

// On the hour grid of the day that ends at `end`.
bool OnHourGrid(uint32_t stamp, int64_t end) {
  return stamp != kErased && (end - int64_t{stamp}) % kHour == 0;
}

// Conditions 2 to 4 for the day that ends at `end`; the sum of its stop times when they hold.
std::optional<uint32_t> WholeDay(const Tables& t, int64_t end) {
  const std::vector<Record>& hours = t.dateHour;
  // 2. Exactly one record stamped with the end, closing a run of 24 records stamped
  //    end - 23 h .. end an hour apart, each with this module's stop record.
  std::vector<size_t> atEnd;
  for (size_t k = 0; k < hours.size(); ++k)
    if (hours[k].value != kErased && int64_t{hours[k].value} == end) atEnd.push_back(k);
  if (atEnd.size() != 1 || atEnd[0] < 23) return std::nullopt;
  const size_t last = atEnd[0], first = last - 23;
  uint32_t sum = 0;
  for (size_t k = first; k <= last; ++k) {
    if (int64_t{hours[k].value} != end - int64_t(last - k) * kHour) return std::nullopt;
    const std::optional<size_t> stop = Find(t.stopHour, hours[k].number);
    if (!stop) return std::nullopt;
    sum += static_cast<uint16_t>(t.stopHour[*stop].value);
  }
  // 3. No other record stamped on the day's hours.
  for (size_t k = 0; k < hours.size(); ++k) {
    if (k >= first && k <= last) continue;
    const int64_t stamp = hours[k].value;
    if (OnHourGrid(hours[k].value, end) && stamp > end - kDay && stamp <= end) return std::nullopt;
  }
  // 4. Back from the run's first record to the nearest record on the hour grid at or before
  //    the day's start: the records passed are no more than the hours missing there.
  size_t passed = 0;
  for (size_t k = first; k-- > 0;) {
    const int64_t stamp = hours[k].value;
    if (OnHourGrid(hours[k].value, end) && stamp <= end - kDay) {
      const int64_t missing = (end - kDay - stamp) / kHour;
      if (static_cast<int64_t>(passed) > missing) return std::nullopt;
      return sum;
    }
    ++passed;
  }
  // The table begins before such a record: how many hours are missing is not known.
  if (passed > 0) return std::nullopt;
  return sum;
}

}  // namespace

std::optional<int64_t> HoursStart(const Tables& t, uint32_t firstNew, size_t count) {
  const std::optional<int64_t> newest = NewestEnd(t, firstNew, count);
  if (!newest) return std::nullopt;
  for (size_t k = 0; k < t.dateHour.size(); ++k)
    if (Real(t.dateHour, k, *newest + kDay))
      return int64_t{t.dateHour[k].value} - static_cast<int64_t>(k) * kHour;
  return std::nullopt;
}

std::vector<DayStop> Rebuilt(const Tables& t, uint32_t firstNew,
                             const std::vector<uint32_t>& device) {
  const std::optional<int64_t> start = HoursStart(t, firstNew, device.size());
  std::vector<DayStop> out;
  for (size_t i = 0; i < device.size(); ++i) {
    const DayStop kept{Kind::Device, device[i]};
    const std::optional<size_t> p = Find(t.dateDay, firstNew + static_cast<uint32_t>(i));
    // Placed by its own record: not erased, later than the record before it.
    if (!p || t.dateDay[*p].value == kErased ||
        (*p > 0 && t.dateDay[*p].value <= t.dateDay[*p - 1].value)) {
      out.push_back(kept);
      continue;
    }
    const int64_t end = t.dateDay[*p].value;
    if (start && end < *start) {
      out.push_back({Kind::Zero, 0});
      continue;
    }
    // 1. The table's first record, or a whole number of days after the record before it.
    if (*p > 0 && (end - int64_t{t.dateDay[*p - 1].value}) % kDay != 0) {
      out.push_back(kept);
      continue;
    }
    const std::optional<uint32_t> sum = WholeDay(t, end);
    out.push_back(sum ? DayStop{Kind::Sum, *sum} : kept);
  }
  return out;
}

}  // namespace dayoracle
