// The tables each built reader creates on empty folders, read back through the table engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "components/VqCustomTable.h"
#include "tests/readers/ReaderRig.h"

namespace {

using readertest::ModuleFolders;

// Every table in `folder`: name -> "FIELD,width,...|record size".
std::map<std::string, std::string> Descriptors(const std::string& folder) {
  // The map sorts by table name, so two results compare equal whatever order the directory is
  // listed in. The iterator throws on a folder that does not exist, so a reader must have made the
  // folder's tables, or the test the folder, beforehand.
  std::map<std::string, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Only .VQD files count as tables here; the .VQB partner is checked at the end of the loop,
    // and its absence fails the test but leaves the entry in the map.
    if (entry.path().extension() != ".VQD") continue;
    const std::string name = entry.path().stem().string();
    TVqCustomTable table;
    table.SetReadOnly(true);
    table.SetPath(folder);
    table.SetTableName(name);
    table.SetActive(true);
    std::string text;
    // Each field adds its name and width, and the record size follows the bar. A table of a 4-byte
    // number and a 4-byte stop reads "NUMBERRECORD,4,STOP,4,|8".
    for (int f = 0; f < table.GetFieldCount(); ++f)
      text += table.GetFieldsName()[static_cast<size_t>(f)] + "," +
              table.GetFieldsLength1()[static_cast<size_t>(f)] + ",";
    out[name] = text + "|" + std::to_string(table.GetRecordSize());
    table.SetActive(false);
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + name + ".VQB")) << name;
  }
  return out;
}

// Runs reader `type` on module folder `n` of `folders` with no port: it creates its tables and
// sends nothing.
void CreateTables(ModuleFolders& folders, const std::string& type, int n,
                  std::function<void(TR88V_DataModule&)> adjust = nullptr) {
  // The label is declared before the module that is given its address, so it is destroyed after
  // it.
  TVqLabel label;
  auto module = folders.MakeModule(n, &label);
  // The adjustment has to come before the reader's entry runs, since the entry decides from the
  // module's settings which tables to create.
  if (adjust) adjust(*module);
  TReaderUpDadaBaza entry = readertest::ReaderExport(type);
  // A fatal assertion leaves only this helper. The calling test carries on and then fails on the
  // tables that were not made.
  ASSERT_NE(entry, nullptr);
  testsupport::RunOnDevice([&] { entry(module.get(), {}, {}); });
}

// One reader's expected catalogue. The number of tables spans both folders: 4 in the device
// folder, 7 fixed ones in the module folder, and an hour and a day table for each quantity. For
// 1001 that is 4 + 7 + 2 = 13.
struct CatalogueCase {
  const char* type;
  size_t tables;
  std::string current;  // the value fields of "Current" between DateTimeDevice and Stop
  int currentSize;
  // 8 stands for a 4-byte NumberRecord and a 4-byte time, 24 for a 20-byte NumberRecord and the
  // same time.
  int dateHourSize;
  std::string editH;  // "EditH" field and width
  std::vector<std::string> quantities;  // module hour/day tables between Date and Stop
  // 0 where the member has no temperature quantity, in which case the width is not used.
  int dayTemperatureWidth;
};

