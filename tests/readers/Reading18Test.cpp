// The 18xx readers end to end against a simulated 18xx meter: every member's current row,
// archives and error pages; the EVh correction; the pressure and temperature constants.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>

#include "platform/IniFile.h"
#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

// The module record settings of these tests: every channel different from the module number.
constexpr int kModule = 1, kFlowA = 2, kFlowB = 1, kFlowC = 0, kEV = 3, kEV2 = 4, kPressureD = 2;
constexpr uint32_t kHours = 30, kDays = 4;

void Configure(TR88V_DataModule& m) {
  m.FSA = kFlowA, m.FSB = kFlowB, m.FSC = kFlowC;
  m.PSA = 0, m.PSB = 1, m.PSD = kPressureD;
  m.EV = kEV;
  m.EV2 = std::to_string(kEV2);
}

uint64_t Bits(float value) { return sim::FloatBits(value); }
// SLastMeasure element x, the V2 sums' totals of channel c, the stop time of module m.
uint64_t T(int x) { return Bits(sim::LastMeasureValue14xx(x)); }
uint64_t U(int c) { return sim::SumsValue14xx(72 + 8 * static_cast<uint32_t>(c)); }
uint64_t M(int c) { return sim::SumsValue14xx(120 + 8 * static_cast<uint32_t>(c)); }
uint64_t E(int c) { return sim::SumsValue14xx(24 + 8 * static_cast<uint32_t>(c)); }
uint64_t Stop(int m) { return sim::SumsValue14xx(4 * static_cast<uint32_t>(m)); }

// The record field an archive quantity is read from with the settings above; `energy` is the
// member's energy channel for the period.
uint32_t FieldOf(const std::string& q, int energy) {
  const std::map<std::string, uint32_t> fields{
      {"TA", sim::V2FieldTemperature(0)}, {"TB", sim::V2FieldTemperature(1)},
      {"TC", sim::V2FieldTemperature(2)}, {"TD", sim::V2FieldTemperature(3)},
      {"TE", sim::V2FieldTemperature(4)}, {"TF", sim::V2FieldTemperature(5)},
      {"PA", sim::V2FieldPressure(0)},    {"PB", sim::V2FieldPressure(1)},
      {"PD", sim::V2FieldPressure(kPressureD)},
      {"UA", sim::V2FieldVolume(kFlowA)}, {"MA", sim::V2FieldMass(kFlowA)},
      {"UB", sim::V2FieldVolume(kFlowB)}, {"MB", sim::V2FieldMass(kFlowB)},
      {"UC", sim::V2FieldVolume(kFlowC)}, {"MC", sim::V2FieldMass(kFlowC)},
      {"E2", sim::V2FieldEnergy(kEV2)},   {"Stop", sim::V2FieldStop(kModule)},
  };
  if (q == "E") return sim::V2FieldEnergy(static_cast<uint32_t>(energy));
  return fields.at(q);
}

struct MemberCase {
  const char* type;
  std::vector<uint64_t> current;  // "V2Current" fields between DateTimeDevice and Stop
  bool stop;                      // Stop holds the module's stop time (else 0)
  std::vector<std::string> quantities;
  int hourEnergy, dayEnergy;  // energy channel of the archives
  size_t moduleErrors;        // module error records appended (one per page read)
  bool evh;                   // the EVh block is asked for
};

void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.type; }

