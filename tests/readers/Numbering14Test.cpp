// The numbering of V2 archive rows on both paths, and the record layout by firmware version.
#include <gtest/gtest.h>

#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

// Checks which archive records a reading appends to the V2 tables, what values they get and from
// which addresses they are asked. The simulated meter holds numbered records; where an adapter is
// used, its image is built from the same meter, so one expected value serves both paths. The
// archives and the module's channels must be set before Read. Most tests then search the request
// log as well as the tables, because the values alone do not show where they were read.
const std::string kUA = "NumberRecord,C,4,0,false,UA,C,8,0,true";

struct NumberingCase {
  const char* name;
  bool adapter;
  uint32_t last;     // NumberRecord of the table's last row (0: empty)
  uint32_t counter;  // hour records written
  // With counter 1500 the ring still holds 1500 - 1080 + 1 = 421 to 1500. A table ending at 100
  // therefore continues at 421 on both paths, while an empty one starts at 422 when the meter is
  // read directly and at 421 through the adapter. Last 1000 and counter 1100 give 1001 to 1100,
  // across the end of the 1080-record ring. Both bounds are inclusive, so 1 and 0 mean none.
  uint32_t first, end;  // rows appended: first..end (none when first > end)
};

// Hour ring of 1080 records.
const NumberingCase kNumbering[] = {
    {"EmptyBelowTheRingDirect", false, 0, 500, 1, 500},
    {"EmptyBelowTheRingAdapter", true, 0, 500, 1, 500},
    {"EmptyWrappedDirectStartsAfterTheOldest", false, 0, 1500, 422, 1500},
    {"EmptyWrappedAdapter", true, 0, 1500, 421, 1500},
    {"SomeNew", false, 400, 900, 401, 900},
    {"NothingNew", false, 300, 300, 1, 0},
    {"OverwrittenSinceDirect", false, 100, 1500, 421, 1500},
    {"OverwrittenSinceAdapter", true, 100, 1500, 421, 1500},
    {"AcrossTheRingsEnd", false, 1000, 1100, 1001, 1100},
    {"AcrossTheRingsEndAdapter", true, 1000, 1100, 1001, 1100},
    {"CounterBelowTheTable", false, 2000, 1500, 1, 0},
};
void PrintTo(const NumberingCase& c, std::ostream* os) { *os << c.name; }

class Numbering14 : public testing::TestWithParam<NumberingCase> {};

TEST_P(Numbering14, TheNewestRowIsTheCounter) {
  const NumberingCase& c = GetParam();
  ReaderRig rig;
  sim::Module14xx spec;
  sim::Meter& meter = rig.AddMeter(0x1401, 240);
  sim::PlaceModule14xx(meter, spec);
  sim::PlaceArchives14xx(meter, c.counter, 20);
  TR88V_DataModule* module = nullptr;
  if (c.adapter) {
    sim::AdapterImage& image =
        sim::PlaceAdapterImage14xx(rig.AddAdapter(), meter, spec, c.counter, 20);
    rig.Open();
    module = &rig.AdapterModule(0, meter, image);
  } else {
    rig.Open();
    module = &rig.NewModule(0, meter);
  }
  const std::string folder = rig.folders.Module(0);
  // An earlier reading is imitated by a single row with number c.last and value 0; for 0 no table
  // is written and the reader has to make it.
  if (c.last > 0) {
    ASSERT_TRUE(fixtures::WriteTable(folder, "V2UAHour", kUA, {{c.last, int64_t{0}}}));
  }

  ASSERT_TRUE(rig.Read("1401", module));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  readertest::ExpectNewRows(folder, "V2UAHour", c.last > 0 ? 1 : 0, c.first, c.end, [](uint32_t k) {
    return sim::RecordValue14xx(true, sim::V2FieldVolume(0), k);
  });
}

INSTANTIATE_TEST_SUITE_P(Readers, Numbering14, testing::ValuesIn(kNumbering),
                         [](const auto& info) { return std::string(info.param.name); });