// The size of "Current" can be checked by hand: 4 + 20 + 4 bytes come before the value fields and
// 4 for Stop after them. For 1001 the values take 4 + 8, which gives 44. A changed field list
// needs its size changed with it, and a changed quantity list needs its table count changed by two
// for each quantity.
const CatalogueCase kCases[] = {
    {"1001", 13, "QA,4,U,8,", 44, 8, "H1,20,", {"UA"}, 0},
    {"1002", 17, "TA,4,QA,4,QM,4,U,8,M,8,", 60, 8, "H1,20,", {"TA", "UA", "MA"}, 4},
    {"1004", 21, "TA,4,TB,4,QA,4,QM,4,U,8,M,8,EV,4,E,8,", 76, 24, "H1,20,",
     {"TA", "TB", "UA", "MA", "E"}, 4},
    {"1005", 25, "TA,4,TB,4,QVA,4,QMA,4,QVB,4,QMB,4,UA,8,MA,8,UB,8,MB,8,EV,4,E,8,", 100, 24,
     "EDITH1,2,", {"TA", "TB", "UA", "MA", "UB", "MB", "E"}, 4},
    {"1007", 25, "TA,4,TB,4,QVA,4,QMA,4,QVB,4,QMB,4,UA,8,MA,8,UB,8,MB,8,EV,4,E,8,", 100, 24,
     "EDITH1,2,", {"TA", "TB", "UA", "MA", "UB", "MB", "E"}, 4},
    {"1008", 27, "TA,4,TB,4,TC,4,QVA,4,QMA,4,QVB,4,QMB,4,UA,8,MA,8,UB,8,MB,8,EV,4,E,8,", 104, 24,
     "EDITH1,2,", {"TA", "TB", "TC", "UA", "MA", "UB", "MB", "E"}, 4},
    {"1009", 27, "TA,4,TB,4,TC,4,QVA,4,QMA,4,QVC,4,QMC,4,UA,8,MA,8,UC,8,MC,8,EV,4,E,8,", 104, 24,
     "EDITH1,2,", {"TA", "TB", "TC", "UA", "MA", "UC", "MC", "E"}, 4},
    {"100A", 31,
     "TA,4,TB,4,TC,4,QVA,4,QMA,4,QVB,4,QMB,4,QVC,4,QMC,4,UA,8,MA,8,UB,8,MB,8,UC,8,MC,8,EV,4,E,8,",
     128, 24, "EDITH1,2,", {"TA", "TB", "TC", "UA", "MA", "UB", "MB", "UC", "MC", "E"}, 4},
    {"100B", 23, "TA,4,TB,4,TC,4,TD,4,TE,4,TF,4,", 56, 8, "H1,20,",
     {"TA", "TB", "TC", "TD", "TE", "TF"}, 2},
};

// GoogleTest finds this overload through the argument's type and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.type; }

class Catalogue : public testing::TestWithParam<CatalogueCase> {};

