// The demo as `scripts/run --demo` sets it up: scripts/demo-setup starts the simulator's three
// lines and writes the scratch settings; the program started on those settings reaches the
// meters by a search, the logging adapter by its dialog and a meter by a modem dial, each on
// its own port slot.
#include <gtest/gtest.h>

#include <signal.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/ConnectCommands.h"
#include "app/FR88VMain.h"
#include "app/PortSlots.h"
#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/FR88V_NewConnectLoger.h"
#include "app/register/Globals.h"
#include "components/widgets/EditDigital.h"
#include "platform/DeviceThread.h"
#include "platform/IniFile.h"
#include "platform/PluginNames.h"
#include "plugins/views/common/FViewBaza.h"
#include "tests/e2e/AdapterCommand.h"
#include "tests/e2e/PortWait.h"
#include "tests/e2e/SearchCommand.h"
#include "tests/fixtures/TableFolder.h"
#include "tests/support/TestSupport.h"

using testsupport::Messages;
using testsupport::RunOnDevice;
using testsupport::TempDir;
using testsupport::WaitUntil;

namespace {

using namespace std::chrono_literals;

constexpr const char* kSection = "Adjustments Main";

std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Subfolders(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class DemoSetupTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string command = std::string(NETR_DEMO_SETUP) + " " + NETR_BIN_DIR + " " +
                                scratch.path() + " 2>" + scratch.File("setup.err");
    ASSERT_EQ(std::system(command.c_str()), 0)
        << testsupport::ReadFile(scratch.File("setup.err"))
        << testsupport::ReadFile(scratch.File("sim.err"));
    const std::vector<std::string> pid = Lines(scratch.File("sim.pid"));
    ASSERT_EQ(pid.size(), 1u);
    simulator = std::stoi(pid[0]);
    lines = Lines(scratch.File("sim.out"));
    ASSERT_EQ(lines.size(), 3u);

    main = std::make_unique<TFR88VMain>();
    dialogs = CreateConnectDialogs(*main);
    main->ConfigPath = scratch.File("NetR88V.ini");
    main->ProgramFolder = scratch.path();
    main->show();  // start-up on the scratch settings
    main->hide();
  }

  void TearDown() override {
    dialogs = {};
    main.reset();
    std::promise<void> drained;  // the ports close before the simulator goes
    platform::PostToDevice([&drained] { drained.set_value(); });
    drained.get_future().wait();
    if (simulator > 0) {
      ::kill(simulator, SIGTERM);
      WaitUntil([this] { return ::kill(simulator, 0) != 0; }, 5s);
    }
    Language = 0;
  }

  TFR88V_NewConnect* NewConnect() { return static_cast<TFR88V_NewConnect*>(main->FR88V_NewConnect); }

  // Slot 1's automatic search, every device found added: the four demo devices are registered.
  void SearchTheMeterLine() {
    constexpr size_t kFound = 4;
    for (size_t i = 0; i < kFound; ++i) Messages::Expect(platform::idOK);
    const std::string net = scratch.File("BazaNet");
    const e2etest::SearchResult search = e2etest::RunSearchCommand(
        *main,
        [&](TFR88V_NewConnect& d) {
          d.CB1->setCurrentText(QString::fromStdString(lines[0]));
          d.ChBAutoSearch->setChecked(true);
        },
        [&](TFR88V_NewConnect& d) {
          return Subfolders(net).size() >= kFound &&
                 d.EditDigital1->text().toInt() > static_cast<int>(kFound);
        });
    ASSERT_TRUE(search.started);
    ASSERT_FALSE(search.gaveUp) << NewConnect()->LStatus->text().toStdString();
    ASSERT_EQ(Messages::Shown().size(), kFound);
  }

  // Updates `device` through the main window; true once its port is free again (the update
  // has reported its end).
  bool Update(TR88V_DataDevice* device) {
    main->SelectedDevice = device;
    main->UpDateBaza1Click();
    return e2etest::WaitForFreePort(device->Port, 120s);
  }

  // Slot 3's search by modem at address 1 (the 1001 behind the modem).
  e2etest::SearchResult SearchByModem() {
    return e2etest::RunSearchCommand(*main, [&](TFR88V_NewConnect& d) {
      d.CB1->setCurrentText(QString::fromStdString(lines[2]));
      if (!d.ChBModem->isChecked()) d.ChBModem->click();
      d.Edit1->setText("5550001");
      d.ChBAutoSearch->setChecked(false);
      d.EditDigital1->setText("1");
    });
  }
  TFR88V_NewConnectLoger* Loger() {
    return static_cast<TFR88V_NewConnectLoger*>(main->FR88V_NewConnectLoger);
  }

