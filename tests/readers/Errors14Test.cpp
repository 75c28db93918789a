// The V2 error heads and pages, the constants of 1406 and 1407, and current values of the
// 14xx members that read other channels than their neighbours.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "platform/IniFile.h"
#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;

// Sets up a simulated 14xx meter, in one test behind an adapter, has a reader read it, and
// compares what landed in the V2 tables, the module object and the ini file with the simulator's
// own values. Error tests match raw record bytes: a row is joined without its running number and
// compared with the entry the simulator placed. Constant tests also search the request log, so
// that a right value taken from a wrong address does not pass. Memory, channels and any seeded
// table must be in place before Read.
std::string AsString(const sim::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
// Starts at field 1 because field 0 is the table's own NumberRecord, which the meter's record does
// not contain.
std::string RecordBytes(const std::vector<std::string>& row) {
  std::string out;
  for (size_t f = 1; f < row.size(); ++f) out += row[f];
  return out;
}

struct HeadCase {
  const char* name;
  std::optional<uint16_t> stored;  // head of the device's last "V2ErrorH" row
  uint32_t written;                // records device channel 0 has written (head: mod 65536)
  uint32_t first, count;           // running numbers of the rows appended
};

// At most 16 records of a channel are expected per reading. With 17 written, 0 is lost and 1 to 16
// remain; from 65500 to 65535 there are 35 new ones, so the rows begin at 65535 - 16 = 65519. Two
// cases have a head lower than the stored one: from 65530 to 4 the step modulo 65536 is 10 and ten
// rows follow, while from 10 to 5 it would be 65531 and nothing is appended.
const HeadCase kHeads[] = {
    {"Three", std::nullopt, 3, 0, 3},
    {"Sixteen", std::nullopt, 16, 0, 16},
    {"SeventeenKeepsTheNewest16", std::nullopt, 17, 1, 16},
    {"ThreeHundred", std::nullopt, 300, 284, 16},
    {"ThreeToSeven", 3, 7, 3, 4},
    {"ToTheTopOfTheCount", 65500, 65535, 65519, 16},
    {"WentDownAppendsNothing", 10, 5, 0, 0},
    {"WrapPast65535", 65530, 65536 + 4, 65530, 10},
    {"Unchanged", 12, 12, 0, 0},
};
void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }

class Heads14 : public testing::TestWithParam<HeadCase> {};

TEST_P(Heads14, TheNewRecordsOfAChannelAreAppendedOldestFirst) {
  const HeadCase& c = GetParam();
  ReaderRig rig;
  sim::Module14xx spec;
  TR88V_DataModule& m = rig.Module14xx(0x1401, 240, spec);
  sim::PlacePages14xx(*rig.meter, spec, {c.written}, {}, 0);
  const std::string device = rig.folders.Device();
  std::filesystem::create_directories(device);
  if (c.stored) {
    // H1 holds 16-bit heads, low byte first, channel 0 in front: 65500 is 0xFFDC and becomes DC
    // FF.
    std::vector<uint8_t> h1(20, 0);
    h1[0] = static_cast<uint8_t>(*c.stored);
    h1[1] = static_cast<uint8_t>(*c.stored >> 8);
    ASSERT_TRUE(fixtures::WriteTable(device, "V2ErrorH", "NumberRecord,C,4,0,false,H1,C,20,0,false",
                                     {{1, fixtures::TFieldValue::Bytes(h1)}}));
  }
  ASSERT_TRUE(rig.Read("1401", &m));
  std::vector<std::string> expected, got;
  for (uint32_t k = c.first; k < c.first + c.count; ++k)
    expected.push_back(AsString(sim::ErrorEntry14xx(0, k)));
  for (const auto& row : fixtures::ReadRows(device, "V2Error")) got.push_back(RecordBytes(row));
  EXPECT_EQ(got, expected);
  const auto heads = fixtures::ReadRows(device, "V2ErrorH").back()[1];
  EXPECT_EQ(sim::GetLE(reinterpret_cast<const uint8_t*>(heads.data()), 2), c.written % 65536);
  EXPECT_EQ(heads.substr(2), std::string(18, '\0'));
}

INSTANTIATE_TEST_SUITE_P(Readers, Heads14, testing::ValuesIn(kHeads),
                         [](const auto& info) { return std::string(info.param.name); });