// Every expected table is looked up with at(), which throws on a missing name and so fails the
// test. Together with the total count this also rules out additional tables.
TEST_P(Catalogue, EmptyFoldersGetTheMemberTablesAndASecondCallCreatesNothing) {
  const CatalogueCase& c = GetParam();
  ModuleFolders folders;
  CreateTables(folders, c.type, 0);
  const auto device = Descriptors(folders.Device());
  const auto module = Descriptors(folders.Module(0));
  EXPECT_EQ(device.size(), 4u);
  EXPECT_EQ(device.size() + module.size(), c.tables);

  const std::string number = "NUMBERRECORD,4,";
  // The widths add up to the record size: 4 + 1 + 1 + 1 + 1 + 4 = 12. The device folder and the
  // module folder share this one layout.
  const std::string error = number + "ERROREVENT,1,MODULENOMER,1,DEVICENOMER,1,PARAMETR,1,DATE,4,|12";
  EXPECT_EQ(device.at("ErrorH"), number + "H1,20,|24");
  EXPECT_EQ(device.at("Error"), error);
  EXPECT_EQ(device.at("DateHour"), (c.dateHourSize == 8 ? number : "NUMBERRECORD,20,") +
                                       std::string("DATETIME,4,|") + std::to_string(c.dateHourSize));
  EXPECT_EQ(device.at("DateDay"), number + "DATETIME,4,|8");
  EXPECT_EQ(module.at("Current"), number + "DATETIMEPC,20,DATETIMEDEVICE,4," + c.current +
                                      "STOP,4,|" + std::to_string(c.currentSize));
  EXPECT_EQ(module.at("ErrorH"), number + "H6,20,|24");
  EXPECT_EQ(module.at("Error"), error);
  // A 20-byte text field after the 4-byte number makes 24, a 2-byte field makes 6.
  EXPECT_EQ(module.at("EditH"), number + c.editH + "|" + (c.editH == "H1,20," ? "24" : "6"));
  EXPECT_EQ(module.at("Edit"), number +
                                   "ERROREVENT,1,MODULENOMER,1,MODULENOMER,1,PARAMETER,1,DATE,4,"
                                   "LASTDATA,4,NEWDATA,4,|20");
  EXPECT_EQ(module.at("StopHour"), number + "STOP,2,|6");
  EXPECT_EQ(module.at("StopDay"), number + "STOP,4,|8");
  for (const std::string& q : c.quantities) {
    // The first letter alone picks the width. TAHour is 4 + 2 = 6 bytes and UAHour 4 + 4 = 8. In
    // the day tables a temperature takes the row's own width, so TADay is 8 bytes for 1002 but 6
    // for 100B.
    const bool t = q[0] == 'T';
    EXPECT_EQ(module.at(q + "Hour"), number + q + "," + (t ? "2" : "4") + ",|" + (t ? "6" : "8"));
    const int dayWidth = t ? c.dayTemperatureWidth : 4;
    EXPECT_EQ(module.at(q + "Day"),
              number + q + "," + std::to_string(dayWidth) + ",|" + std::to_string(4 + dayWidth));
  }

  // A second call on the same folders creates nothing and keeps the rows.
  ASSERT_TRUE(fixtures::AppendRows(folders.Module(0), "StopDay", {{1, 60}}));
  CreateTables(folders, c.type, 0);
  EXPECT_EQ(Descriptors(folders.Device()), device);
  EXPECT_EQ(Descriptors(folders.Module(0)), module);
  // Equal descriptors would not reveal a table that was made anew and empty; the appended row with
  // number 1 does.
  EXPECT_EQ(readertest::Numbers(folders.Module(0), "StopDay"), std::vector<uint32_t>{1});
}

// ValuesIn copies the rows while the program's static objects are being set up, so the array has
// to be defined above this in the same source file. The name must consist of letters, digits and
// underscores, which the type codes satisfy.
INSTANTIATE_TEST_SUITE_P(Readers, Catalogue, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string("gkdata") + info.param.type; });

// 255 marks a temperature channel as absent. Each of the three channels loses an hour and a day
// table, so 23 becomes 17; the 4 added to the module's count are the device tables.
TEST(Catalogue100B, AbsentTemperatureChannelsHaveNoTablesButKeepTheirCurrentFields) {
  ModuleFolders folders;
  CreateTables(folders, "100B", 0, [](TR88V_DataModule& m) { m.TSD = m.TSE = m.TSF = 255; });
  const auto module = Descriptors(folders.Module(0));
  EXPECT_EQ(module.size() + 4, 17u);
  for (const char* name : {"TDHour", "TEHour", "TFHour", "TDDay", "TEDay", "TFDay"})
    EXPECT_EQ(module.count(name), 0u) << name;
  EXPECT_EQ(module.count("TCDay"), 1u);
  // The record is as long as with all six channels: 4 + 20 + 4 + 6 x 4 + 4 = 56.
  EXPECT_EQ(module.at("Current").substr(module.at("Current").size() - 3), "|56");
}

// The device-folder "DateHour" keeps the NumberRecord width of the reader that made it.
TEST(SharedDeviceTables, DateHourKeepsTheWidthOfWhicheverReaderMadeIt) {
  // Both orders are run, since either reader may come first. The second one works on module folder
  // 1 but meets the device folder that the first has already filled.
  for (const auto& [first, second, size] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"1001", "1004", "|8"},
                                                                       {"1004", "1001", "|24"}}) {
    ModuleFolders folders;
    CreateTables(folders, first, 0);
    CreateTables(folders, second, 1);
    const std::string d = Descriptors(folders.Device()).at("DateHour");
    EXPECT_EQ(d.substr(d.size() - size.size()), size) << first << " then " << second;
  }
}