  TempDir scratch;
  pid_t simulator = 0;
  std::vector<std::string> lines;
  std::unique_ptr<TFR88VMain> main;
  TConnectDialogs dialogs;
};

TEST_F(DemoSetupTest, SettingsPutTheThreeLinesInTheFirstSlotsWithShortSearchTimeOuts) {
  platform::IniFile settings(scratch.File("NetR88V.ini"));
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string key = "ConnectCOM" + std::to_string(slot);
    EXPECT_EQ(settings.ReadInteger(kSection, key, 0), 1);
    EXPECT_EQ(settings.ReadString(kSection, key + "_Name", ""), lines[static_cast<size_t>(slot - 1)]);
  }
  EXPECT_EQ(settings.ReadInteger(kSection, "ConnectCOM4", 0), 0);
  EXPECT_EQ(settings.ReadString(kSection, "PathLib", ""), std::string(NETR_BIN_DIR) + "/Lib");
  EXPECT_LE(settings.ReadInteger(kSection, "NewConnectTimeOutModem", 3000), 100);
  EXPECT_EQ(PathBazaNet, scratch.File("BazaNet"));
  EXPECT_EQ(PathBazaLoger, scratch.File("BazaLoger"));
  EXPECT_EQ(main->PortListNames, lines);
  bool open = false;
  RunOnDevice([&] { open = PortIsOpen(main->Ports[0]) && PortIsOpen(main->Ports[1]) && PortIsOpen(main->Ports[2]); });
  EXPECT_TRUE(open);
}

// Every module of every demo device is registered with its own type (module folders #0 ..,
// no more), and the 18xx modules with the constants of their blocks: the 18xx families were
// given the 476-byte blocks.
void ExpectDemoModules(const std::string& net) {
  const std::vector<std::vector<int>> moduleTypes{
      {0x01}, {0x05}, {0x01, 0x09, 0x0A, 0x0B, 0x0C}, {0x02, 0x04, 0x06, 0x05, 0x07, 0x08}};
  const std::vector<std::string> devices = Subfolders(net);
  ASSERT_EQ(devices.size(), moduleTypes.size());
  for (size_t i = 0; i < devices.size(); ++i) {
    const std::string device = net + "/" + devices[i];
    const size_t count = moduleTypes[i].size();
    EXPECT_FALSE(std::filesystem::exists(device + "/#" + std::to_string(count))) << device;
    platform::IniFile registerFile(device + "/R88VDeviceReestr.ini");
    const bool is18xx = registerFile.ReadInteger("DeviceInfo", "TypeDevice", 0) >= 0x1800;
    for (size_t m = 0; m < count; ++m) {
      const std::string module = device + "/#" + std::to_string(m);
      platform::IniFile record(module + "/R88VModuleReestr.ini");
      EXPECT_EQ(record.ReadInteger("Module", "ModuleType", -1), moduleTypes[i][m]) << module;
      // The extra temperature and pressure modules (180B, 180C) carry channels, not constants.
      if (!is18xx || moduleTypes[i][m] >= 0x0B) continue;
      EXPECT_EQ(record.ReadInteger("Module", "TA", -1), 70) << module;
      EXPECT_EQ(record.ReadInteger("Module", "TC", -1), 5) << module;
      EXPECT_NEAR(record.ReadFloat("Module", "PA", -1), 0.6, 1e-6) << module;
      EXPECT_NEAR(record.ReadFloat("Module", "PB", -1), 0.3, 1e-6) << module;
    }
  }
}

