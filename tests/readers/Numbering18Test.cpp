// The numbering of 18xx archive rows (rings of 2160 hour and 1100 day records, read from the
// oldest record held) on both paths, and the time-out report of the 18xx readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

const std::string kUA = "NumberRecord,C,4,0,false,UA,C,8,0,true";

struct NumberingCase {
  const char* name;
  bool adapter;
  bool hour;           // V2UAHour (else V2UADay)
  uint32_t last;       // NumberRecord of the table's last row (0: empty)
  uint32_t counter;    // records written of the table's period
  uint32_t first, end;  // rows appended: first..end (none when first > end)
};

const NumberingCase kNumbering[] = {
    {"EmptyBelowTheRing", false, true, 0, 100, 1, 100},
    {"EmptyWrappedTakesTheWholeRing", false, true, 0, 5000, 2841, 5000},
    {"EmptyWrappedAdapter", true, true, 0, 5000, 2841, 5000},
    {"TenNew", false, true, 4990, 5000, 4991, 5000},
    {"NothingNew", false, true, 5000, 5000, 1, 0},
    {"MoreThanARingBehindLosesTheOverwritten", false, true, 1000, 4000, 1841, 4000},
    {"MoreThanARingBehindAdapter", true, true, 1000, 4000, 1841, 4000},
    {"ExactlyARingBehindLosesNothing", false, true, 2840, 5000, 2841, 5000},
    {"DayTable1500Behind", false, false, 1000, 2500, 1401, 2500},
    {"DayTable1500BehindAdapter", true, false, 1000, 2500, 1401, 2500},
    {"CounterBelowTheTable", false, true, 6000, 5000, 1, 0},
};
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class Numbering18 : public testing::TestWithParam<NumberingCase> {};

TEST_P(Numbering18, TheRowsCarryTheDevicesRunningNumbers) {
  const NumberingCase& c = GetParam();
  ReaderRig rig;
  sim::Module18xx spec;
  sim::Meter& meter = rig.AddMeter(0x1801, 300);
  sim::PlaceModule18xx(meter, spec);
  const uint32_t hours = c.hour ? c.counter : 3, days = c.hour ? 2 : c.counter;
  sim::PlaceArchives18xx(meter, hours, days);
  TR88V_DataModule* module = nullptr;
  if (c.adapter) {
    sim::AdapterImage& image =
        sim::PlaceAdapterImage18xx(rig.AddAdapter(), meter, spec, hours, days);
    rig.Open();
    module = &rig.AdapterModule(0, meter, image);
  } else {
    rig.Open();
    module = &rig.NewModule(0, meter);
  }
  const std::string folder = rig.folders.Module(0);
  const std::string table = c.hour ? "V2UAHour" : "V2UADay";
  if (c.last > 0) {
    ASSERT_TRUE(fixtures::WriteTable(folder, table, kUA, {{c.last, int64_t{0}}}));
  }

  ASSERT_TRUE(rig.Read("1801", module));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  if (c.last > 0) {
    EXPECT_EQ(Numbers(folder, table).front(), c.last);  // the stored row keeps its number
  }
  readertest::ExpectNewRows(folder, table, c.last > 0 ? 1 : 0, c.first, c.end, [&](uint32_t k) {
    return sim::RecordValue14xx(c.hour, sim::V2FieldVolume(0), k);
  });
}

INSTANTIATE_TEST_SUITE_P(Readers, Numbering18, testing::ValuesIn(kNumbering),
                         [](const auto& info) { return std::string(info.param.name); });