// The V2 tables of the 14xx members.
struct Catalogue14Case {
  // The rows are built like those of CatalogueCase but carry no day width for temperatures,
  // because the tests derive the V2 widths from the quantity's name.
  const char* type;
  size_t tables;
  std::string current;
  int currentSize;
  int dateHourSize;
  std::string editH;
  int editSize;  // "V2Edit": 22, or 24 with a 4-byte "CRC"
  std::vector<std::string> quantities;
};

// Shared by 1405 and 1407, whose rows differ only in the DateHour size. It has to be defined above
// the array, because objects in one source file are initialised in the order of their definitions.
const std::string k1405Current =
    "TA,4,TB,4,QVA,4,QMA,4,QVB,4,QMB,4,UA,8,MA,8,UB,8,MB,8,EV,4,E,8,";
const Catalogue14Case kCases14[] = {
    {"1401", 13, "QA,4,U,8,", 44, 8, "H1,20,", 22, {"UA"}},
    {"1402", 17, "TA,4,QA,4,QM,4,U,8,M,8,", 60, 8, "H1,20,", 24, {"TA", "UA", "MA"}},
    {"1404", 21, "TA,4,TB,4,QA,4,QM,4,U,8,M,8,EV,4,E,8,", 76, 8, "H1,20,", 22,
     {"TA", "TB", "UA", "MA", "E"}},
    {"1405", 25, k1405Current, 100, 8, "EDITH1,2,", 22, {"TA", "TB", "UA", "MA", "UB", "MB", "E"}},
    {"1406", 19, "TA,4,QA,4,QM,4,U,8,M,8,EV,4,E,8,", 72, 8, "H1,20,", 22, {"TA", "UA", "MA", "E"}},
    {"1407", 25, k1405Current, 100, 24, "EDITH1,2,", 22, {"TA", "TB", "UA", "MA", "UB", "MB", "E"}},
    {"1408", 27, "TA,4,TB,4,TC,4,QVA,4,QMA,4,QVB,4,QMB,4,UA,8,MA,8,UB,8,MB,8,EV,4,E,8,", 104, 8,
     "EDITH1,2,", 22, {"TA", "TB", "TC", "UA", "MA", "UB", "MB", "E"}},
    {"1409", 27, "TA,4,TB,4,TC,4,QVA,4,QMA,4,QVC,4,QMC,4,UA,8,MA,8,UC,8,MC,8,EV,4,E,8,", 104, 8,
     "EDITH1,2,", 22, {"TA", "TB", "TC", "UA", "MA", "UC", "MC", "E"}},
    {"140A", 31,
     "TA,4,TB,4,TC,4,QVA,4,QMA,4,QVB,4,QMB,4,QVC,4,QMC,4,UA,8,MA,8,UB,8,MB,8,UC,8,MC,8,EV,4,E,8,",
     128, 8, "EDITH1,2,", 22, {"TA", "TB", "TC", "UA", "MA", "UB", "MB", "UC", "MC", "E"}},
    {"140B", 23, "TA,4,TB,4,TC,4,TD,4,TE,4,TF,4,", 56, 8, "H1,20,", 22,
     {"TA", "TB", "TC", "TD", "TE", "TF"}},
    {"140C", 15, "PA,4,PB,4,", 40, 8, "H1,20,", 22, {"PA", "PB"}},
};

// The 18xx suite uses the same struct, so its parameters are printed by this overload too.
void PrintTo(const Catalogue14Case& c, std::ostream* os) { *os << c.type; }

class Catalogue14 : public testing::TestWithParam<Catalogue14Case> {};

