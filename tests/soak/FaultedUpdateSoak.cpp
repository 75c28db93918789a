// Updates of one module, one after the other, against the simulated meter with a randomised
// fault in about every other one: silence, a corrupt sum, a cut or shortened reply, a reply
// later than the time-out, the line closed in the middle of the reading, the update cancelled
// by a second one. Between updates the meter writes more hours, days and errors (now and then
// so many that its rings overwrite records not read yet). After a last clean update every
// table holds each record the meter still held at some update once, in order, with the
// meter's values: nothing lost that the ring still had, nothing written twice.
//
// NETR_SOAK_UPDATES sets the number of updates (default 1000; the suite runs 50),
// NETR_SOAK_SEED the random seed (default fixed; printed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "tests/readers/ReaderRig.h"

namespace {

using namespace std::chrono_literals;
using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

// A table the soak checks: its folder, hour or day ring, and the value of record k in field 1.
struct SoakTable {
  bool deviceTable;
  const char* name;
  bool hour;
  uint64_t (*value)(bool hour, uint32_t k);
};

// A module type under soak: its meter, how the meter's archives and error pages are written,
// the ring sizes, and the tables to check.
struct SoakModule {
  const char* reader;  // "1405": gkdata1405
  uint16_t type;
  uint16_t version;
  void (*current)(sim::Meter& meter);
  void (*archives)(sim::Meter& meter, uint32_t hours, uint32_t days, uint32_t errors);
  uint32_t hourRing, dayRing;
  const char* errorTable;  // device error table, device channel 0's records
  std::vector<SoakTable> tables;
};

uint64_t Date14xx(bool hour, uint32_t k) { return sim::RecordValue14xx(hour, sim::V2FieldDate(), k); }
uint64_t Volume14xx(bool hour, uint32_t k) { return sim::RecordValue14xx(hour, sim::V2FieldVolume(0), k); }

const SoakModule k1405{
    "1405", 0x1405, 240,
    [](sim::Meter& m) { sim::PlaceModule14xx(m, sim::Module14xx{}); },
    [](sim::Meter& m, uint32_t hours, uint32_t days, uint32_t errors) {
      sim::PlaceArchives14xx(m, hours, days);
      sim::PlacePages14xx(m, sim::Module14xx{}, {errors}, {}, 0);
    },
    sim::kHourRecords, sim::kDayRecords, "V2Error",
    {{true, "V2DateHour", true, Date14xx}, {false, "V2UAHour", true, Volume14xx},
     {true, "V2DateDay", false, Date14xx}, {false, "V2UADay", false, Volume14xx}}};

const SoakModule k1805{
    "1805", 0x1805, 480,
    [](sim::Meter& m) { sim::PlaceModule18xx(m, sim::Module18xx{}); },
    [](sim::Meter& m, uint32_t hours, uint32_t days, uint32_t errors) {
      sim::PlaceArchives18xx(m, hours, days);
      sim::PlacePages18xx(m, sim::Module18xx{}, {errors}, {}, 0);
    },
    sim::kHourRecords2618, sim::kDayRecords2618, "V2Error",
    {{true, "V2DateHour", true, Date14xx}, {false, "V2UAHour", true, Volume14xx},
     {true, "V2DateDay", false, Date14xx}, {false, "V2UADay", false, Volume14xx}}};

enum class Trouble { None, Silent, CorruptSum, CutReply, ShortReply, LateReply, LineClosed, Restarted, kCount };

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

class FaultedUpdateSoak : public testing::TestWithParam<const SoakModule*> {
 protected:
  static constexpr int32_t kTimeOut = 100;  // ms the reader waits for a reply

  void SetUp() override {
    row = GetParam();
    meter = &rig.AddMeter(row->type, row->version);
    row->current(*meter);
    rig.Open();
    module = &rig.NewModule(0, *meter);
    module->ReadDataTimeOut = kTimeOut;
  }

  // The reports so far.
  size_t Reports() const { return rig.done.Codes().size() + rig.error.Codes().size(); }

  // Waits until the meter has seen `requests` requests in this update (true) or the update
  // has reported (false).
  bool Reached(size_t requests, size_t reportsBefore) {
    testsupport::WaitUntil(
        [&] { return meter->Received().size() >= requests || Reports() > reportsBefore; }, 60s);
    return Reports() == reportsBefore;
  }

  // One update with `trouble` somewhere in it; true when it reported (once).
  bool Update(Trouble trouble, std::mt19937& random) {
    const size_t before = Reports();
    meter->ClearReceived();
    const size_t at = 1 + random() % 12;  // requests seen before the trouble
    switch (trouble) {
      case Trouble::LineClosed: {
        rig.Start(row->reader, module);
        if (!Reached(at, before)) return Reports() == before + 1;
        rig.line.reset();
        testsupport::Pump(std::chrono::milliseconds(2 * kTimeOut));
        // A new line and port; the old port stays until the reader has let go of it.
        std::unique_ptr<TNewDevCom> old = std::move(rig.port);
        rig.Open();
        module->Port = rig.port.get();
        const bool read = rig.Read(row->reader, module);
        testsupport::RunOnDevice([&] {
          old->SetOpen(false);
          old.reset();
        });
        return read && Reports() == before + 1;
      }
      case Trouble::Restarted: {
        rig.Start(row->reader, module);
        if (!Reached(at, before)) return Reports() == before + 1;
        return rig.Read(row->reader, module) && Reports() == before + 1;
      }
      default:
        break;
    }
    rig.Start(row->reader, module);
    if (trouble != Trouble::None && Reached(at, before)) {
      const int n = 1 + static_cast<int>(random() % 3);
      switch (trouble) {
        case Trouble::Silent: meter->AddFault(sim::Fault::Silent(n)); break;
        case Trouble::CorruptSum: meter->AddFault(sim::Fault::CorruptSum(n)); break;
        case Trouble::CutReply: meter->AddFault(sim::Fault::CutReply(1 + static_cast<int>(random() % 6))); break;
        case Trouble::ShortReply: meter->AddFault(sim::Fault::ShortenPayload(n)); break;
        // After the reader's time-out; now and then after its ring link's longer one too.
        case Trouble::LateReply: meter->AddFault(sim::Fault::Delay(kTimeOut + 30 + static_cast<int>(random() % 1200))); break;
        default: break;
      }
    }
    const bool reported = testsupport::WaitUntil([&] { return Reports() > before; }, 60s);
    meter->ClearFaults();
    testsupport::Pump(std::chrono::milliseconds(5));
    return reported && Reports() == before + 1;
  }