// Slot 1: an automatic search meets the four devices at the first addresses; the prompt of
// each is answered and each is added.
TEST_F(DemoSetupTest, SearchOverTheFirstAddressesFindsEveryMeter) {
  // Each was identified by its family plug-in: the register holds its type and address.
  const std::vector<std::pair<int, int>> typeAndAddress{
      {0x1001, 1}, {0x1405, 2}, {0x1800, 3}, {0x1900, 4}};
  const std::vector<std::string> serials{"100005", "100007", "100009", "100011"};
  const size_t found = typeAndAddress.size();
  ASSERT_NO_FATAL_FAILURE(SearchTheMeterLine());
  const std::string net = scratch.File("BazaNet");
  for (size_t i = 0; i < found; ++i) {
    const std::string prompt = Messages::Shown()[i].request.text;
    EXPECT_NE(prompt.find("№" + serials[i]), std::string::npos) << prompt;
  }
  EXPECT_EQ(Subfolders(net), (std::vector<std::string>{"100005&16877221", "100007&16877223",
                                                       "100009&16877225", "100011&16877227"}));
  EXPECT_EQ(main->DeviceCount, static_cast<int>(found));
  for (size_t i = 0; i < found; ++i) {
    platform::IniFile device(net + "/" + Subfolders(net)[i] + "/R88VDeviceReestr.ini");
    EXPECT_EQ(device.ReadInteger("DeviceInfo", "TypeDevice", 0), typeAndAddress[i].first) << i;
    EXPECT_EQ(device.ReadInteger("DeviceConnect", "NetAddress", 0), typeAndAddress[i].second) << i;
    EXPECT_TRUE(std::filesystem::exists(net + "/" + Subfolders(net)[i] + "/#0/R88VModuleReestr.ini"))
        << i;
  }
  ExpectDemoModules(net);
}

// The viewers whose column shows a constant the module's reader read from the meter: the
// viewer's type, the column's head and the module record's field.
struct ConstantColumn {
  const char* type;
  const char* head;
  float TR88V_DataModule::*field;
};
const ConstantColumn kConstantColumns[] = {{"1406", "TB 'C", &TR88V_DataModule::TConst},
                                           {"1806", "TB 'C", &TR88V_DataModule::TConst},
                                           {"1807", "TD 'C", &TR88V_DataModule::TD}};

// The module (viewer type `type`) holds a realistic constant when its reader reads one, and
// every row of the viewer's Current, Hour and Day grids shows it in the constant's column; the
// number of such modules (0 or 1).
int ExpectConstantShown(const std::string& type, const TR88V_DataModule& module,
                        views::TFViewBaza& viewer) {
  const auto column = std::find_if(std::begin(kConstantColumns), std::end(kConstantColumns),
                                   [&](const ConstantColumn& c) { return type == c.type; });
  if (column == std::end(kConstantColumns)) return 0;
  const float constant = module.*column->field;
  EXPECT_GE(constant, 1.0f) << type;
  EXPECT_LE(constant, 100.0f) << type;
  for (const auto tab : {views::TFViewBaza::tabCurrent, views::TFViewBaza::tabHour,
                         views::TFViewBaza::tabDay}) {
    TStringGridModel& grid = viewer.Grid(tab);
    int c = 0;
    while (c < grid.ColCount() && grid.Cells(c, 0) != column->head) ++c;
    EXPECT_LT(c, grid.ColCount()) << type << " tab " << tab << " has no " << column->head;
    if (c == grid.ColCount()) continue;
    int shown = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
      std::string cell = grid.Cells(c, r);
      if (cell.empty()) continue;
      std::replace(cell.begin(), cell.end(), ',', '.');
      EXPECT_NE(std::stod(cell), 0.0) << type << " tab " << tab << " row " << r;
      EXPECT_NEAR(std::stod(cell), constant, 0.005) << type << " tab " << tab << " row " << r;
      ++shown;
    }
    EXPECT_GT(shown, 0) << type << " tab " << tab;
  }
  return 1;
}