// 1804's archive energy field follows FSA below firmware 300 and EV from 300 on (EV 2, FSA 0).
TEST(Layout18, The1804EnergyFieldFollowsEVFromFirmware300AtTheFixedBases) {
  for (const auto& [version, channel] : {std::pair<uint16_t, uint32_t>{299, 0}, {300, 2}}) {
    ReaderRig rig;
    TR88V_DataModule& m = rig.Module18xx(0x1804, version, {});
    m.EV = 2;
    sim::PlaceArchives18xx(*rig.meter, 5, 2);
    ASSERT_TRUE(rig.Read("1804", &m));
    bool hour = false, day = false;
    for (const sim::Request& r : rig.meter->Received()) {
      if (r.code != 0x90) continue;
      hour |= sim::GetLE(r.parameters.data(), 4) == 0x3100 + sim::V2FieldEnergy(channel);
      day |= sim::GetLE(r.parameters.data(), 4) == 0x90000 + sim::V2FieldEnergy(channel);
    }
    EXPECT_TRUE(hour && day) << version;
    EXPECT_EQ(Values(rig.folders.Module(0), "V2EHour").back(),
              sim::RecordValue14xx(true, sim::V2FieldEnergy(channel), 5));
  }
}

// Through the adapter, 1807 module 1: PD from word 12 with index PSD, the energy array of the
// module, no rows for E2 (nothing is asked for it), TD at the structure + 58 m + 88.
TEST(Adapter18, The1807ReadsItsArraysAndLeavesE2Empty) {
  ReaderRig rig;
  sim::Module18xx spec;
  spec.module = 1;
  sim::Meter& meter = rig.AddMeter(0x1807, 300);
  sim::PlaceModule18xx(meter, spec);
  sim::Adapter& adapter = rig.AddAdapter();
  sim::AdapterImage& image = sim::PlaceAdapterImage18xx(adapter, meter, spec, 40, 3);
  adapter.WriteFlash(image.PFlash() + sim::AdapterImage::kInfoBlock + 58 + 88,
                     {0x00, 0x00, 0xA0, 0x41});
  rig.Open();
  TR88V_DataModule& m = rig.AdapterModule(1, meter, image);
  m.PSD = 2;
  m.EV2 = "4";
  ASSERT_TRUE(rig.Read("1807", &m));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  const std::string folder = rig.folders.Module(1);
  std::vector<uint64_t> pd, energy;
  for (uint32_t k = 1; k <= 40; ++k) {
    pd.push_back(sim::RecordValue14xx(true, sim::V2FieldPressure(2), k));
    energy.push_back(sim::RecordValue14xx(true, sim::V2FieldEnergy(0), k));
  }
  EXPECT_EQ(Values(folder, "V2PDHour"), pd);
  EXPECT_EQ(Values(folder, "V2EHour"), energy);
  EXPECT_TRUE(Numbers(folder, "V2E2Hour").empty());
  EXPECT_TRUE(Numbers(folder, "V2E2Day").empty());
  EXPECT_EQ(Numbers(folder, "V2StopDay").size(), 3u);
  EXPECT_EQ(m.TD, 20.0f);
  const uint32_t pdArray = image.GroupAddress(12) + 2 * 4 * 2244;
  bool read = false;
  for (const sim::Request& r : adapter.Received())
    read |= sim::GetLE(r.parameters.data(), 4) == pdArray;
  EXPECT_TRUE(read);
}

// The "Repetition" texts of a reading; their counts.
std::vector<int> Repetitions(const readertest::Captions& captions, size_t from = 0) {
  std::vector<int> counts;
  const auto all = captions.All();
  for (size_t i = from; i < all.size(); ++i)
    if (all[i].rfind("Repetition  ", 0) == 0) counts.push_back(std::stoi(all[i].substr(12)));
  return counts;
}

struct TimeOutCase {
  const char* name;
  const char* type;
  bool adapter;
  int32_t limit;
  size_t texts;   // "Repetition" texts shown
  size_t frames;  // requests the silent device received
};
void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << c.name; }

const TimeOutCase kTimeOuts[] = {
    {"LimitThree", "1801", false, 3, 3, 3},
    {"LimitOne", "1801", false, 1, 1, 1},
    {"LimitMinusOne", "1806", false, -1, 1, 1},
    {"AdapterLimitTwo", "180C", true, 2, 2, 2},
    {"AdapterResendsOf180BShowNoText", "180B", true, 2, 0, 2},
};