// Firmware below 240 keeps 264-byte records at 0x3180 / 0x49590, from 240 on 256-byte records
// at 0x3100 / 0x49600: "V2UAHour" of flow channel 0 is read at 0x31CC or 0x314C.
TEST(Layout14, TheRecordLayoutFollowsTheFirmwareVersion) {
  // Both hour addresses are the record base plus 76: 0x3180 + 0x4C = 0x31CC and 0x3100 + 0x4C =
  // 0x314C. The day address is the base itself, where the first record starts.
  for (const auto& [version, hourField, dayDate] :
       {std::tuple<uint16_t, uint32_t, uint32_t>{239, 0x31CC, 0x49590},
        std::tuple<uint16_t, uint32_t, uint32_t>{240, 0x314C, 0x49600}}) {
    ReaderRig rig;
    TR88V_DataModule& m = rig.Module14xx(0x1405, version, {});
    sim::PlaceArchives14xx(*rig.meter, 5, 2);
    ASSERT_TRUE(rig.Read("1405", &m));
    bool hour = false, day = false;
    for (const sim::Request& r : rig.meter->Received()) {
      if (r.code != 0x90) continue;
      hour |= sim::GetLE(r.parameters.data(), 4) == hourField;
      day |= sim::GetLE(r.parameters.data(), 4) == dayDate;
    }
    EXPECT_TRUE(hour && day) << version;
    EXPECT_EQ(Values(rig.folders.Module(0), "V2UAHour").back(),
              sim::RecordValue14xx(true, sim::V2FieldVolume(0), 5))
        << version;
  }
}

// 1404's energy field follows FSA below firmware 300 and EV from 300 on (EV 2, FSA 0).
TEST(Layout14, The1404EnergyFieldFollowsEVFromFirmware300) {
  // Both versions are above 240 and use the 256-byte records at 0x3100. Energy fields are 8 bytes
  // each from offset 28, so channel 2 lies 2 x 8 = 16 bytes further than channel 0.
  for (const auto& [version, address] : {std::pair<uint16_t, uint32_t>{299, 0x3100 + 28},
                                         std::pair<uint16_t, uint32_t>{300, 0x3100 + 28 + 16}}) {
    ReaderRig rig;
    TR88V_DataModule& m = rig.Module14xx(0x1404, version, {});
    m.EV = 2;
    sim::PlaceArchives14xx(*rig.meter, 5, 2);
    ASSERT_TRUE(rig.Read("1404", &m));
    bool read = false;
    for (const sim::Request& r : rig.meter->Received())
      read |= r.code == 0x90 && sim::GetLE(r.parameters.data(), 4) == address;
    EXPECT_TRUE(read) << version;
    EXPECT_EQ(Values(rig.folders.Module(0), "V2EHour").back(),
              sim::RecordValue14xx(true, sim::V2FieldEnergy(version >= 300 ? 2 : 0), 5));
  }
}

// Through the adapter, module 2 with FSA 0: the energy array of the module (word 10 + 2 x 8976
// + word 26) holds what the meter's records hold in the field of flow channel A.
TEST(Adapter14, TheEnergyArrayIsTheModules) {
  ReaderRig rig;
  rig.net.SetEcho(sim::Echo::None);
  rig.net.SetMasterAddress(0);
  sim::Module14xx spec;
  // The array is chosen by module 2, yet its contents equal the energy field of flow channel 0 in
  // the meter's records, so address and values are checked with different indexes.
  spec.module = 2;
  sim::Meter& meter = rig.AddMeter(0x1405, 240);
  sim::PlaceModule14xx(meter, spec);
  sim::PlaceArchives14xx(meter, 30, 3);
  sim::Adapter& adapter = rig.net.AddAdapter();
  sim::AdapterImage& image = sim::PlaceAdapterImage14xx(adapter, meter, spec, 30, 3);
  rig.Open();
  TR88V_DataModule& m = rig.NewModule(2, meter);
  m.NetAddress = sim::kAdapterAddress;
  m.Loger = true;
  m.pFlash = static_cast<int32_t>(image.PFlash());
  ASSERT_TRUE(rig.Read("1405", &m));
  const uint32_t energy = image.GroupAddress(10) + 2 * sim::AdapterImage::kHourStep8;
  bool read = false;
  for (const sim::Request& r : adapter.Received())
    read |= sim::GetLE(r.parameters.data(), 4) == energy;
  EXPECT_TRUE(read);
  std::vector<uint64_t> expected;
  // 30 records are fewer than the ring holds, so none has been overwritten and the table, empty
  // before, gets all of them from 1.
  for (uint32_t k = 1; k <= 30; ++k)
    expected.push_back(sim::RecordValue14xx(true, sim::V2FieldEnergy(0), k));
  EXPECT_EQ(Values(rig.folders.Module(2), "V2EHour"), expected);
  EXPECT_EQ(Values(rig.folders.Module(2), "V2StopDay").back(),
            sim::RecordValue14xx(false, sim::V2FieldStop(2), 3));
  EXPECT_EQ(fixtures::ReadRows(rig.folders.Module(2), "V2Current").size(), 1u);
  EXPECT_EQ(adapter.ReceivedCount(0x0F), 0u);
}

}  // namespace