// Differs from the first catalogue in more than the name prefix: the error and edit records end in
// a CRC, the device's V2ErrorH keeps its H1 field, and V2StopHour holds a 4-byte stop instead of 2
// bytes.
TEST_P(Catalogue14, EmptyFoldersGetTheV2TablesAndASecondCallCreatesNothing) {
  const Catalogue14Case& c = GetParam();
  ModuleFolders folders;
  // Absent channels change nothing in the catalogue.
  CreateTables(folders, c.type, 0, [](TR88V_DataModule& m) { m.TSC = m.FSC = m.PSB = 255; });
  const auto device = Descriptors(folders.Device());
  const auto module = Descriptors(folders.Module(0));
  std::vector<std::string> deviceNames;
  for (const auto& [name, text] : device) deviceNames.push_back(name);
  // The names come out of a sorted map, so the expected list must be in alphabetical order.
  EXPECT_EQ(deviceNames, (std::vector<std::string>{"V2DateDay", "V2DateHour", "V2Error", "V2ErrorH"}));
  EXPECT_EQ(device.size() + module.size(), c.tables);

  const std::string number = "NUMBERRECORD,4,";
  // The 12 bytes of the earlier error record and a 2-byte CRC make 14.
  const std::string error =
      number + "ERROREVENT,1,MODULENOMER,1,DEVICENOMER,1,PARAMETR,1,DATE,4,CRC,2,|14";
  EXPECT_EQ(device.at("V2ErrorH"), number + "H1,20,|24");
  EXPECT_EQ(device.at("V2Error"), error);
  EXPECT_EQ(device.at("V2DateHour"), (c.dateHourSize == 8 ? number : "NUMBERRECORD,20,") +
                                         std::string("DATETIME,4,|") + std::to_string(c.dateHourSize));
  EXPECT_EQ(device.at("V2DateDay"), number + "DATETIME,4,|8");
  EXPECT_EQ(module.at("V2Current"), number + "DATETIMEPC,20,DATETIMEDEVICE,4," + c.current +
                                        "STOP,4,|" + std::to_string(c.currentSize));
  EXPECT_EQ(module.at("V2ErrorH"), number + "H6,20,|24");
  EXPECT_EQ(module.at("V2Error"), error);
  EXPECT_EQ(module.at("V2EditH"), number + c.editH + "|" + (c.editH == "H1,20," ? "24" : "6"));
  // The fields before the CRC take 20 bytes, so the CRC's width is the row's size less 20: 2 for a
  // size of 22, and 4 for the 24 of 1402.
  EXPECT_EQ(module.at("V2Edit"), number +
                                     "ERROREVENT,1,MODULENOMER,1,MODULENOMER,1,PARAMETER,1,DATE,4,"
                                     "LASTDATA,4,NEWDATA,4,CRC," +
                                     std::to_string(c.editSize - 20) + ",|" +
                                     std::to_string(c.editSize));
  EXPECT_EQ(module.at("V2StopHour"), number + "STOP,4,|8");
  EXPECT_EQ(module.at("V2StopDay"), number + "STOP,4,|8");
  for (const std::string& q : c.quantities) {
    // Temperatures and pressures are stored in 4 bytes and make 8-byte records; other quantities
    // take 8 bytes and make 12. Hour and day tables agree in this.
    const bool narrow = q[0] == 'T' || q[0] == 'P';
    const std::string wide = number + q + "," + (narrow ? "4,|8" : "8,|12");
    EXPECT_EQ(module.at("V2" + q + "Hour"), wide) << q;
    // The one exception is the day table of TF in 140B, with a 2-byte value and a 6-byte record.
    // Its hour table keeps the 4-byte value.
    const bool tfDay = std::string(c.type) == "140B" && q == "TF";
    EXPECT_EQ(module.at("V2" + q + "Day"), tfDay ? number + "TF,2,|6" : wide) << q;
  }

  ASSERT_TRUE(fixtures::AppendRows(folders.Module(0), "V2StopDay", {{1, 60}}));
  CreateTables(folders, c.type, 0);
  EXPECT_EQ(Descriptors(folders.Device()), device);
  EXPECT_EQ(Descriptors(folders.Module(0)), module);
  EXPECT_EQ(readertest::Numbers(folders.Module(0), "V2StopDay"), std::vector<uint32_t>{1});
}