class TimeOut18 : public testing::TestWithParam<TimeOutCase> {};

TEST_P(TimeOut18, ASilentDeviceEndsTheReadingWithError17AfterTheLimit) {
  const TimeOutCase& c = GetParam();
  ReaderRig rig;
  sim::Module18xx spec;
  sim::Meter& meter = rig.AddMeter(readertest::TypeOf(c.type), 300);
  sim::PlaceModule18xx(meter, spec);
  sim::PlaceArchives18xx(meter, 3, 1);
  sim::Device* silent = &meter;
  TR88V_DataModule* m = nullptr;
  if (c.adapter) {
    sim::Adapter& adapter = rig.AddAdapter();
    sim::AdapterImage& image = sim::PlaceAdapterImage18xx(adapter, meter, spec, 3, 1);
    rig.Open();
    m = &rig.AdapterModule(0, meter, image);
    silent = &adapter;
  } else {
    rig.Open();
    m = &rig.NewModule(0, meter);
  }
  m->RepetitionLimit = c.limit;
  // A good reading first: the links' consecutive count starts from a good reply.
  ASSERT_TRUE(rig.Read(c.type, m));
  ASSERT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  // Its "OK" follows the report, through the window thread: let it land before counting.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return rig.captions.Has("OK"); }));

  silent->AddFault(sim::Fault::Silent(1000));
  silent->ClearReceived();
  const size_t captions = rig.captions.All().size();
  ASSERT_TRUE(rig.Read(c.type, m));
  EXPECT_EQ(rig.error.Codes(), std::vector<int32_t>{17});
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});  // only the good reading's
  EXPECT_EQ(m->RepetitionLimit, c.limit);
  const std::vector<int> texts = Repetitions(rig.captions, captions);
  ASSERT_EQ(texts.size(), c.texts);
  for (size_t i = 1; i < texts.size(); ++i) EXPECT_EQ(texts[i], texts[i - 1] + 1);
  EXPECT_EQ(silent->Received().size(), c.frames);
  const auto all = rig.captions.All();
  EXPECT_EQ(std::count(all.begin() + static_cast<std::ptrdiff_t>(captions), all.end(), "OK"), 0);

  // Still silent: the link carries its count, so the next reading gives up at once.
  silent->ClearReceived();
  ASSERT_TRUE(rig.Read(c.type, m));
  EXPECT_EQ(rig.error.Codes(), (std::vector<int32_t>{17, 17}));
  EXPECT_EQ(silent->Received().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Readers, TimeOut18, testing::ValuesIn(kTimeOuts),
                         [](const auto& info) { return std::string(info.param.name); });