const uint64_t kPA = T(6), kPB = T(7), kPD = T(6 + kPressureD);
const MemberCase kMembers[] = {
    {"1801", {T(14 + kFlowA), U(kFlowA)}, true, {"UA"}, 0, 0, 1, true},
    {"1802", {T(0), T(14 + kFlowA), T(20 + kFlowA), U(kFlowA), M(kFlowA)}, true,
     {"TA", "UA", "MA"}, 0, 0, 3, true},
    {"1804", {T(0), T(1), kPA, kPB, T(14 + kFlowA), T(20 + kFlowA), U(kFlowA), M(kFlowA),
              T(26 + kModule), E(kFlowA)},
     true, {"PA", "PB", "TA", "TB", "UA", "MA", "E"}, kEV, kEV, 5, true},  // firmware 300: EV
    {"1805", {T(0), T(1), kPA, kPB, T(14 + kFlowA), T(20 + kFlowA), T(14 + kFlowB),
              T(20 + kFlowB), U(kFlowA), M(kFlowA), U(kFlowB), M(kFlowB), T(26 + kEV), E(kFlowA)},
     true, {"PA", "PB", "TA", "TB", "UA", "MA", "UB", "MB", "E"}, kFlowA, kFlowA, 5, true},
    {"1806", {T(0), T(14 + kFlowA), T(20 + kFlowA), U(kFlowA), M(kFlowA), T(26 + kModule),
              E(kFlowA)},
     true, {"TA", "UA", "MA", "E"}, kFlowA, kFlowA, 5, true},
    {"1807", {T(0), T(1), Bits(12.5f), kPA, kPB, kPD, T(14 + kFlowA), T(20 + kFlowA),
              T(14 + kFlowB), T(20 + kFlowB), U(kFlowA), M(kFlowA), U(kFlowB), M(kFlowB),
              T(26 + kEV), E(kEV), E(kEV2)},
     true, {"PA", "PB", "PD", "TA", "TB", "UA", "MA", "UB", "MB", "E", "E2"}, kEV, kEV, 5, true},
    {"1808", {T(0), T(1), T(3), T(14 + kFlowA), T(20 + kFlowA), T(14 + kFlowB), T(20 + kFlowB),
              U(kFlowA), M(kFlowA), U(kFlowB), M(kFlowB), T(26 + kModule), E(kEV), E(kEV2)},
     true, {"TA", "TB", "TD", "UA", "MA", "UB", "MB", "E", "E2"}, kFlowA, kFlowA, 5, true},
    {"1809", {T(0), T(1), T(2), T(3), T(14 + kFlowA), T(20 + kFlowA), T(14 + kFlowC),
              T(20 + kFlowC), U(kFlowA), M(kFlowA), U(kFlowC), M(kFlowC), T(26 + kModule), E(kEV),
              E(kEV2)},
     true, {"TA", "TB", "TC", "TD", "UA", "MA", "UC", "MC", "E", "E2"}, kFlowA, kEV, 5, true},
    {"180A", {T(0), T(1), T(2), T(3), T(14 + kFlowA), T(20 + kFlowA), T(14 + kFlowB),
              T(20 + kFlowB), T(14 + kFlowC), T(20 + kFlowC), U(kFlowA), M(kFlowA), U(kFlowB),
              M(kFlowB), U(kFlowC), M(kFlowC), T(26 + kModule), E(kEV), E(kEV2)},
     true, {"TA", "TB", "TC", "TD", "UA", "MA", "UB", "MB", "UC", "MC", "E", "E2"}, kFlowA,
     kFlowA, 5, true},
    {"180B", {T(0), T(1), T(2), T(3), T(4), T(5)}, false, {"TA", "TB", "TC", "TD", "TE", "TF"},
     0, 0, 2, false},
    {"180C", {T(6), T(7)}, false, {"PA", "PB"}, 0, 0, 2, false},
};

class Member18 : public testing::TestWithParam<MemberCase> {};