INSTANTIATE_TEST_SUITE_P(Readers, Catalogue14, testing::ValuesIn(kCases14),
                         [](const auto& info) { return std::string("gkdata") + info.param.type; });

// "name.*": a file of the name with any extension counts, a longer name does not.
TEST(Catalogue14Names, TheDotMustFollowTheName) {
  // Two stray files stand in the way of V2ErrorH and V2EDay. Descriptors does not list them, as
  // their extensions are not .VQD, so a count of 0 means that the reader left the name alone.
  ModuleFolders folders;
  // Opening an ofstream does not make directories, and no reader has run yet to make the module's
  // folder.
  std::filesystem::create_directories(folders.Module(0));
  std::ofstream(folders.Device() + "/V2ErrorH.x") << "x";
  std::ofstream(folders.Module(0) + "/V2EDay.old") << "x";
  CreateTables(folders, "1405", 0);
  const auto device = Descriptors(folders.Device());
  const auto module = Descriptors(folders.Module(0));
  EXPECT_EQ(device.count("V2Error"), 1u);
  EXPECT_EQ(device.count("V2ErrorH"), 0u);
  EXPECT_EQ(module.count("V2EDay"), 0u);
  // These names share the beginning V2E with the blocked one, so a match on a mere prefix would
  // show up here.
  EXPECT_EQ(module.count("V2EHour"), 1u);
  EXPECT_EQ(module.count("V2Edit"), 1u);
}

// The shared "V2DateHour" keeps the NumberRecord width of the reader that made it.
TEST(SharedDeviceTables, V2DateHourKeepsTheWidthOfWhicheverReaderMadeIt) {
  // 1405 makes a 4-byte NumberRecord and 1407 a 20-byte one, which gives records of 8 and 24
  // bytes. The second reader must accept the table as it finds it.
  for (const auto& [first, second, size] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"1405", "1407", "|8"},
                                                                       {"1407", "1405", "|24"}}) {
    ModuleFolders folders;
    CreateTables(folders, first, 0);
    CreateTables(folders, second, 1);
    const std::string d = Descriptors(folders.Device()).at("V2DateHour");
    EXPECT_EQ(d.substr(d.size() - size.size()), size) << first << " then " << second;
  }
}