// A time-out while an archive array is awaited: the finished tables keep their rows, the
// awaited one gets none, and the next reading resumes every table from its own last row.
TEST(TimeOut18Archive, FinishedTablesStayAndTheNextReadingResumesEach) {
  constexpr uint32_t kHours = 200, kDays = 5;
  const auto setUp = [&](ReaderRig& rig) -> TR88V_DataModule& {
    TR88V_DataModule& m = rig.Module18xx(0x1802, 300, {});
    sim::PlaceArchives18xx(*rig.meter, kHours, kDays);
    m.RepetitionLimit = 2;
    return m;
  };
  // Where the first piece of V2UAHour is asked for in an undisturbed reading.
  size_t firstVolume = 0;
  {
    ReaderRig reference;
    ASSERT_TRUE(reference.Read("1802", &setUp(reference)));
    const auto requests = reference.meter->Received();
    while (firstVolume < requests.size() &&
           !(requests[firstVolume].code == 0x90 &&
             sim::GetLE(requests[firstVolume].parameters.data(), 4) == 0x3100 + sim::V2FieldVolume(0)))
      ++firstVolume;
    ASSERT_LT(firstVolume, requests.size());
  }
  ReaderRig rig;
  TR88V_DataModule& m = setUp(rig);
  // Two pieces of the volume ring are answered, then the meter falls silent.
  rig.meter->AddFault(sim::Fault::SilentAfter(static_cast<int>(firstVolume) + 2, 1000));
  ASSERT_TRUE(rig.Read("1802", &m));
  EXPECT_EQ(rig.error.Codes(), std::vector<int32_t>{17});
  const std::string folder = rig.folders.Module(0), device = rig.folders.Device();
  EXPECT_EQ(Numbers(device, "V2DateHour").size(), kHours);
  EXPECT_EQ(Numbers(folder, "V2TAHour").size(), kHours);
  EXPECT_TRUE(Numbers(folder, "V2UAHour").empty());
  EXPECT_TRUE(Numbers(folder, "V2MAHour").empty());
  EXPECT_EQ(Numbers(folder, "V2Current").size(), 1u);

  rig.meter->ClearFaults();
  sim::PlaceArchives18xx(*rig.meter, kHours + 2, kDays);
  ASSERT_TRUE(rig.Read("1802", &m));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  std::vector<uint32_t> all;
  for (uint32_t k = 1; k <= kHours + 2; ++k) all.push_back(k);
  EXPECT_EQ(Numbers(device, "V2DateHour"), all);
  EXPECT_EQ(Numbers(folder, "V2TAHour"), all);
  EXPECT_EQ(Numbers(folder, "V2UAHour"), all);
  EXPECT_EQ(Values(folder, "V2UAHour").back(),
            sim::RecordValue14xx(true, sim::V2FieldVolume(0), kHours + 2));
  EXPECT_EQ(Numbers(folder, "V2StopDay").size(), kDays);
}

// Tables of absent channels are neither opened nor asked for; every other table is asked for
// once (three hours and two days: one ring request per table).
struct SkipCase {
  const char* name;
  const char* type;
  std::function<void(TR88V_DataModule&)> set;
  size_t requests;         // ring requests of the whole reading
  uint32_t mustRead;       // an address one of them names
  std::string emptyTable;  // a table that gets no rows
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

const SkipCase kSkips[] = {
    {"AllTemperaturesOf180BAbsent", "180B",
     [](TR88V_DataModule& m) { m.TSA = m.TSB = m.TSC = m.TSD = m.TSE = m.TSF = 255; }, 4,
     0x3100 + sim::V2FieldStop(0), "V2TAHour"},
    {"PressureBOf180CAbsent", "180C", [](TR88V_DataModule& m) { m.PSB = 255; }, 6,
     0x90000 + sim::V2FieldPressure(0), "V2PBDay"},
    {"PressureAOf1805AbsentPBFromByte248", "1805",
     [](TR88V_DataModule& m) { m.PSA = 255, m.PSB = 1; }, 20, 0x3100 + 248, "V2PAHour"},
    {"PressureDOf1807Absent", "1807", [](TR88V_DataModule& m) { m.PSD = 255, m.EV2 = "1"; }, 24,
     0x90000 + sim::V2FieldEnergy(1), "V2PDDay"},
};

class Skip18 : public testing::TestWithParam<SkipCase> {};

TEST_P(Skip18, AbsentChannelsAreNotAskedFor) {
  const SkipCase& c = GetParam();
  ReaderRig rig;
  TR88V_DataModule& m = rig.Module18xx(readertest::TypeOf(c.type), 300, {});
  sim::PlaceArchives18xx(*rig.meter, 3, 2);
  c.set(m);
  ASSERT_TRUE(rig.Read(c.type, &m));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  size_t requests = 0;
  bool read = false;
  for (const sim::Request& r : rig.meter->Received()) {
    if (r.code != 0x90) continue;
    ++requests;
    read |= sim::GetLE(r.parameters.data(), 4) == c.mustRead;
  }
  EXPECT_EQ(requests, c.requests);
  EXPECT_TRUE(read);
  EXPECT_TRUE(Numbers(rig.folders.Module(0), c.emptyTable).empty());
  EXPECT_EQ(Numbers(rig.folders.Module(0), "V2StopDay").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Readers, Skip18, testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
