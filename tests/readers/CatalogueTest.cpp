// The tables each built reader creates on empty folders, read back through the table engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "components/VqCustomTable.h"
#include "tests/readers/ReaderRig.h"

namespace {

using readertest::ModuleFolders;

// Every table in `folder`: name -> "FIELD,width,...|record size".
std::map<std::string, std::string> Descriptors(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".VQD") continue;
    const std::string name = entry.path().stem().string();
    TVqCustomTable table;
    table.SetReadOnly(true);
    table.SetPath(folder);
    table.SetTableName(name);
    table.SetActive(true);
    std::string text;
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
  TVqLabel label;
  auto module = folders.MakeModule(n, &label);
  if (adjust) adjust(*module);
  TReaderUpDadaBaza entry = readertest::ReaderExport(type);
  ASSERT_NE(entry, nullptr);
  testsupport::RunOnDevice([&] { entry(module.get(), {}, {}); });
}

struct CatalogueCase {
  const char* type;
  size_t tables;
  std::string current;  // the value fields of "Current" between DateTimeDevice and Stop
  int currentSize;
  int dateHourSize;
  std::string editH;  // "EditH" field and width
  std::vector<std::string> quantities;  // module hour/day tables between Date and Stop
  int dayTemperatureWidth;
};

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

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.type; }

class Catalogue : public testing::TestWithParam<CatalogueCase> {};

TEST_P(Catalogue, EmptyFoldersGetTheMemberTablesAndASecondCallCreatesNothing) {
  const CatalogueCase& c = GetParam();
  ModuleFolders folders;
  CreateTables(folders, c.type, 0);
  const auto device = Descriptors(folders.Device());
  const auto module = Descriptors(folders.Module(0));
  EXPECT_EQ(device.size(), 4u);
  EXPECT_EQ(device.size() + module.size(), c.tables);

  const std::string number = "NUMBERRECORD,4,";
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
  EXPECT_EQ(module.at("EditH"), number + c.editH + "|" + (c.editH == "H1,20," ? "24" : "6"));
  EXPECT_EQ(module.at("Edit"), number +
                                   "ERROREVENT,1,MODULENOMER,1,MODULENOMER,1,PARAMETER,1,DATE,4,"
                                   "LASTDATA,4,NEWDATA,4,|20");
  EXPECT_EQ(module.at("StopHour"), number + "STOP,2,|6");
  EXPECT_EQ(module.at("StopDay"), number + "STOP,4,|8");
  for (const std::string& q : c.quantities) {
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
  EXPECT_EQ(readertest::Numbers(folders.Module(0), "StopDay"), std::vector<uint32_t>{1});
}

INSTANTIATE_TEST_SUITE_P(Readers, Catalogue, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string("gkdata") + info.param.type; });

TEST(Catalogue100B, AbsentTemperatureChannelsHaveNoTablesButKeepTheirCurrentFields) {
  ModuleFolders folders;
  CreateTables(folders, "100B", 0, [](TR88V_DataModule& m) { m.TSD = m.TSE = m.TSF = 255; });
  const auto module = Descriptors(folders.Module(0));
  EXPECT_EQ(module.size() + 4, 17u);
  for (const char* name : {"TDHour", "TEHour", "TFHour", "TDDay", "TEDay", "TFDay"})
    EXPECT_EQ(module.count(name), 0u) << name;
  EXPECT_EQ(module.count("TCDay"), 1u);
  EXPECT_EQ(module.at("Current").substr(module.at("Current").size() - 3), "|56");
}

// The device-folder "DateHour" keeps the NumberRecord width of the reader that made it.
TEST(SharedDeviceTables, DateHourKeepsTheWidthOfWhicheverReaderMadeIt) {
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

}  // namespace