// The V2 tables of the 18xx members.
const Catalogue14Case kCases18[] = {
    {"1801", 13, "QA,4,U,8,", 44, 8, "H1,20,", 22, {"UA"}},
    {"1802", 17, "TA,4,QA,4,QM,4,U,8,M,8,", 60, 8, "H1,20,", 24, {"TA", "UA", "MA"}},
    {"1804", 25, "TA,4,TB,4,PA,4,PB,4,QA,4,QM,4,U,8,M,8,EV,4,E,8,", 84, 8, "H1,20,", 22,
     {"PA", "PB", "TA", "TB", "UA", "MA", "E"}},
    {"1805", 29, "TA,4,TB,4,PA,4,PB,4,QVA,4,QMA,4,QVB,4,QMB,4,UA,8,MA,8,UB,8,MB,8,EV,4,E,8,", 108,
     8, "EDITH1,2,", 22, {"PA", "PB", "TA", "TB", "UA", "MA", "UB", "MB", "E"}},
    {"1806", 19, "TA,4,QA,4,QM,4,U,8,M,8,EV,4,E,8,", 72, 8, "H1,20,", 22, {"TA", "UA", "MA", "E"}},
    {"1807", 33,
     "TA,4,TB,4,TD,4,PA,4,PB,4,PD,4,QVA,4,QMA,4,QVB,4,QMB,4,UA,8,MA,8,UB,8,MB,8,EV,4,E,8,E2,8,", 124,
     24, "EDITH1,2,", 22, {"PA", "PB", "PD", "TA", "TB", "UA", "MA", "UB", "MB", "E", "E2"}},
    {"1808", 29, "TA,4,TB,4,TD,4,QVA,4,QMA,4,QVB,4,QMB,4,UA,8,MA,8,UB,8,MB,8,EV,4,E,8,E2,8,", 112, 8,
     "EDITH1,2,", 22, {"TA", "TB", "TD", "UA", "MA", "UB", "MB", "E", "E2"}},
    {"1809", 31, "TA,4,TB,4,TC,4,TD,4,QVA,4,QMA,4,QVC,4,QMC,4,UA,8,MA,8,UC,8,MC,8,EV,4,E,8,E2,8,", 116,
     8, "EDITH1,2,", 22, {"TA", "TB", "TC", "TD", "UA", "MA", "UC", "MC", "E", "E2"}},
    {"180A", 35,
     "TA,4,TB,4,TC,4,TD,4,QVA,4,QMA,4,QVB,4,QMB,4,QVC,4,QMC,4,UA,8,MA,8,UB,8,MB,8,UC,8,MC,8,EV,4,E,"
     "8,E2,8,",
     140, 8, "EDITH1,2,", 22,
     {"TA", "TB", "TC", "TD", "UA", "MA", "UB", "MB", "UC", "MC", "E", "E2"}},
    {"180B", 23, "TA,4,TB,4,TC,4,TD,4,TE,4,TF,4,", 56, 8, "H1,20,", 22,
     {"TA", "TB", "TC", "TD", "TE", "TF"}},
    {"180C", 15, "PA,4,PB,4,", 40, 8, "H1,20,", 22, {"PA", "PB"}},
};

class Catalogue18 : public testing::TestWithParam<Catalogue14Case> {};

// Checks the texts that vary between the members and relies on counts for the remaining tables,
// whose fields are not compared here.
TEST_P(Catalogue18, EmptyFoldersGetTheMemberTablesAndNoOthers) {
  const Catalogue14Case& c = GetParam();
  ModuleFolders folders;
  CreateTables(folders, c.type, 0, [](TR88V_DataModule& m) { m.PSB = m.TSC = 255; });
  const auto device = Descriptors(folders.Device());
  const auto module = Descriptors(folders.Module(0));
  EXPECT_EQ(device.size(), 4u);
  EXPECT_EQ(device.size() + module.size(), c.tables);
  const std::string number = "NUMBERRECORD,4,";
  EXPECT_EQ(device.at("V2DateHour"), (c.dateHourSize == 8 ? number : "NUMBERRECORD,20,") +
                                         std::string("DATETIME,4,|") + std::to_string(c.dateHourSize));
  EXPECT_EQ(module.at("V2Current"), number + "DATETIMEPC,20,DATETIMEDEVICE,4," + c.current +
                                        "STOP,4,|" + std::to_string(c.currentSize));
  EXPECT_EQ(module.at("V2EditH"), number + c.editH + "|" + (c.editH == "H1,20," ? "24" : "6"));
  // Three characters are enough because each row's size has two digits, as in "|22".
  EXPECT_EQ(module.at("V2Edit").substr(module.at("V2Edit").size() - 3),
            "|" + std::to_string(c.editSize));
  size_t quantityTables = 0;
  for (const std::string& q : c.quantities) {
    const bool narrow = q[0] == 'T' || q[0] == 'P';
    // The second energy's tables name their field E, as the energy's do.
    const std::string field = q == "E2" ? "E" : q;
    // For E2 the table name and the field name differ: V2E2Hour reads "NUMBERRECORD,4,E,8,|12".
    const std::string wide = number + field + "," + (narrow ? "4,|8" : "8,|12");
    EXPECT_EQ(module.at("V2" + q + "Hour"), wide) << q;
    const bool tfDay = std::string(c.type) == "180B" && q == "TF";
    EXPECT_EQ(module.at("V2" + q + "Day"), tfDay ? number + "TF,2,|6" : wide) << q;
    quantityTables += 2;
  }
  // Current, two error and two edit tables, two stop tables and the quantities: nothing else.
  EXPECT_EQ(module.size(), 7 + quantityTables);
}