// Slot 1 the whole way: every device found is updated without a box, and the viewer of each of
// its modules shows rows on every tab: the Edit list names each parameter change, and the
// first Hour and Day rows are an interval's amounts, not a meter's whole reading (the rings
// have turned over, so the oldest record held only opens the first interval); the 1806 and the
// 1807 show the constants their readers read from the meter.
TEST_F(DemoSetupTest, EveryDeviceUpdatesWithoutABoxAndEachModulesViewerShowsItsRows) {
  ASSERT_NO_FATAL_FAILURE(SearchTheMeterLine());
  const size_t prompts = Messages::Shown().size();
  ASSERT_EQ(main->DeviceCount, 4);
  for (int d = 0; d < main->DeviceCount; ++d) {
    ASSERT_TRUE(Update(main->Devices[d])) << d;
    EXPECT_EQ(Messages::Shown().size(), prompts) << "device " << d << ": "
                                                 << Messages::Shown().back().request.text;
  }
  const std::vector<std::string> editHeads{"Constant temperature is Changed",
                                           "Constant pressure is Changed", "Time is changed ",
                                           "It is changed Dpr ", "Change is Cimp "};
  int constantsShown = 0;
  for (int d = 0; d < main->DeviceCount; ++d) {
    TR88V_DataDevice* device = main->Devices[d];
    for (int32_t m = 0; m < device->AllModulesCounter; ++m) {
      TR88V_DataModule* module = device->Modules[m];
      main->SelectedModule = module;
      main->View1Click();
      // "GKVIEW1801.so": the viewer's window is "FViewBaza1801".
      const std::string library = platform::ViewLibraryName(
          static_cast<uint16_t>(device->TypeDevice), static_cast<uint32_t>(module->ModuleType));
      const std::string type = library.substr(6, 4);
      views::TFViewBaza* viewer = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().toStdString() == "FViewBaza" + type && w->isVisible())
          viewer = static_cast<views::TFViewBaza*>(w);
      ASSERT_NE(viewer, nullptr) << type;
      for (int tab = 0; tab < views::TFViewBaza::kTabCount; ++tab)
        EXPECT_GE(viewer->Grid(static_cast<views::TFViewBaza::TTab>(tab)).RowCount(), 2) << type << " tab " << tab;
      // Edit: the module's four changes, each under one of the texts the viewers list.
      TStringGridModel& edits = viewer->Grid(views::TFViewBaza::tabEdit);
      EXPECT_EQ(edits.RowCount(), 5) << type;
      for (int r = 1; r < edits.RowCount(); ++r) {
        const std::string text = edits.Cells(1, r);
        EXPECT_TRUE(std::any_of(editHeads.begin(), editHeads.end(),
                                [&](const std::string& head) { return text.rfind(head, 0) == 0; }))
            << type << " row " << r << ": " << text;
      }
      // Hour and Day: the first row's amounts are of its interval (an hour's or a day's volume,
      // mass and energy of the circuit, temperatures, pressures), far below a whole reading.
      for (const auto tab : {views::TFViewBaza::tabHour, views::TFViewBaza::tabDay}) {
        TStringGridModel& grid = viewer->Grid(tab);
        ASSERT_GT(grid.RowCount(), 2) << type;
        for (int c = 1; c < grid.ColCount(); ++c) {
          const std::string cell = grid.Cells(c, 1);
          if (cell.empty() || cell.find(':') != std::string::npos) continue;  // stop times
          EXPECT_LT(std::abs(std::stod(cell)), 1000.0) << type << " tab " << tab << " column " << c;
        }
      }
      constantsShown += ExpectConstantShown(type, *module, *viewer);
      viewer->close();
    }
  }
  EXPECT_EQ(constantsShown, 2);  // the 0x1900 device's 1806 and 1807
}

// Slot 2: the adapter answers on its line without echo; its prompt counts two devices and the
// listing names both.
TEST_F(DemoSetupTest, AdapterDialogOnItsSlotListsTheAdaptersDevices) {
  Messages::Expect(platform::idOK);
  TFR88V_NewConnectLoger* dialog = Loger();
  bool accepted = false;
  const e2etest::AdapterResult adapter =
      e2etest::RunAdapterCommand(*main, lines[1], [&] { accepted = RunLogerDialog(*main); });
  ASSERT_FALSE(adapter.gaveUp) << adapter.status;
  EXPECT_TRUE(accepted);
  ASSERT_EQ(Messages::Shown().size(), 1u);
  const std::string prompt = Messages::Shown()[0].request.text;
  EXPECT_NE(prompt.find("Amount of modules in archive: 2"), std::string::npos) << prompt;
  EXPECT_EQ(dialog->ListedFolders.size(), 2u);
  EXPECT_EQ(Subfolders(scratch.File("BazaLoger")).size(), 2u);
}