TEST_P(Member18, ReadsItsCurrentRowArchivesAndErrorPagesAndEndsWithDone) {
  const MemberCase& c = GetParam();
  ReaderRig rig;
  sim::Module18xx spec;
  spec.module = kModule;
  TR88V_DataModule& m = rig.Module18xx(readertest::TypeOf(c.type), 300, spec);
  Configure(m);
  m.TD = 12.5f;
  sim::PlaceArchives18xx(*rig.meter, kHours, kDays);
  sim::PlacePages18xx(*rig.meter, spec, {2}, {1, 1, 1, 1, 1}, 1);
  ASSERT_TRUE(rig.Read(c.type, &m));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  EXPECT_TRUE(rig.error.Codes().empty());
  EXPECT_EQ(m.RepetitionLimit, 1000000000);

  const std::string folder = rig.folders.Module(kModule), device = rig.folders.Device();
  const auto rows = fixtures::ReadRows(folder, "V2Current");
  ASSERT_EQ(rows.size(), 1u);
  const auto& row = rows[0];
  ASSERT_EQ(row.size(), c.current.size() + 4);
  EXPECT_EQ(Values(folder, "V2Current", 0), std::vector<uint64_t>{0});
  EXPECT_EQ(Values(folder, "V2Current", 2), std::vector<uint64_t>{spec.clock});
  for (size_t f = 0; f < c.current.size(); ++f)
    EXPECT_EQ(Values(folder, "V2Current", static_cast<int>(f + 3))[0], c.current[f]) << f;
  EXPECT_EQ(Values(folder, "V2Current", static_cast<int>(row.size() - 1))[0],
            c.stop ? Stop(kModule) : 0u);

  for (bool hour : {true, false}) {
    const uint32_t count = hour ? kHours : kDays;
    const std::string period = hour ? "Hour" : "Day";
    std::vector<uint32_t> numbers;
    for (uint32_t k = 1; k <= count; ++k) numbers.push_back(k);
    EXPECT_EQ(Numbers(device, "V2Date" + period), numbers);
    std::vector<std::string> tables = c.quantities;
    tables.push_back("Stop");
    for (const std::string& q : tables) {
      const uint32_t field = FieldOf(q, hour ? c.hourEnergy : c.dayEnergy);
      std::vector<uint64_t> expected;
      for (uint32_t k = 1; k <= count; ++k) {
        const uint64_t v = sim::RecordValue14xx(hour, field, k);
        // 180B keeps the low 2 bytes of each day TF value.
        expected.push_back(!hour && q == "TF" ? (v & 0xFFFF) : v);
      }
      EXPECT_EQ(Numbers(folder, "V2" + q + period), numbers) << q << period;
      EXPECT_EQ(Values(folder, "V2" + q + period), expected) << q << period;
    }
  }

  EXPECT_EQ(Numbers(device, "V2Error").size(), 2u);
  EXPECT_EQ(Numbers(folder, "V2Error").size(), c.moduleErrors);
  EXPECT_EQ(Numbers(folder, "V2Edit").size(), 1u);
  EXPECT_EQ(Numbers(folder, "V2EditH").size(), 1u);
  EXPECT_EQ(rig.captions.All().back(), "OK");

  size_t evhReads = 0, errorArchive = 0;
  for (const sim::Request& r : rig.meter->Received()) {
    evhReads += r.code == 0x10 && sim::GetLE(r.parameters.data(), 2) == sim::Meter::kRamEVh;
    errorArchive += r.code == 0x31 && sim::GetLE(r.parameters.data(), 4) == sim::kErrorBase2618;
  }
  EXPECT_EQ(evhReads, c.evh ? 1u : 0u);
  EXPECT_EQ(errorArchive, 1u);  // the device heads, at the 18xx error archive
}

INSTANTIATE_TEST_SUITE_P(Readers, Member18, testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string("gkdata") + info.param.type; });

// The EVh correction of "Current" E, with the pair of flow channel A (first, second).
struct EVhCase {
  const char* name;
  const char* type;
  uint16_t device;
  uint32_t first, second;  // raw 32-bit values
  int64_t added;           // to the energy total of flow channel A
};
void PrintTo(const EVhCase& c, std::ostream* os) { *os << c.name; }

uint32_t FloatWord(float v) { return static_cast<uint32_t>(Bits(v)); }

const EVhCase kEVh[] = {
    {"IntegersOn1900", "1804", 0x1900, 10, 3, 7},
    {"IntegerDifferenceBelowZeroAddsNothing", "1805", 0x1900, 3, 10, 0},
    {"IntegerDifferenceZeroAddsNothing", "1804", 0x1900, 8, 8, 0},
    {"FloatPointNineAddsNothing", "1804", 0x1800, FloatWord(2.9f), FloatWord(2.0f), 0},
    {"FloatOnePointNineAddsOne", "1805", 0x1800, FloatWord(3.9f), FloatWord(2.0f), 1},
    {"FloatsOnAnyOtherType", "1805", 0x1A00, FloatWord(100.5f), FloatWord(0.25f), 100},
    {"FloatBelowZeroAddsNothing", "1804", 0x1800, FloatWord(1.0f), FloatWord(5.0f), 0},
    {"UnsignedSecondLargerLowers", "1806", 0x1800, 5, 12, -7},
    {"UnsignedFirstLarger", "1806", 0x1900, 0xFFFFFFF0u, 0x10, int64_t{0xFFFFFFE0}},
    {"NotUsedBy1807", "1807", 0x1800, 1000, 1, 0},
};

class EVh18 : public testing::TestWithParam<EVhCase> {};

