// Whole readings of 14xx modules from the simulated meter and through the logging adapter:
// the V2 archives, current values, error and parameter-change archives and constants.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

constexpr uint32_t kHours = 1500, kDays = 300;

// The record field a column of the default module settings reads (channel letter A..F = 0..5).
uint32_t FieldOf(const std::string& column) {
  if (column == "Date") return sim::V2FieldDate();
  if (column == "E") return sim::V2FieldEnergy(0);  // flow channel A
  const uint32_t channel = static_cast<uint32_t>(column[1] - 'A');
  switch (column[0]) {
    case 'T': return sim::V2FieldTemperature(channel);
    case 'U': return sim::V2FieldVolume(channel);
    case 'M': return sim::V2FieldMass(channel);
    default: return sim::V2FieldPressure(channel);
  }
}

uint64_t Masked(uint64_t value, size_t bytes) {
  return bytes >= 8 ? value : value & ((uint64_t{1} << (8 * bytes)) - 1);
}

// The bytes of every field but NumberRecord, back to back.
std::string RecordBytes(const std::vector<std::string>& row) {
  std::string out;
  for (size_t f = 1; f < row.size(); ++f) out += row[f];
  return out;
}
std::string AsString(const sim::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

struct MemberCase {
  const char* type;
  uint16_t version;
  std::vector<std::string> quantities;
  int firstPage, lastPage;
  size_t editCrc;
};

const MemberCase kMembers[] = {
    {"1401", 240, {"UA"}, 2, 2, 2},
    {"1402", 239, {"TA", "UA", "MA"}, 0, 2, 4},
    {"1404", 250, {"TA", "TB", "UA", "MA", "E"}, 0, 4, 2},
    {"1405", 239, {"TA", "TB", "UA", "MA", "UB", "MB", "E"}, 0, 4, 2},
    {"1406", 240, {"TA", "UA", "MA", "E"}, 0, 4, 2},
    {"1407", 241, {"TA", "TB", "UA", "MA", "UB", "MB", "E"}, 0, 4, 2},
    {"1408", 200, {"TA", "TB", "TC", "UA", "MA", "UB", "MB", "E"}, 0, 4, 2},
    {"1409", 240, {"TA", "TB", "TC", "UA", "MA", "UC", "MC", "E"}, 0, 4, 2},
    {"140A", 238, {"TA", "TB", "TC", "UA", "MA", "UB", "MB", "UC", "MC", "E"}, 0, 4, 2},
    {"140B", 240, {"TA", "TB", "TC", "TD", "TE", "TF"}, 2, 3, 2},
    {"140C", 239, {"PA", "PB"}, 2, 3, 2},
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.type; }

class Reading14 : public testing::TestWithParam<MemberCase> {};

// Module 1 of a meter whose rings wrapped (hours) and did not (days): every table holds the
// meter's records under their own numbers, the newest being the counter; a second reading
// appends no archive row and no error record.
TEST_P(Reading14, EveryTableHoldsTheMetersRecordsOnce) {
  const MemberCase& c = GetParam();
  ReaderRig rig;
  sim::Module14xx spec;
  spec.module = 1;
  TR88V_DataModule& m = rig.Module14xx(readertest::TypeOf(c.type), c.version, spec);
  sim::PlaceArchives14xx(*rig.meter, kHours, kDays);
  sim::PlacePages14xx(*rig.meter, spec, {5, 0, 0, 0, 0, 0, 0, 2}, {1, 2, 3, 4, 5}, 4);

  for (int reading = 0; reading < 2; ++reading) {
    ASSERT_TRUE(rig.Read(c.type, &m)) << reading;
    EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>(static_cast<size_t>(reading + 1), 0));
    const std::string device = rig.folders.Device(), module = rig.folders.Module(1);
    std::vector<std::string> columns{"Date"};
    columns.insert(columns.end(), c.quantities.begin(), c.quantities.end());
    columns.push_back("Stop");
    for (const bool hour : {true, false}) {
      // Direct path on empty tables: a wrapped ring is read from one record after the oldest.
      const uint32_t counter = hour ? kHours : kDays;
      const uint32_t first = hour ? kHours - sim::kHourRecords + 2 : 1;
      for (const std::string& column : columns) {
        const std::string table = "V2" + column + (hour ? "Hour" : "Day");
        const std::string& folder = column == "Date" ? device : module;
        const uint32_t field = column == "Stop" ? sim::V2FieldStop(1) : FieldOf(column);
        const auto rows = fixtures::ReadRows(folder, table);
        const auto numbers = Numbers(folder, table);
        const auto values = Values(folder, table);
        ASSERT_EQ(numbers.size(), counter - first + 1) << table;
        const size_t width = rows.front()[1].size();
        for (size_t i = 0; i < numbers.size(); ++i) {
          ASSERT_EQ(numbers[i], first + i) << table;
          ASSERT_EQ(values[i],
                    Masked(sim::RecordValue14xx(hour, field, numbers[i]), width))
              << table << " row " << i;
        }
      }
    }

    // Errors: device channels 0 and 7, the member's module pages, the parameter changes.
    std::vector<std::string> deviceRecords, moduleRecords, edits;
    for (uint32_t k = 0; k < 5; ++k) deviceRecords.push_back(AsString(sim::ErrorEntry14xx(0, k)));
    for (uint32_t k = 0; k < 2; ++k) deviceRecords.push_back(AsString(sim::ErrorEntry14xx(7, k)));
    for (int p = c.firstPage; p <= c.lastPage; ++p)
      for (uint32_t k = 0; k < static_cast<uint32_t>(p + 1); ++k)
        moduleRecords.push_back(AsString(sim::ErrorEntry14xx(100 + static_cast<uint32_t>(p), k)));
    for (uint32_t k = 0; k < 4; ++k) {
      std::string e = AsString(sim::EditEntry14xx(k));
      edits.push_back(e + std::string(c.editCrc - 2, '\0'));
    }
    std::vector<std::string> got;
    for (const auto& row : fixtures::ReadRows(device, "V2Error")) got.push_back(RecordBytes(row));
    EXPECT_EQ(got, deviceRecords);
    got.clear();
    for (const auto& row : fixtures::ReadRows(module, "V2Error")) got.push_back(RecordBytes(row));
    EXPECT_EQ(got, moduleRecords);
    got.clear();
    for (const auto& row : fixtures::ReadRows(module, "V2Edit")) got.push_back(RecordBytes(row));
    EXPECT_EQ(got, edits);
    EXPECT_EQ(Numbers(device, "V2ErrorH").size(), static_cast<size_t>(reading + 1));
    EXPECT_EQ(Numbers(module, "V2EditH").size(), static_cast<size_t>(reading + 1));
    const auto heads = fixtures::ReadRows(module, "V2ErrorH").back()[1];
    EXPECT_EQ(heads, std::string("\1\0\2\0\3\0\4\0\5\0", 10) + std::string(10, '\0'));
    EXPECT_EQ(fixtures::ReadRows(module, "V2Current").size(), static_cast<size_t>(reading + 1));
  }
  EXPECT_TRUE(rig.captions.Has("OK"));
}

INSTANTIATE_TEST_SUITE_P(Readers, Reading14, testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string("gkdata") + info.param.type; });

}  // namespace
