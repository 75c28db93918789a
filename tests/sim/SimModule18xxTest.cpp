// Where the 18xx module builders put things: whole 256-byte records in rings of 2160 hours at
// 0x3100 and 1100 days at 0x90000, the error and parameter-change archives at 0xD5000 and
// 0xE0000, the EVh block behind pointer word 15, the module structures, the adapter's arrays
// with room for 2244 / 1188 values; and a device answering a number of frames, then silent.

#include <gtest/gtest.h>

#include <functional>

#include "tests/sim/SimTestHelpers.h"

using namespace simtest;

namespace {

// One expected value in the placed memory. `read` gets the meter, the adapter and the image,
// because adapter rows take their group addresses from the image.
struct Place {
  const char* name;
  std::function<uint64_t(const sim::Meter&, const sim::Adapter&, const sim::AdapterImage&)> read;
  uint64_t expected;
};

// Both counters lie past their ring sizes, so every ring has wrapped: hour 5000 is in slot 4999 %
// 2160 = 679 and day 1500 in slot 1499 % 1100 = 399.
constexpr uint32_t kHours = 5000, kDays = 1500;

// Records count from 1 and slots from 0, hence k - 1. Hour record 5000 starts at 0x3100 + 679 *
// 256 = 0x2D800.
uint32_t HourRecord(uint32_t k) { return 0x3100 + ((k - 1) % 2160) * 256; }
uint32_t DayRecord(uint32_t k) { return 0x90000 + ((k - 1) % 1100) * 256; }

// The oldest hour held is 5000 - 2159 = 2841, in slot 680, right after the newest. The Counters
// row reads two 4-byte counters as one number, with hours in the low half and days in the high
// half. The heads 3 and 2 are the counts that the test passes to PlacePages18xx.
const Place kPlaces[] = {
    {"NewestHourVolume",
     [](const sim::Meter& m, auto&, auto&) {
       return m.GetFlash(HourRecord(kHours) + sim::V2FieldVolume(1), 8);
     },
     sim::RecordValue14xx(true, sim::V2FieldVolume(1), kHours)},
    {"OldestHourHeldDate",
     [](const sim::Meter& m, auto&, auto&) { return m.GetFlash(HourRecord(kHours - 2159), 4); },
     sim::RecordValue14xx(true, sim::V2FieldDate(), kHours - 2159)},
    {"NewestDayPressure",
     [](const sim::Meter& m, auto&, auto&) {
       return m.GetFlash(DayRecord(kDays) + sim::V2FieldPressure(2), 4);
     },
     sim::RecordValue14xx(false, sim::V2FieldPressure(2), kDays)},
    {"Counters",
     [](const sim::Meter& m, auto&, auto&) { return m.GetFlash(sim::kArchiveCountersAddress + 4, 8); },
     uint64_t{kDays} << 32 | kHours},
    {"DeviceErrorHead",
     [](const sim::Meter& m, auto&, auto&) { return m.GetFlash(0xD5000, 2); }, 3},
    {"ModuleOneEditHead",
     [](const sim::Meter& m, auto&, auto&) { return m.GetFlash(0xE0000 + 2, 2); }, 2},
    {"EVhSecondOfPairTwo",
     [](const sim::Meter& m, auto&, auto&) {
       // The values are 4 bytes wide, so offset 20 is evh[5], the second of pair two when pairs
       // count from 0. The block's start is read from the pointer word, not fixed here.
       return m.GetRam(static_cast<uint16_t>(m.PointerWord(sim::Meter::kWordEVh) + 20), 4);
     },
     77},
    {"ModuleTwoStructureConstant",
     [](const sim::Meter& m, auto&, auto&) { return m.GetFlash(0x100 + 2 * 58 + 84, 4); },
     0x41A00000},
    {"AdapterHourTemperatureOfChannelThree",
     [](auto&, const sim::Adapter& a, const sim::AdapterImage& image) {
       // Three arrays of 2244 four-byte values come before channel 3, yet the slot wraps at 2160:
       // 3 * 4 * 2244 + 4 * 679 = 29644 bytes into the group.
       return a.GetFlash(image.GroupAddress(1) + 3 * 4 * 2244 + 4 * ((kHours - 1) % 2160), 4);
     },
     sim::RecordValue14xx(true, sim::V2FieldTemperature(3), kHours)},
    {"AdapterDayMassOfChannelTwo",
     [](auto&, const sim::Adapter& a, const sim::AdapterImage& image) {
       // The same rule with 8-byte values: 2 * 8 * 1188 + 8 * 399 = 22200 bytes into the group.
       return a.GetFlash(image.GroupAddress(19) + 2 * 8 * 1188 + 8 * ((kDays - 1) % 1100), 8);
     },
     sim::RecordValue14xx(false, sim::V2FieldMass(2), kDays)},
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

class Module18xxPlaces : public testing::TestWithParam<Place> {};

TEST_P(Module18xxPlaces, HoldTheValueTheReadersExpect) {
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1807, 9, 300);
  sim::Module18xx spec;
  // Module 1 is why the edit head is expected at 0xE0000 + 2, the second two-byte head.
  spec.module = 1;
  spec.evh[5] = 77;
  sim::PlaceModule18xx(meter, spec);
  sim::PlaceArchives18xx(meter, kHours, kDays);
  sim::PlacePages18xx(meter, spec, {3}, {}, 2);
  // 20.0f has the bit pattern 0x41A00000, which the table reads back at 0x100 + 2 * 58 + 84.
  sim::PlaceConstant18xx(meter, 2, 58, 84, 20.0f);
  sim::Adapter& adapter = net.AddAdapter();
  const sim::AdapterImage& image = sim::PlaceAdapterImage18xx(adapter, meter, spec, kHours, kDays);
  EXPECT_EQ(GetParam().read(meter, adapter, image), GetParam().expected);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sim, Module18xxPlaces, testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Meter18xx, A1900DeviceListsItsModulesInThe476ByteBlock) {
  sim::Network net;
  const sim::Meter& meter = sim::AddMeter18xx(net, 7, 0x1900, 5, 300, {0x07, 0x0B}, 10, 2);
  EXPECT_TRUE(meter.Is2618());
  sim::InfoBlock block = sim::DefaultInfoBlock(meter.GetIdentity());
  block.modules.assign(2, {});
  // Both modules share temperature and pressure channels 0 and 1, but each has its own flow
  // channel and energy number. Unused places must hold kNoChannel, as the comparison below covers
  // the whole encoded block.
  for (size_t m = 0; m < 2; ++m) {
    block.modules[m].type = m == 0 ? 0x07 : 0x0B;
    block.modules[m].flow = {static_cast<uint8_t>(m), sim::kNoChannel, sim::kNoChannel};
    block.modules[m].temperature = {0, 1, sim::kNoChannel, sim::kNoChannel};
    block.modules[m].pressureChannels = {0, 1, sim::kNoChannel, sim::kNoChannel};
    block.modules[m].energy = static_cast<uint8_t>(m);
  }
  EXPECT_EQ(meter.ReadFlash(0x100, 476), block.Encode(true));
  // Record 10 lies in slot 9, before any wrap.
  EXPECT_EQ(meter.GetFlash(HourRecord(10), 4), sim::RecordValue14xx(true, sim::V2FieldDate(), 10));
}

TEST(Faults, SilentAfterAnswersThenIgnores) {
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1801, 9, 300);
  // Two requests are answered, one is ignored, and the fourth is answered again, so the fault ends
  // by itself.
  meter.AddFault(sim::Fault::SilentAfter(2, 1));
  const sim::Bytes identity = sim::BuildRequest(7, 0x0F, {});
  EXPECT_FALSE(net.Feed(identity).empty());
  EXPECT_FALSE(net.Feed(identity).empty());
  EXPECT_TRUE(net.Feed(identity).empty());
  EXPECT_FALSE(net.Feed(identity).empty());
}

}  // namespace