  const SoakModule* row = nullptr;
  ReaderRig rig;
  sim::Meter* meter = nullptr;
  TR88V_DataModule* module = nullptr;
};

// The counter an update read and whether it reported success: it may have stored any record
// of the ring it saw, and if it succeeded surely all but the ring's oldest slot (which a
// reading of a wrapped ring may leave, as the meter writes there next).
struct Window {
  uint32_t counter;
  bool done;
};

TEST_P(FaultedUpdateSoak, EveryTableEqualsTheMetersArchive) {
  const int updates = EnvNumber("NETR_SOAK_UPDATES", 1000);
  const unsigned seed = static_cast<unsigned>(EnvNumber("NETR_SOAK_SEED", 20261217));
  std::printf("%d updates of a %s module, seed %u\n", updates, row->reader, seed);
  std::mt19937 random(seed);
  uint32_t hours = row->hourRing + 300, days = row->dayRing + 20, errors = 5;
  std::vector<Window> hourWindows, dayWindows;
  int troubles[static_cast<int>(Trouble::kCount)] = {};
  for (int u = 0; u <= updates; ++u) {
    if (u > 0) {
      // The meter writes on: a few hours, now and then a day; once in a while more hours than
      // its ring holds, so records are overwritten before they are read.
      hours += random() % 50 == 0 ? row->hourRing + random() % 100 : random() % 30;
      days += random() % 4 == 0 ? 1 : 0;
      if (hourWindows.back().done) errors += random() % 4;  // fewer than a page between readings
    }
    row->archives(*meter, hours, days, errors);
    // About every other update meets trouble (each costs the reader time-outs); the last is clean.
    const auto trouble = u == updates || random() % 2 == 0
                             ? Trouble::None
                             : static_cast<Trouble>(1 + random() % (static_cast<int>(Trouble::kCount) - 1));
    ++troubles[static_cast<int>(trouble)];
    const size_t doneBefore = rig.done.Codes().size();
    ASSERT_TRUE(Update(trouble, random)) << "update " << u << ", trouble " << static_cast<int>(trouble);
    const bool done = rig.done.Codes().size() > doneBefore;
    if (u == updates) {
      ASSERT_TRUE(done) << "the clean last update reported an error";
    }
    hourWindows.push_back({hours, done});
    dayWindows.push_back({days, done});
  }
  std::printf("updates by trouble:");
  for (int count : troubles) std::printf(" %d", count);
  std::printf("; errors reported %zu\n", rig.error.Codes().size());

  for (const SoakTable& table : row->tables) {
    SCOPED_TRACE(table.name);
    const uint32_t ring = table.hour ? row->hourRing : row->dayRing;
    const std::vector<Window>& windows = table.hour ? hourWindows : dayWindows;
    std::set<uint32_t> surely, maybe;  // records a done update must have stored; any may have
    for (const Window& w : windows) {
      for (uint32_t k = w.counter > ring ? w.counter - ring + 1 : 1; k <= w.counter; ++k) {
        maybe.insert(k);
        if (w.done && k != w.counter - ring + 1) surely.insert(k);
      }
    }
    const std::string folder = table.deviceTable ? rig.folders.Device() : rig.folders.Module(0);
    const std::vector<uint32_t> numbers = Numbers(folder, table.name);
    const std::vector<uint64_t> values = Values(folder, table.name);
    ASSERT_FALSE(numbers.empty());
    for (size_t i = 1; i < numbers.size(); ++i)
      ASSERT_LT(numbers[i - 1], numbers[i]) << "row " << i << ": out of order or written twice";
    for (uint32_t k : surely)
      ASSERT_TRUE(std::binary_search(numbers.begin(), numbers.end(), k)) << "record " << k << " lost";
    for (size_t i = 0; i < numbers.size(); ++i) {
      ASSERT_TRUE(maybe.count(numbers[i])) << "record " << numbers[i] << " never in the ring";
      ASSERT_EQ(values[i], table.value(table.hour, numbers[i])) << "record " << numbers[i];
    }
    EXPECT_EQ(numbers.back(), windows.back().counter);
  }
  EXPECT_EQ(Numbers(rig.folders.Device(), row->errorTable).size(), errors);
}

INSTANTIATE_TEST_SUITE_P(Modules, FaultedUpdateSoak, testing::Values(&k1405, &k1805),
                         [](const testing::TestParamInfo<const SoakModule*>& info) {
                           return std::string("Module") + info.param->reader;
                         });

}  // namespace