// A head that went down is stored, and the next reading counts from it.
TEST(Heads14Later, AHeadThatWentDownIsCountedFromLater) {
  ReaderRig rig;
  sim::Module14xx spec;
  TR88V_DataModule& m = rig.Module14xx(0x1401, 240, spec);
  sim::PlacePages14xx(*rig.meter, spec, {10}, {}, 0);
  ASSERT_TRUE(rig.Read("1401", &m));
  // The head falls from 10 to 5: no row is added, but 5 replaces 10 as the stored head. Were 10
  // kept, the later 8 would still lie below it and records 5 to 7 would be missed.
  sim::PlacePages14xx(*rig.meter, spec, {5}, {}, 0);
  ASSERT_TRUE(rig.Read("1401", &m));
  EXPECT_EQ(Numbers(rig.folders.Device(), "V2Error").size(), 10u);
  sim::PlacePages14xx(*rig.meter, spec, {8}, {}, 0);
  ASSERT_TRUE(rig.Read("1401", &m));
  std::vector<std::string> got;
  for (const auto& row : fixtures::ReadRows(rig.folders.Device(), "V2Error"))
    got.push_back(RecordBytes(row));
  ASSERT_EQ(got.size(), 13u);
  // Rows 0 to 9 come from the first reading, so record 5 is expected at index 10 and record 7 at
  // index 12.
  for (uint32_t k = 5; k < 8; ++k) EXPECT_EQ(got[10 + k - 5], AsString(sim::ErrorEntry14xx(0, k)));
}

// 1401 reads module page 2 only: the other pages' records are not appended, all five heads
// are stored.
TEST(Pages14, PagesAMemberDoesNotReadAddNoRows) {
  ReaderRig rig;
  sim::Module14xx spec;
  TR88V_DataModule& m = rig.Module14xx(0x1401, 240, spec);
  // The counts belong to module pages 0 to 4 and all differ, so a head stored in the wrong place
  // shows; page 2 has the 5 records expected below.
  sim::PlacePages14xx(*rig.meter, spec, {}, {3, 1, 5, 2, 4}, 0);
  ASSERT_TRUE(rig.Read("1401", &m));
  std::vector<std::string> expected, got;
  for (uint32_t k = 0; k < 5; ++k) expected.push_back(AsString(sim::ErrorEntry14xx(102, k)));
  for (const auto& row : fixtures::ReadRows(rig.folders.Module(0), "V2Error"))
    got.push_back(RecordBytes(row));
  EXPECT_EQ(got, expected);
  // Five 16-bit heads, low byte first, then ten zero bytes. The length 10 is given because the
  // literal contains zero bytes and would otherwise end at the first one.
  EXPECT_EQ(fixtures::ReadRows(rig.folders.Module(0), "V2ErrorH").back()[1],
            std::string("\3\0\1\0\5\0\2\0\4\0", 10) + std::string(10, '\0'));
}

struct ConstantCase {
  const char* type;
  int module;
  uint32_t address;
};

// 1407 at the device structure 0x100 + 50 m + 78, 1406 + 74.
TEST(Constant14, IsReadFromTheDeviceStructureAndStored) {
  for (const ConstantCase& c : {ConstantCase{"1407", 0, 0x14E}, ConstantCase{"1407", 3, 0x1E4},
                                ConstantCase{"1406", 1, 0x100 + 50 + 74}}) {
    ReaderRig rig;
    sim::Module14xx spec;
    spec.module = c.module;
    TR88V_DataModule& m = rig.Module14xx(readertest::TypeOf(c.type), 240, spec);
    // Low byte first this is 0x41A00000, the IEEE 754 single 1.25 x 2^4 = 20, which is exact, so
    // the equality checks below need no tolerance.
    rig.meter->WriteFlash(c.address, {0x00, 0x00, 0xA0, 0x41});
    ASSERT_TRUE(rig.Read(c.type, &m)) << c.type;
    EXPECT_EQ(m.TConst, 20.0f) << c.type << " " << c.module;
    // A read request 0x31 carries a four-byte address, low byte first, and then the length. The
    // code is tested first, so parameters of other requests are not touched.
    bool read = false;
    for (const sim::Request& r : rig.meter->Received())
      read |= r.code == 0x31 && sim::GetLE(r.parameters.data(), 4) == c.address &&
              r.parameters[4] == 4;
    EXPECT_TRUE(read) << c.type << " " << c.module;
    platform::IniFile ini(rig.folders.Module(c.module) + "/R88VModuleReestr.ini");
    EXPECT_EQ(ini.ReadFloat("Module", "TConst", 0), 20.0);
    EXPECT_TRUE(rig.captions.Has("OK"));
  }
}

