// The early-firmware day stop-time rebuild against the rule's literal oracle on generated
// archives: erased, repeated and extra hour records, clocks set back or forward, stamps off
// the hour grid, runs stamped far off (alone or with the day records ending in them), day
// records stamped wrong by hours or days or out of order, clocks set back whole days where the
// ring overran, rings that overran between readings, readings at a day boundary and archives
// under a day. Most rounds drive the rebuild over real table files; a few drive whole
// readings through the simulated meter, in several steps and at once.
//
// The seed is printed; NETR_REBUILD_SEED sets it, NETR_REBUILD_ROUNDS the number of table
// rounds and NETR_REBUILD_READER_ROUNDS the number of whole-reading rounds. Table round r runs
// with seed + r (reading round r with seed + 1000000 + r), so a failing round replays alone
// with the seed its message gives, less 1000000 for a reading round, and one round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/readers/DayStopFiles.h"
#include "tests/readers/DayStopOracle.h"
#include "tests/readers/ReaderRig.h"

namespace {

using dayoracle::Record;
using dayoracle::Tables;
using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

constexpr uint32_t kErased = 0xFFFFFFFF;
constexpr uint32_t kHourRing = 1080, kDayRing = 550;
constexpr int64_t kHour = 3600, kDay = 86400;

uint32_t EnvOr(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// What a meter wrote: hour record k (from 1) with its stamp and stop time, day record d with
// its stamp and stop time, and the hour and day counters at each reading.
struct History {
  std::vector<uint32_t> hourStamp{0};  // [k], k from 1
  std::vector<uint16_t> hourStop{0};
  std::vector<uint32_t> dayStamp{0};   // [d], d from 1
  std::vector<uint32_t> dayStop{0};
  std::vector<std::pair<uint32_t, uint32_t>> readings;
  std::string anomalies;  // what was done to the stamps, for the failure text
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  uint32_t Below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(rng_() % n); }
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  size_t BelowSize(const std::vector<uint32_t>& v) {
    return Below(static_cast<uint32_t>(v.size()));
  }

  // `maxHours` caps the hours written (a ring that never overran for 1080); at least
  // `leastAnomalies` stamps are changed.
  History Make(uint32_t maxHours, uint32_t leastAnomalies = 0) {
    History h;
    const uint32_t size = Below(4);
    const uint32_t hours = std::min(maxHours, size == 0   ? 1 + Below(60)
                                              : size == 1 ? 24 + Below(400)
                                              : size == 2 ? 400 + Below(700)
                                                          : 1000 + Below(2600));
    // Day d ends with hour 24 d + phase; with phase 1 the table's first record stands right
    // before the first day.
    const uint32_t phase = OneIn(3) ? 0 : OneIn(2) ? 1 : Below(24);
    const int64_t zero = 600'000'000 + Below(300'000'000);
    std::vector<int64_t> stamps(hours + 1), days;
    for (uint32_t k = 1; k <= hours; ++k) stamps[k] = zero + kHour * k;
    days.push_back(0);
    for (uint32_t d = 1; 24 * d + phase <= hours; ++d) days.push_back(zero + kHour * (24 * d + phase));
    const uint32_t dayCount = static_cast<uint32_t>(days.size() - 1);

    // Readings: counters that grow to the last hour, some at a day boundary, some far apart.
    const uint32_t steps = 1 + Below(4);
    std::vector<uint32_t> at;
    for (uint32_t s = 1; s < steps; ++s) {
      uint32_t c = 1 + Below(hours);
      if (OneIn(2) && dayCount > 0) c = std::min(hours, 24 * (1 + Below(dayCount)) + phase);
      at.push_back(c);
    }
    at.push_back(hours);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    for (uint32_t c : at) h.readings.push_back({c, c < phase ? 0 : (c - phase) / 24});
    // The first hour stored after the ring overran, at the first reading or between two.
    const uint32_t tableStart = at[0] > kHourRing ? at[0] - kHourRing + 1 : 1;
    std::vector<uint32_t> overran;
    for (size_t s = 0; s < at.size(); ++s)
      if (at[s] - (s > 0 ? at[s - 1] : 0) > kHourRing) overran.push_back(at[s] - kHourRing + 1);

    std::ostringstream what;
    const uint32_t anomalies = std::max(leastAnomalies, OneIn(4) ? 0 : 1 + Below(5));
    for (uint32_t a = 0; a < anomalies; ++a) {
      // Often right at a day boundary.
      uint32_t k = 1 + Below(hours);
      if (OneIn(2) && dayCount > 0) {
        const uint32_t end = 24 * (1 + Below(dayCount)) + phase;
        k = std::min(hours, end + Below(2));
      } else if (OneIn(4)) {  // where the archive or the table begins
        const uint32_t begins = overran.empty() || OneIn(2) ? 1 : overran[BelowSize(overran)];
        k = std::min(hours, begins + Below(3));
      }
      const uint32_t kind = Below(12);
      what << kind << "@" << k << " ";
      // Hours from..to and the day records ending in them shifted by `by`.
      const auto shift = [&](uint32_t from, uint32_t to, int64_t by, bool dayRecordsToo) {
        // An erased record stays erased.
        for (uint32_t j = from; j <= std::min(hours, to); ++j)
          if (stamps[j] != kErased) stamps[j] += by;
        for (uint32_t d = 1; dayRecordsToo && d <= dayCount; ++d)
          if (24 * d + phase >= from && 24 * d + phase <= to && days[d] != kErased) days[d] += by;
      };
      const auto shiftFrom = [&](uint32_t from, int64_t by) { shift(from, hours, by, false); };
      const auto sign = [this] { return OneIn(2) ? 1 : -1; };
      switch (kind) {
        case 0: stamps[k] = kErased; break;                          // erased
        case 1: shiftFrom(k, -kHour * (1 + Below(3))); break;         // clock set back
        case 2: shiftFrom(k, kHour * (1 + Below(3))); break;          // clock set forward
        case 3:                                                       // an extra record
          shiftFrom(k, -kHour);
          stamps[k] = OneIn(2) ? int64_t{kErased} : stamps[k] + 1 + Below(3599);
          break;
        case 4: stamps[k] += 1 + Below(3599); break;                  // off the hour grid
        case 5: {  // a run stamped far off
          uint32_t from = k;
          const int64_t far = OneIn(2) ? kHour * (25 + Below(80)) : kDay * (30 + Below(500));
          int64_t by = far * sign();
          if (tableStart > 1 && OneIn(2)) {  // back before the first hour the table holds
            from = tableStart + Below(kHourRing);
            by = -kHour * (from - tableStart + 1 + Below(std::min(720u, tableStart - 1)));
          }
          if (OneIn(2)) by += 1 + Below(3599);  // off the hour grid
          shift(from, from + Below(40), by, false);
          break;
        }
        case 6: stamps[k] = stamps[1 + Below(hours)]; break;          // a repeated stamp
        case 7: stamps[k] = stamps[k > 1 ? k - 1 : k]; break;         // a record written twice
        case 8:                                                       // a day record wrong
          if (dayCount > 0) {
            int64_t& day = days[1 + Below(dayCount)];
            const int64_t by = OneIn(2)   ? kDay * (1 + Below(40))
                               : OneIn(4) ? 1 + Below(3599)
                                          : kHour * (1 + Below(23));
            day = OneIn(6) ? int64_t{kErased} : day + by * sign();
          }
          break;
        case 9:                                                       // day records out of order
          if (dayCount > 1) {
            const uint32_t d = 1 + Below(dayCount - 1);
            if (OneIn(2)) std::swap(days[d], days[d + 1]);
            else if (OneIn(2)) days[d] = days[d + 1];
            else days[d + 1] = days[d];
          }
          break;
        case 10: {  // the clock set back whole days where the ring overran, or anywhere
          const uint32_t from = overran.empty() ? k : overran[BelowSize(overran)];
          const uint32_t later = 24 * Below(3);
          shift(from + later, hours, -kDay * (1 + Below(3)), true);
          break;
        }
        default: {  // hours and the day records ending in them stamped far off: a clock set
                    // wrong and set right again
          const uint32_t to = k + Below(72);
          const int64_t by = kDay * (2 + Below(500));
          shift(k, to, OneIn(3) ? by : -by, true);
        }
      }
    }
    for (uint32_t k = 1; k <= hours; ++k) {
      h.hourStamp.push_back(Stamp(stamps[k]));
      h.hourStop.push_back(static_cast<uint16_t>(rng_()));
    }
    for (uint32_t d = 1; d <= dayCount; ++d) {
      h.dayStamp.push_back(Stamp(days[d]));
      h.dayStop.push_back(static_cast<uint32_t>(rng_()) | 1);
    }
    h.anomalies = what.str();
    return h;
  }

 private:
  static uint32_t Stamp(int64_t t) {
    if (t == int64_t{kErased}) return kErased;
    return static_cast<uint32_t>(std::clamp<int64_t>(t, 0, int64_t{kErased} - 1));
  }
  std::mt19937 rng_;
};

// What a reader's tables hold after each reading: the newest records of each ring since the
// last stored number, at most a ring.
class StoredTables {
 public:
  // Appends what a reading at counters (hours, days) brings; `module` tells whether the
  // module's tables take part.
  void Read(const History& h, uint32_t hours, uint32_t days, bool module) {
    Append(tables.dateHour, hours, kHourRing, [&](uint32_t k) { return h.hourStamp[k]; });
    Append(tables.dateDay, days, kDayRing, [&](uint32_t d) { return h.dayStamp[d]; });
    if (module) Append(tables.stopHour, hours, kHourRing, [&](uint32_t k) { return h.hourStop[k]; });
  }
  // The numbers of the day stop times a reading at `days` brings (first, count).
  std::pair<uint32_t, uint32_t> NewDays(uint32_t days) {
    uint32_t last = lastStopDay_;
    if (days - last >= kDayRing) last = days - kDayRing;
    lastStopDay_ = std::max(lastStopDay_, days);
    return {last + 1, days > last ? days - last : 0};
  }
  Tables tables;