namespace {

// A pressure channel is archived when its field (244 + 4 x channel) lies inside the meter's
// record: channels 0..4 of the 264-byte records below firmware 240, 0..2 of the 256-byte ones;
// through the adapter its array at word 12 (day 25) + channel x stride + word 26. A channel
// outside the record is absent: its tables stay empty and nothing is asked for them.
struct PressureCase {
  const char* name;
  uint16_t version;
  bool adapter;
  uint8_t pa, pb;            // PSA, PSB
  bool paStored, pbStored;
};

// A field takes four bytes and must end within the record. Channel 4 covers bytes 260 to 263 of
// 264 and is stored, channel 5 would begin at 264. With 256-byte records channel 2 covers 252 to
// 255 and channel 3 would begin at 256.
const PressureCase kPressures[] = {
    {"Channels3And4Of264ByteRecords", 239, false, 3, 4, true, true},
    {"Channels3And4Of264ByteRecordsThroughTheAdapter", 239, true, 3, 4, true, true},
    {"Channel5LiesOutside264ByteRecords", 239, false, 4, 5, true, false},
    {"Channel3LiesOutside256ByteRecords", 240, false, 2, 3, true, false},
    {"Channel3LiesOutside256ByteRecordsThroughTheAdapter", 240, true, 2, 3, true, false},
};
void PrintTo(const PressureCase& c, std::ostream* os) { *os << c.name; }

class Pressure14 : public testing::TestWithParam<PressureCase> {};

TEST_P(Pressure14, EveryChannelInsideTheRecordIsArchived) {
  const PressureCase& c = GetParam();
  constexpr uint32_t kHours = 30, kDays = 3;
  ReaderRig rig;
  sim::Module14xx spec;
  spec.pressure = {c.pa, c.pb};
  sim::Meter& meter = rig.AddMeter(0x140C, c.version);
  sim::PlaceModule14xx(meter, spec);
  sim::PlaceArchives14xx(meter, kHours, kDays);
  // Both pointers stay null on the direct path; image later also decides how the address is worked
  // out.
  sim::Adapter* adapter = nullptr;
  sim::AdapterImage* image = nullptr;
  TR88V_DataModule* module = nullptr;
  if (c.adapter) {
    adapter = &rig.AddAdapter();
    image = &sim::PlaceAdapterImage14xx(*adapter, meter, spec, kHours, kDays);
    rig.Open();
    module = &rig.AdapterModule(0, meter, *image);
  } else {
    rig.Open();
    module = &rig.NewModule(0, meter);
  }
  module->PSA = c.pa;
  module->PSB = c.pb;
  ASSERT_TRUE(rig.Read("140C", module));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});

  const sim::V2Layout layout = sim::V2LayoutFor(c.version);
  // Searches the log of whichever device the reader was pointed at. Requests of any code are
  // looked at, so the length is tested first: a short one has no four-byte address to read.
  const auto asked = [&](uint32_t address) {
    const std::vector<sim::Request> received =
        adapter ? adapter->Received() : meter.Received();
    for (const sim::Request& r : received)
      if (r.parameters.size() >= 4 && sim::GetLE(r.parameters.data(), 4) == address) return true;
    return false;
  };
  const std::string folder = rig.folders.Module(0);
  for (const auto& [letter, channel, stored] :
       {std::tuple<char, uint32_t, bool>{'A', c.pa, c.paStored}, {'B', c.pb, c.pbStored}}) {
    for (const bool hour : {true, false}) {
      const std::string table = std::string("V2P") + letter + (hour ? "Hour" : "Day");
      // Read directly, version 239, hour, channel 3 gives 0x3180 + 244 + 12 = 0x3280. The address
      // is worked out for an absent channel too: version 240, channel 3 gives 0x3100 + 256 =
      // 0x3200, which is already the start of the second hour record.
      const uint32_t address =
          image ? image->GroupAddress(hour ? 12 : 25) +
                          channel * (hour ? sim::AdapterImage::kHourStep4
                                          : sim::AdapterImage::kDayStep4)
                    : (hour ? layout.hourBase : layout.dayBase) + sim::V2FieldPressure(channel);
      std::vector<uint64_t> expected;
      if (stored)
        for (uint32_t k = 1; k <= (hour ? kHours : kDays); ++k)
          expected.push_back(sim::RecordValue14xx(hour, sim::V2FieldPressure(channel), k));
      EXPECT_EQ(Values(folder, table), expected) << table;
      // Equality with stored checks both ways: a stored channel must have been asked for at its
      // address, an absent one must not.
      EXPECT_EQ(asked(address), stored) << table;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, Pressure14, testing::ValuesIn(kPressures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
