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

bool Erased(const Record& r) { return r.value == kErased; }

// Stamped after E - 24 h up to E.
bool OnTheDaysHours(const Record& r, int64_t end) {
  const int64_t stamp = r.value;
  return !Erased(r) && stamp > end - kDay && stamp <= end;
}

// A whole number of hours from E.
bool OnTheHourGrid(const Record& r, int64_t end) {
  return !Erased(r) && (end - int64_t{r.value}) % kHour == 0;
}

// A whole number of days from `from` to `to`, `to` the later.
bool WholeDaysLater(int64_t from, int64_t to) { return to > from && (to - from) % kDay == 0; }

// The day record at `p` is erased, or not later than the one before it, or not earlier than
// the one after it.
bool KeepsTheDevicesValue(const std::vector<Record>& days, size_t p) {
  const int64_t end = days[p].value;
  if (Erased(days[p])) return true;
  if (p > 0 && end <= int64_t{days[p - 1].value}) return true;
  if (p + 1 < days.size() && end >= int64_t{days[p + 1].value}) return true;
  return false;
}

// No "DateHour" record is stamped on the hours of the day ending at `end`.
bool NothingStampedOnItsHours(const Tables& t, int64_t end) {
  return std::none_of(t.dateHour.begin(), t.dateHour.end(),
                      [end](const Record& r) { return OnTheDaysHours(r, end); });
}

// 1. A whole number of days after the day record before it (unless the table's first) and
//    before the day record after it (unless the table's last, or that record is erased).
bool OnTheDayGridOfItsNeighbours(const std::vector<Record>& days, size_t p) {
  const int64_t end = days[p].value;
  if (p > 0 && !WholeDaysLater(days[p - 1].value, end)) return false;
  if (p + 1 < days.size() && !Erased(days[p + 1]) && !WholeDaysLater(end, days[p + 1].value))
    return false;
  return true;
}

// 2. The position of the one "DateHour" record stamped E when it closes a run of 24 records
//    stamped E - 23 h .. E an hour apart, each with this module's stop record.
std::optional<size_t> RunClosedAt(const Tables& t, int64_t end) {
  const std::vector<Record>& hours = t.dateHour;
  std::vector<size_t> stampedEnd;
  for (size_t k = 0; k < hours.size(); ++k)
    if (!Erased(hours[k]) && int64_t{hours[k].value} == end) stampedEnd.push_back(k);
  if (stampedEnd.size() != 1 || stampedEnd[0] < 23) return std::nullopt;
  const size_t last = stampedEnd[0];
  for (size_t back = 0; back < 24; ++back) {
    const Record& r = hours[last - back];
    if (Erased(r) || int64_t{r.value} != end - int64_t(back) * kHour) return std::nullopt;
    if (!Find(t.stopHour, r.number)) return std::nullopt;
  }
  return last;
}

// 3. No record outside the run stamped on the day's hours, a whole number of hours from E.
bool NoOtherRecordOnItsHours(const Tables& t, int64_t end, size_t last) {
  for (size_t k = 0; k < t.dateHour.size(); ++k) {
    const bool inTheRun = k + 23 >= last && k <= last;
    if (!inTheRun && OnTheDaysHours(t.dateHour[k], end) && OnTheHourGrid(t.dateHour[k], end))
      return false;
  }
  return true;
}

// 4. Counting back from the run's first record to the nearest record on the hour grid at or
//    before the day's start: the records passed are no more than the hours missing there.
//    Where the table begins before such a record, none may be passed.
bool NoExtraRecordBeforeTheRun(const Tables& t, int64_t end, size_t last) {
  const int64_t start = end - kDay;
  int64_t passed = 0;
  for (size_t k = last - 23; k-- > 0; ++passed) {
    const Record& r = t.dateHour[k];
    if (OnTheHourGrid(r, end) && int64_t{r.value} <= start)
      return passed <= (start - int64_t{r.value}) / kHour;
  }
  return passed == 0;
}

uint32_t SumOfStops(const Tables& t, size_t last) {
  uint32_t sum = 0;
  for (size_t k = last - 23; k <= last; ++k)
    sum += static_cast<uint16_t>(t.stopHour[*Find(t.stopHour, t.dateHour[k].number)].value);
  return sum;
}

}  // namespace

std::optional<int64_t> FirstRealStamp(const Tables& t, uint32_t firstNew, size_t count) {
  // The newest new day's end: the latest stamp among the new day records not erased.
  std::optional<int64_t> newest;
  for (size_t i = 0; i < count; ++i) {
    const std::optional<size_t> p = Find(t.dateDay, firstNew + static_cast<uint32_t>(i));
    if (p && !Erased(t.dateDay[*p]))
      newest = std::max<int64_t>(newest.value_or(0), t.dateDay[*p].value);
  }
  if (!newest) return std::nullopt;
  const std::vector<Record>& hours = t.dateHour;
  for (size_t k = 0; k + 1 < hours.size(); ++k) {
    const int64_t stamp = hours[k].value;
    const bool nextAnHourLater = int64_t{hours[k + 1].value} == stamp + kHour;
    if (!Erased(hours[k]) && stamp <= *newest + kDay && nextAnHourLater) return stamp;
  }
  return std::nullopt;
}

std::vector<DayStop> Rebuilt(const Tables& t, uint32_t firstNew,
                             const std::vector<uint32_t>& device) {
  const std::optional<int64_t> firstReal = FirstRealStamp(t, firstNew, device.size());
  std::vector<DayStop> out;
  for (size_t i = 0; i < device.size(); ++i) {
    const DayStop kept{Kind::Device, device[i]};
    const std::optional<size_t> p = Find(t.dateDay, firstNew + static_cast<uint32_t>(i));
    if (!p || KeepsTheDevicesValue(t.dateDay, *p)) {
      out.push_back(kept);
      continue;
    }
    const int64_t end = t.dateDay[*p].value;
    if (firstReal && end < *firstReal && NothingStampedOnItsHours(t, end)) {
      out.push_back({Kind::Zero, 0});
      continue;
    }
    if (!OnTheDayGridOfItsNeighbours(t.dateDay, *p)) {
      out.push_back(kept);
      continue;
    }
    const std::optional<size_t> last = RunClosedAt(t, end);
    if (last && NoOtherRecordOnItsHours(t, end, *last) && NoExtraRecordBeforeTheRun(t, end, *last))
      out.push_back({Kind::Sum, SumOfStops(t, *last)});
    else
      out.push_back(kept);
  }
  return out;
}

}  // namespace dayoracle