 private:
  template <typename Value>
  static void Append(std::vector<Record>& table, uint32_t counter, uint32_t ring, Value value) {
    uint32_t last = table.empty() ? 0 : table.back().number;
    if (counter <= last) return;
    if (counter - last >= ring) last = counter - ring;
    for (uint32_t k = last + 1; k <= counter; ++k) table.push_back({k, value(k)});
  }
  uint32_t lastStopDay_ = 0;
};

std::string Describe(const History& h, size_t reading) {
  std::ostringstream out;
  out << "readings";
  for (const auto& [hours, days] : h.readings) out << " " << hours << "/" << days;
  out << ", at reading " << reading + 1 << "; stamps changed (kind@hour): " << h.anomalies;
  return out.str();
}

// How many days the oracle decided each way.
using Tally = std::map<dayoracle::Kind, uint32_t>;

// Expects the stored values of days first.. to be the oracle's.
void ExpectOracle(const Tables& tables, uint32_t first, const std::vector<uint32_t>& device,
                  const std::vector<uint32_t>& stored, const std::string& context, Tally& tally) {
  const std::vector<dayoracle::DayStop> expected = dayoracle::Rebuilt(tables, first, device);
  for (const dayoracle::DayStop& day : expected) ++tally[day.kind];
  ASSERT_EQ(stored.size(), expected.size()) << context;
  for (size_t i = 0; i < stored.size(); ++i)
    ASSERT_EQ(stored[i], expected[i].value)
        << "day " << first + i << " (oracle: "
        << (expected[i].kind == dayoracle::Kind::Sum    ? "sum"
            : expected[i].kind == dayoracle::Kind::Zero ? "0"
                                                        : "device")
        << ", device " << device[i] << "); " << context;
}

uint32_t BaseSeed() {
  const uint32_t seed = EnvOr("NETR_REBUILD_SEED", 20250611);
  testing::Test::RecordProperty("seed", std::to_string(seed));
  std::cout << "day stop rebuild seed " << seed << " (NETR_REBUILD_SEED)" << std::endl;
  return seed;
}

// The rebuild over table files as the readings leave them: "DateHour" numbered in 4 or 20
// bytes, a module that takes part from its first reading or is added at a later one.
TEST(DayStopRebuildRandom, StoresWhatTheRuleSaysOnGeneratedTables) {
  const uint32_t seed = BaseSeed();
  const uint32_t rounds = EnvOr("NETR_REBUILD_ROUNDS", 1500);
  Tally tally;
  for (uint32_t round = 0; round < rounds; ++round) {
    Generator gen(seed + round);
    const History h = gen.Make(4000);
    const int numberWidth = gen.OneIn(2) ? 4 : 20;
    const size_t moduleFrom = gen.OneIn(4) ? gen.Below(static_cast<uint32_t>(h.readings.size())) : 0;
    testsupport::TempDir dir;
    const std::string dev = dir.path(), mod = dir.File("#0");
    std::filesystem::create_directories(mod);
    StoredTables stored;
    for (size_t s = 0; s < h.readings.size(); ++s) {
      const auto [hours, days] = h.readings[s];
      const bool module = s >= moduleFrom;
      stored.Read(h, hours, days, module);
      if (!module) continue;
      const auto [first, count] = stored.NewDays(days);
      if (count == 0) continue;
      const Tables& t = stored.tables;
      const std::vector<uint32_t> device(h.dayStop.begin() + first,
                                         h.dayStop.begin() + first + count);
      const auto rebuilt = daystopfiles::Rebuild(dev, mod, t, first, device, numberWidth);
      ASSERT_TRUE(rebuilt);
      ExpectOracle(t, first, device, *rebuilt,
                   "round seed " + std::to_string(seed + round) + ", " + Describe(h, s), tally);
    }
  }
  std::cout << "days summed " << tally[dayoracle::Kind::Sum] << ", 0 "
            << tally[dayoracle::Kind::Zero] << ", device's " << tally[dayoracle::Kind::Device]
            << std::endl;
}

// Whole readings through the simulated meter, for each member that rebuilds: every reading's
// new day values are the oracle's over the tables it left. An archive that never overran is
// also read at once: it stores the same days, but for a day a record written after its
// reading stands in (by stamp), one whose first real stamp moved, or the newest day of its
// reading whose day record after it, read later, is out of step with it (not a whole number
// of days later).
TEST(DayStopRebuildRandom, WholeReadingsInStepsAndAtOnceStoreWhatTheRuleSays) {
  const char* members[] = {"1001", "1002", "1004", "1005", "1007", "100B"};
  const uint32_t seed = BaseSeed() + 1'000'000;
  const uint32_t rounds = EnvOr("NETR_REBUILD_READER_ROUNDS", 12);
  Tally tally;
  uint32_t compared = 0;
  for (uint32_t round = 0; round < rounds; ++round) {
    Generator gen(seed + round);
    const std::string type = members[gen.Below(6)];
    sim::Module10xx setup;
    setup.module = static_cast<int>(gen.Below(6));
    const uint16_t version = static_cast<uint16_t>(gen.Below(120));
    const History h = gen.Make(round % 2 == 0 ? kHourRing : 3000, 1);
    const std::string context = "round seed " + std::to_string(seed + round) + ", gkdata" + type +
                                " module " + std::to_string(setup.module) + ", ";
    const sim::RingValues10xx values = [&h, &setup](int slot, uint32_t k) -> uint64_t {
      if (slot == 156) return k < h.hourStamp.size() ? h.hourStamp[k] : 0;
      if (slot == 157) return k < h.dayStamp.size() ? h.dayStamp[k] : 0;
      if (slot == 158 + setup.module) return k < h.hourStop.size() ? h.hourStop[k] : 0;
      if (slot == 166 + setup.module) return k < h.dayStop.size() ? h.dayStop[k] : 0;
      return sim::RingValue10xx(slot, k);
    };
    // Reads at each of `readings`; the stop times of every day stored, by day number.
    const auto readAll = [&](const std::vector<std::pair<uint32_t, uint32_t>>& readings,
                             std::vector<std::optional<int64_t>>* starts) {
      ReaderRig rig;
      TR88V_DataModule& module = rig.Module10xx(readertest::TypeOf(type), version, setup);
      std::map<uint32_t, uint32_t> byDay;
      for (size_t s = 0; s < readings.size(); ++s) {
        sim::PlaceArchives10xx(*rig.meter, setup, readings[s].first, readings[s].second, values);
        EXPECT_TRUE(rig.Read(type, &module)) << context;
        const std::string dev = rig.folders.Device(), mod = rig.folders.Module(setup.module);
        const auto table = [](const std::string& folder, const std::string& name) {
          std::vector<Record> out;
          const std::vector<uint32_t> numbers = Numbers(folder, name);
          const std::vector<uint64_t> v = Values(folder, name);
          for (size_t k = 0; k < numbers.size(); ++k)
            out.push_back({numbers[k], static_cast<uint32_t>(v[k])});
          return out;
        };
        const Tables t{table(dev, "DateDay"), table(dev, "DateHour"), table(mod, "StopHour")};
        const std::vector<Record> stopDay = table(mod, "StopDay");
        std::vector<uint32_t> device, stored;
        uint32_t first = 0;
        for (const Record& r : stopDay) {
          if (byDay.contains(r.number)) continue;
          if (device.empty()) first = r.number;
          device.push_back(h.dayStop[r.number]);
          stored.push_back(r.value);
          byDay[r.number] = r.value;
        }
        if (starts) starts->push_back(dayoracle::FirstRealStamp(t, first, device.size()));
        ExpectOracle(t, first, device, stored, context + Describe(h, s), tally);
      }
      return byDay;
    };
    std::vector<std::optional<int64_t>> starts;
    const std::map<uint32_t, uint32_t> steps = readAll(h.readings, &starts);
    if (h.readings.back().first > kHourRing || h.readings.size() == 1) continue;

    std::vector<std::optional<int64_t>> onceStart;
    const std::map<uint32_t, uint32_t> once = readAll({h.readings.back()}, &onceStart);
    ASSERT_EQ(once.size(), steps.size()) << context;
    size_t reading = 0;
    for (const auto& [day, value] : steps) {
      while (day > h.readings[reading].second) ++reading;
      const int64_t end = h.dayStamp[day];
      bool touched = false;
      for (uint32_t k = h.readings[reading].first + 1; k < h.hourStamp.size(); ++k)
        touched |= h.hourStamp[k] != kErased && h.hourStamp[k] > end - kDay && h.hourStamp[k] <= end;
      const bool startMoved = starts[reading] != onceStart[0] &&
                              ((starts[reading] && end < *starts[reading]) ||
                               (onceStart[0] && end < *onceStart[0]));
      // Its day record was the table's last at its reading: the one after it came later.
      const int64_t next = day < h.readings.back().second ? h.dayStamp[day + 1] : int64_t{kErased};
      const bool nextOutOfStep = day == h.readings[reading].second && next != int64_t{kErased} &&
                                 (next <= end || (next - end) % kDay != 0);
      if (touched || startMoved || nextOutOfStep) continue;
      ++compared;
      EXPECT_EQ(once.at(day), value) << "day " << day << "; " << context << Describe(h, reading);
    }
  }
  std::cout << "days summed " << tally[dayoracle::Kind::Sum] << ", 0 "
            << tally[dayoracle::Kind::Zero] << ", device's " << tally[dayoracle::Kind::Device]
            << "; " << compared << " read in steps and at once" << std::endl;
}

}  // namespace