TEST_P(EVh18, CorrectsTheEnergyOfTheCurrentRow) {
  const EVhCase& c = GetParam();
  ReaderRig rig;
  sim::Module18xx spec;
  spec.module = kModule;
  spec.evh.fill(0x7777);  // pairs of other channels must not count
  spec.evh[2 * kFlowA] = c.first;
  spec.evh[2 * kFlowA + 1] = c.second;
  TR88V_DataModule& m = rig.Module18xx(c.device, 300, spec);
  Configure(m);
  ASSERT_TRUE(rig.Read(c.type, &m));
  const std::string folder = rig.folders.Module(kModule);
  const auto rows = fixtures::ReadRows(folder, "V2Current");
  ASSERT_EQ(rows.size(), 1u);
  // E is the field before Stop (1807: before E2 and Stop).
  const int e = static_cast<int>(rows[0].size()) - (std::string(c.type) == "1807" ? 3 : 2);
  const uint64_t total = E(std::string(c.type) == "1807" ? kEV : kFlowA);
  EXPECT_EQ(Values(folder, "V2Current", e)[0], total + static_cast<uint64_t>(c.added));
}

INSTANTIATE_TEST_SUITE_P(Readers, EVh18, testing::ValuesIn(kEVh),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the adapter no EVh block is asked for; the correction uses a block cleared at the
// start of the reading, so E is the plain energy total.
TEST(EVh18Adapter, ThroughTheAdapterTheEnergyIsThePlainTotal) {
  ReaderRig rig;
  sim::Module18xx spec;
  spec.evh[0] = 50;
  sim::Meter& meter = rig.AddMeter(0x1900, 300);
  sim::PlaceModule18xx(meter, spec);
  sim::Adapter& adapter = rig.AddAdapter();
  sim::AdapterImage& image = sim::PlaceAdapterImage18xx(adapter, meter, spec, 3, 1);
  rig.Open();
  TR88V_DataModule& m = rig.AdapterModule(0, meter, image);
  ASSERT_TRUE(rig.Read("1804", &m));
  const auto values = Values(rig.folders.Module(0), "V2Current", 12);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], E(0));
  EXPECT_EQ(adapter.ReceivedCount(0x10), 0u);
}

// A pressure whose channel is 255 is the module's constant; 1808's TD is channel TSD's.
struct ConstantFieldCase {
  const char* type;
  int field;  // "V2Current" field index
  std::function<void(TR88V_DataModule&)> set;
  uint64_t expected;
};

TEST(Current18, AbsentPressuresAreTheModulesConstants) {
  const ConstantFieldCase cases[] = {
      {"1804", 5, [](TR88V_DataModule& m) { m.PSA = 255, m.PA = 0.6f; }, Bits(0.6f)},
      {"1804", 6, [](TR88V_DataModule& m) { m.PSB = 255, m.PB = 1.5f; }, Bits(1.5f)},
      {"1805", 6, [](TR88V_DataModule& m) { m.PSB = 255, m.PB = 2.5f; }, Bits(2.5f)},
      {"1807", 8, [](TR88V_DataModule& m) { m.PSD = 255, m.PD = 0.25f; }, Bits(0.25f)},
      {"1807", 8, [](TR88V_DataModule& m) { m.PSD = 3; }, T(9)},
      {"180C", 4, [](TR88V_DataModule& m) { m.PSB = 255, m.PB = 1.5f; }, 0},
      {"1808", 5, [](TR88V_DataModule& m) { m.TSD = 5; }, T(5)},
  };
  for (const ConstantFieldCase& c : cases) {
    ReaderRig rig;
    TR88V_DataModule& m = rig.Module18xx(readertest::TypeOf(c.type), 300, {});
    c.set(m);
    ASSERT_TRUE(rig.Read(c.type, &m)) << c.type;
    EXPECT_EQ(Values(rig.folders.Module(0), "V2Current", c.field)[0], c.expected)
        << c.type << " field " << c.field;
  }
}

// 1807 reads TD at the module structure 0x100 + 58 m + 84 and writes "TD", not "TConst"; its
// row carries the TD from before the reading. 1806 reads "TConst" at 0x100 + 50 m + 74.
struct ConstantCase {
  const char* type;
  int module;
  uint32_t address;
  const char* key;
};