// Through the adapter: base (byte 104) 0x40000 + structure offset (byte 108) 0x200, module 1.
TEST(Constant14, ThroughTheAdapterTheAddressComesFromItsTable) {
  ReaderRig rig;
  rig.net.SetEcho(sim::Echo::None);
  rig.net.SetMasterAddress(0);
  sim::Module14xx spec;
  spec.module = 1;
  sim::Meter& meter = rig.AddMeter(0x1407, 240);
  sim::PlaceModule14xx(meter, spec);
  sim::Adapter& adapter = rig.net.AddAdapter();
  sim::AdapterImage& image = sim::PlaceAdapterImage14xx(adapter, meter, spec, 0, 0);
  adapter.PutFlash(image.PFlash() + 104, 0x40000, 4);
  adapter.PutFlash(image.PFlash() + 108, 0x200, 2);
  // The address is base + structure offset + 50 x module + 78, the last two as in a direct 1407
  // reading: 0x40000 + 0x200 + 50 + 78 = 0x40280.
  adapter.WriteFlash(0x40280, {0x00, 0x00, 0xA0, 0x41});
  rig.Open();
  TR88V_DataModule& m = rig.NewModule(1, meter);
  m.NetAddress = sim::kAdapterAddress;
  m.Loger = true;
  m.pFlash = static_cast<int32_t>(image.PFlash());
  ASSERT_TRUE(rig.Read("1407", &m));
  EXPECT_EQ(m.TConst, 20.0f);
  bool read = false;
  for (const sim::Request& r : adapter.Received())
    read |= r.code == 0x31 && sim::GetLE(r.parameters.data(), 4) == 0x40280 && r.parameters[4] == 4;
  EXPECT_TRUE(read);
}

float FloatAt(const std::string& field) {
  float value;
  std::memcpy(&value, field.data(), 4);
  return value;
}
uint64_t NumberAt(const std::string& field) {
  return sim::GetLE(reinterpret_cast<const uint8_t*>(field.data()), std::min<size_t>(field.size(), 8));
}

// 1404, module 1 on flow channel 0: EV is float 27, E the energy total of channel 0 and Stop
// the stop time at byte 4 of the V2 sums.
TEST(Current14, PowerByModuleEnergyByFlowChannelAStopByModule) {
  ReaderRig rig;
  sim::Module14xx spec;
  spec.module = 1;
  TR88V_DataModule& m = rig.Module14xx(0x1404, 240, spec);
  // With module 1 on flow channel 0, a value picked by the wrong one of the two indexes comes from
  // another place and fails.
  m.FSA = 0;
  ASSERT_TRUE(rig.Read("1404", &m));
  const auto rows = fixtures::ReadRows(rig.folders.Module(1), "V2Current");
  ASSERT_EQ(rows.size(), 1u);
  const auto& r = rows[0];
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ(NumberAt(r[0]), 0u);
  EXPECT_EQ(NumberAt(r[2]), spec.clock);
  EXPECT_EQ(FloatAt(r[3]), sim::LastMeasureValue14xx(0));       // TA
  EXPECT_EQ(FloatAt(r[4]), sim::LastMeasureValue14xx(1));       // TB
  EXPECT_EQ(FloatAt(r[5]), sim::LastMeasureValue14xx(14));      // QA
  EXPECT_EQ(FloatAt(r[6]), sim::LastMeasureValue14xx(20));      // QM
  EXPECT_EQ(NumberAt(r[7]), sim::SumsValue14xx(72));            // U, negative as read
  EXPECT_EQ(NumberAt(r[8]), sim::SumsValue14xx(120));           // M
  EXPECT_EQ(FloatAt(r[9]), sim::LastMeasureValue14xx(27));      // EV
  EXPECT_EQ(NumberAt(r[10]), sim::SumsValue14xx(24));           // E of channel 0
  EXPECT_EQ(NumberAt(r[11]), sim::SumsValue14xx(4));            // Stop of module 1
}

// 140B with TSC 255: TC reads zero; 140C: PA, PB and Stop 0.
TEST(Current14, LoggerMembersWriteAbsentChannelsAsZeroAndNoStopTime) {
  {
    ReaderRig rig;
    TR88V_DataModule& m = rig.Module14xx(0x140B, 240, {});
    m.TSC = 255;
    ASSERT_TRUE(rig.Read("140B", &m));
    const auto r = fixtures::ReadRows(rig.folders.Module(0), "V2Current").at(0);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(FloatAt(r[4]), sim::LastMeasureValue14xx(1));
    EXPECT_EQ(NumberAt(r[5]), 0u);
    EXPECT_EQ(FloatAt(r[8]), sim::LastMeasureValue14xx(5));
    EXPECT_EQ(NumberAt(r[9]), 0u);
    // The absent channel's archives are passed over.
    EXPECT_TRUE(fixtures::ReadRows(rig.folders.Module(0), "V2TCHour").empty());
  }
  {
    ReaderRig rig;
    TR88V_DataModule& m = rig.Module14xx(0x140C, 240, {});
    // The expected floats are 6 + channel: 7 for channel 1 and 8 for channel 2.
    m.PSA = 1;
    m.PSB = 2;
    ASSERT_TRUE(rig.Read("140C", &m));
    const auto r = fixtures::ReadRows(rig.folders.Module(0), "V2Current").at(0);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(FloatAt(r[3]), sim::LastMeasureValue14xx(7));
    EXPECT_EQ(FloatAt(r[4]), sim::LastMeasureValue14xx(8));
    EXPECT_EQ(NumberAt(r[5]), 0u);
  }
}

}  // namespace