INSTANTIATE_TEST_SUITE_P(Readers, Catalogue18, testing::ValuesIn(kCases18),
                         [](const auto& info) { return std::string("gkdata") + info.param.type; });

// Every file of a folder: name -> bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Sub-folders are passed over, so a comparison covers one level of the folder only.
    if (!entry.is_regular_file()) continue;
    // Binary mode keeps the bytes as stored, with no translation of line ends.
    std::ifstream in(entry.path(), std::ios::binary);
    out[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

class Twins18 : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// Runs both readers on separate empty folders and compares file names and contents in one step, so
// an additional file on either side fails as well. Both modules keep their default settings, since
// a channel marked absent on one side only could make the folders differ.
TEST_P(Twins18, TheTablesAreByteForByteThoseOfThe14xxTwin) {
  const auto [member, twin] = GetParam();
  ModuleFolders mine, theirs;
  CreateTables(mine, member, 0);
  CreateTables(theirs, twin, 0);
  EXPECT_EQ(Files(mine.Device()), Files(theirs.Device()));
  EXPECT_EQ(Files(mine.Module(0)), Files(theirs.Module(0)));
  // Two empty folders would also compare equal, so this makes sure that something was compared.
  EXPECT_FALSE(Files(mine.Module(0)).empty());
}

// These are the pairs whose rows agree in kCases18 and kCases14. The other 18xx members have
// additional pressure, temperature or second energy fields, so their tables cannot match.
INSTANTIATE_TEST_SUITE_P(Readers, Twins18,
                         testing::Values(std::pair{"1801", "1401"}, std::pair{"1802", "1402"},
                                         std::pair{"1806", "1406"}, std::pair{"180B", "140B"},
                                         std::pair{"180C", "140C"}),
                         [](const auto& info) { return std::string("gkdata") + info.param.first; });

}  // namespace

namespace {

// The readers whose form is also a global the library exports (FR88_<type>_UpDateBaza): found
// by name like `_UpDadaBaza`, empty or the form, which the first call makes and later calls
// keep. The other readers export no such global.
TEST(ReaderFormGlobal, IsExportedByNameAndHoldsTheOneForm) {
  for (const char* type : {"1001", "1002", "1004", "1005", "1007", "1008", "1009", "100A", "100B",
                           "1405", "1407", "1408", "1409", "140A"}) {
    const std::string name = std::string("FR88_") + type + "_UpDateBaza";
    // The export is the address of the global itself, hence the pointer to a pointer: a null
    // result means no such export, while a null behind it means that no form has been made yet.
    auto* global = static_cast<void**>(familytest::FamilyExport(std::string("gkdata") + type, name.c_str()));
    ASSERT_NE(global, nullptr) << name;
    ModuleFolders folders;
    CreateTables(folders, type, 0);
    void* const form = *global;
    EXPECT_NE(form, nullptr) << name;
    // The second call works on another module folder, so the reader has tables to create again and
    // still must not replace the form.
    CreateTables(folders, type, 1);
    EXPECT_EQ(*global, form) << name;
  }
  // Three samples of the readers without the global, for which the lookup by name must find
  // nothing.
  for (const char* type : {"1401", "140C", "1801"})
    EXPECT_EQ(familytest::FamilyExport(std::string("gkdata") + type,
                                       (std::string("FR88_") + type + "_UpDateBaza").c_str()),
              nullptr)
        << type;
}

}  // namespace