TEST(Constant18, IsReadFromTheModuleStructureAndStoredUnderTheMembersKey) {
  for (const ConstantCase& c : {ConstantCase{"1807", 2, 0x1C8, "TD"},
                                ConstantCase{"1807", 0, 0x154, "TD"},
                                ConstantCase{"1806", 1, 0x17C, "TConst"}}) {
    ReaderRig rig;
    sim::Module18xx spec;
    spec.module = c.module;
    TR88V_DataModule& m = rig.Module18xx(readertest::TypeOf(c.type), 300, spec);
    m.TD = 7.0f;
    rig.meter->WriteFlash(c.address, {0x00, 0x00, 0xA0, 0x41});  // 20.0
    ASSERT_TRUE(rig.Read(c.type, &m)) << c.type;
    const bool td = std::string(c.key) == "TD";
    EXPECT_EQ(td ? m.TD : m.TConst, 20.0f) << c.type;
    EXPECT_EQ(td ? m.TConst : m.TD, td ? 0.0f : 7.0f) << c.type;
    bool read = false;
    for (const sim::Request& r : rig.meter->Received())
      read |= r.code == 0x31 && sim::GetLE(r.parameters.data(), 4) == c.address &&
              r.parameters[4] == 4;
    EXPECT_TRUE(read) << c.type << " " << c.module;
    platform::IniFile ini(rig.folders.Module(c.module) + "/R88VModuleReestr.ini");
    EXPECT_EQ(ini.ReadFloat("Module", c.key, 0), 20.0) << c.type;
    EXPECT_FALSE(ini.ValueExists("Module", td ? "TConst" : "TD")) << c.type;
    if (td) {  // the row was written before the constant was read
      EXPECT_EQ(Values(rig.folders.Module(c.module), "V2Current", 5)[0], Bits(7.0f));
    }
    EXPECT_TRUE(rig.captions.Has("OK"));
  }
}

// The members whose form carries the date-time component write the PC's time as
// "dd.MM.yy HH:mm:ss" (8 characters at midnight), zero bytes after it up to 20.
bool FixedDateTimeText(const std::string& text) {
  const std::string shape = std::string("00.00.00 00:00:00").substr(0, text.size());
  if (text.size() != 8 && text.size() != 17) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (shape[i] == '0' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i])
      return false;
  return true;
}

TEST(Current18, FiveMembersWriteThePCTimeInTheFixedFormat) {
  for (const char* type : {"1805", "1807", "1808", "1809", "180A"}) {
    ReaderRig rig;
    TR88V_DataModule& m = rig.Module18xx(readertest::TypeOf(type), 300, {});
    ASSERT_TRUE(rig.Read(type, &m)) << type;
    const auto rows = fixtures::ReadRows(rig.folders.Module(0), "V2Current");
    ASSERT_EQ(rows.size(), 1u) << type;
    const std::string field = rows[0][1];
    ASSERT_EQ(field.size(), 20u);
    const std::string text = field.substr(0, field.find('\0'));
    EXPECT_TRUE(FixedDateTimeText(text)) << type << " " << text;
    EXPECT_EQ(field.find_first_not_of('\0', text.size()), std::string::npos) << type;
  }
}

// EV2 that names no channel (not a number, or no channel of the sums) means no second energy:
// E2 is 0 and its archive tables are neither asked for nor filled.
TEST(SecondEnergy18, AnEV2ThatNamesNoChannelMeansNoSecondEnergy) {
  for (const char* ev2 : {"", "x4", "7"}) {
    ReaderRig rig;
    TR88V_DataModule& m = rig.Module18xx(0x1808, 300, {});
    m.EV2 = ev2;
    sim::PlaceArchives18xx(*rig.meter, 6, 2);
    ASSERT_TRUE(rig.Read("1808", &m)) << ev2;
    EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0}) << ev2;
    const std::string folder = rig.folders.Module(0);
    const auto rows = fixtures::ReadRows(folder, "V2Current");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Values(folder, "V2Current", static_cast<int>(rows[0].size()) - 2)[0], 0u) << ev2;
    EXPECT_TRUE(Numbers(folder, "V2E2Hour").empty()) << ev2;
    EXPECT_TRUE(Numbers(folder, "V2E2Day").empty()) << ev2;
    EXPECT_EQ(Numbers(folder, "V2EHour").size(), 6u) << ev2;
    EXPECT_EQ(Numbers(folder, "V2StopDay").size(), 2u) << ev2;
  }
}

}  // namespace