// Slot 2 the whole way, as the adapter button runs it: the devices are registered, then read;
// each device's and module's tables hold rows: current values, hour and day archives, error
// and parameter-change archives.
TEST_F(DemoSetupTest, AdapterButtonReadsEveryArchiveOfTheAdaptersDevices) {
  Messages::Expect(platform::idOK);
  const e2etest::AdapterResult adapter =
      e2etest::RunAdapterCommand(*main, lines[1], [&] { main->SBLogerClick(); });
  ASSERT_FALSE(adapter.gaveUp) << adapter.status;
  ASSERT_TRUE(WaitUntil([&] { return !Loger()->ReadingUnderWay(); }, 120s))
      << main->LStatus->text().toStdString();
  const std::string base = scratch.File("BazaLoger");
  const std::vector<std::string> devices = Subfolders(base);
  ASSERT_EQ(devices.size(), 2u);
  for (const std::string& device : devices) {
    for (const std::string& folder : {base + "/" + device, base + "/" + device + "/#0"}) {
      const std::vector<std::string> tables = fixtures::TableNames(folder);
      for (const std::string& table : tables)
        EXPECT_FALSE(fixtures::ReadRows(folder, table).empty()) << folder << " " << table;
    }
    const std::vector<std::string> module = fixtures::TableNames(base + "/" + device + "/#0");
    const auto has = [&](const std::string& suffix) {
      return std::any_of(module.begin(), module.end(), [&](const std::string& name) {
        return name.size() >= suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
      });
    };
    for (const char* kind : {"Current", "Hour", "Day", "Error", "Edit"})
      EXPECT_TRUE(has(kind)) << device << " has no " << kind << " table";
  }
  // The 1405's copy reads the meter's heating circuit: supply 60 .. 95 degrees (x 100).
  const auto copy = std::find_if(devices.begin(), devices.end(),
                                 [](const std::string& name) { return name.rfind("100007&", 0) == 0; });
  ASSERT_NE(copy, devices.end());
  const auto supply = fixtures::ReadRows(base + "/" + *copy + "/#0", "V2TAHour");
  ASSERT_FALSE(supply.empty());
  for (const auto& row : supply) {
    ASSERT_EQ(row.size(), 2u);
    uint32_t value = 0;
    for (size_t b = 0; b < 4 && b < row[1].size(); ++b)
      value |= static_cast<uint32_t>(static_cast<uint8_t>(row[1][b])) << (8 * b);
    EXPECT_GE(value, 6'000u);
    EXPECT_LE(value, 9'500u);
  }
}

// Slot 3: the dial connects and the meter behind the modem answers the search.
TEST_F(DemoSetupTest, ModemDialOnItsSlotConnects) {
  Messages::Expect(platform::idCancel);  // the prompt of the meter found
  Messages::Expect(platform::idOK);      // "Поиск завершен."
  const e2etest::SearchResult search = SearchByModem();
  ASSERT_TRUE(search.started);
  ASSERT_FALSE(search.gaveUp) << NewConnect()->LStatus->text().toStdString();
  ASSERT_EQ(Messages::Shown().size(), 2u);
  const std::string prompt = Messages::Shown()[0].request.text;
  EXPECT_NE(prompt.find("№100005"), std::string::npos) << prompt;
  EXPECT_EQ(Messages::Shown()[1].request.text, "Поиск завершен.");
}

// Slot 3 the whole way: a search by modem registers the meter behind it, and the search's Close
// hangs the call up, so the update dials again and reads the device; the update's end hangs up
// too, so a second update is dialled and read as well (a modem left on line would take each
// dial command for data and leave the update waiting for the dial's time-out).
TEST_F(DemoSetupTest, ModemSearchThenUpdatesDialAndReadTheDeviceEachTime) {
  Messages::Expect(platform::idOK);  // add the meter found
  const e2etest::SearchResult search = SearchByModem();
  ASSERT_TRUE(search.started);
  ASSERT_FALSE(search.gaveUp) << NewConnect()->LStatus->text().toStdString();
  ASSERT_EQ(main->DeviceCount, 1);
  TR88V_DataDevice* device = main->Devices[0];
  EXPECT_TRUE(device->Modem);
  EXPECT_EQ(device->TelephonNumber, "5550001");

  // The Close's hang-up holds the port (closed, on a pseudo-terminal) for half a second.
  ASSERT_TRUE(e2etest::WaitForFreePort(main->Ports[2], 5s));
  const std::string module = device->DeviceFolder + "/#0";
  ASSERT_TRUE(Update(device)) << main->LStatus->text().toStdString();
  EXPECT_EQ(fixtures::ReadRows(module, "UAHour").size(), 1080u);
  EXPECT_EQ(fixtures::ReadRows(module, "Current").size(), 1u);
  // The module's tables go: the second update reads them afresh over its own call.
  for (const auto& entry : std::filesystem::directory_iterator(module))
    if (entry.path().filename() != "R88VModuleReestr.ini") std::filesystem::remove(entry.path());
  ASSERT_TRUE(Update(device)) << main->LStatus->text().toStdString();
  EXPECT_EQ(fixtures::ReadRows(module, "UAHour").size(), 1080u);
  EXPECT_EQ(Messages::Shown().size(), 1u);
}

}  // namespace
