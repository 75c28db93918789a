// A new connection through the program's main window: the search dialog finds a meter of the
// demo network on a pseudo-terminal, the operator adds it, the real family plug-in identifies
// it and the window's tree shows the device and its modules.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/ConnectCommands.h"
#include "app/FR88VMain.h"
#include "app/PortSlots.h"
#include "app/connect/FR88V_NewConnect.h"
#include "app/register/Globals.h"
#include "components/widgets/EditDigital.h"
#include "platform/DeviceThread.h"
#include "platform/IniFile.h"
#include "tests/sim/Demo.h"
#include "tests/sim/Sim.h"
#include "tests/e2e/ProgramWindow.h"
#include "tests/e2e/SearchCommand.h"
#include "tests/support/TestSupport.h"

using testsupport::Messages;
using testsupport::RunOnDevice;

namespace {

// The demo's meters: 10xx at 5, 14xx at 7, 18xx at 9.
class NewConnectionTest : public testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override {
    sim::BuildDemoNetwork(net);
    net.SetEcho(sim::Echo::Frames);  // the two-wire line returns every frame
    line = net.OpenPty();
    ASSERT_NE(line, nullptr);
    program.Start(line->Path());
    main = program.main.get();
  }

  TFR88V_NewConnect* Dialog() { return static_cast<TFR88V_NewConnect*>(main->FR88V_NewConnect); }

  std::vector<std::string> Children(QTreeWidgetItem* node) {
    std::vector<std::string> texts;
    for (int i = 0; node && i < node->childCount(); ++i)
      texts.push_back(node->child(i)->text(0).toStdString());
    return texts;
  }

  sim::Network net;
  std::unique_ptr<sim::Line> line;
  e2etest::ProgramWindow program;
  TFR88VMain* main = nullptr;
};

TEST_P(NewConnectionTest, SearchFindsTheMeterAndTheFamilyPluginAddsItToTheTree) {
  const uint8_t address = GetParam();
  // Start-up opened the slot on the terminal and handed it to the dialog.
  ASSERT_EQ(main->PortListNames, std::vector<std::string>{line->Path()});
  bool open = false;
  RunOnDevice([&] { open = PortIsOpen(main->Ports[0]); });
  ASSERT_TRUE(open);
  EXPECT_EQ(main->DeviceCount, 0);

  // The dialog runs modally inside the command: the operator presses Start once it is shown,
  // and the add prompt is answered OK.
  Messages::Expect(platform::idOK);
  TFR88V_NewConnect* dialog = Dialog();
  std::string shownPort;
  const e2etest::SearchResult search = e2etest::RunSearchCommand(*main, [&](TFR88V_NewConnect& d) {
    shownPort = d.CB1->currentText().toStdString();
    d.EditDigital1->setText(QString::number(address));
  });

  ASSERT_TRUE(search.started);
  ASSERT_FALSE(search.gaveUp) << "the search did not end; status: "
                       << dialog->LStatus->text().toStdString();
  EXPECT_EQ(shownPort, line->Path());

  const sim::Identity identity = net.GetMeter(address).GetIdentity();
  const std::string serial = std::to_string(identity.serial);
  ASSERT_EQ(Messages::Shown().size(), 1u);
  const std::string prompt = Messages::Shown()[0].request.text;
  EXPECT_NE(prompt.find("№" + serial), std::string::npos) << prompt;
  EXPECT_EQ(main->EdFilter->text().toStdString(), serial);

  // The family plug-in wrote the device's and its modules' register files.
  const std::string device =
      PathBazaNet + "/" + serial + "&" + std::to_string(identity.id);
  EXPECT_EQ(PathBazaNet, program.folder.File("BazaNet"));
  platform::IniFile deviceFile(device + "/R88VDeviceReestr.ini");
  EXPECT_EQ(deviceFile.ReadInteger("DeviceInfo", "TypeDevice", 0), identity.type);
  EXPECT_EQ(deviceFile.ReadString("DeviceInfo", "SerialDevice", ""), serial);
  EXPECT_EQ(deviceFile.ReadString("DeviceConnect", "NetAddress", ""),
            std::to_string(address));
  EXPECT_EQ(deviceFile.ReadString("DeviceConnect", "PortName", ""), line->Path());
  platform::IniFile moduleFile(device + "/#0/R88VModuleReestr.ini");
  EXPECT_EQ(moduleFile.ReadInteger("DeviceInfo", "TypeDevice", 0), identity.type);

  // After the dialog the window rescanned: the tree shows the device and its modules.
  ASSERT_EQ(main->DeviceCount, 1);
  const std::string showAs = main->Devices[0]->ShowAs;
  // The 10xx writers name the device; the 18xx block's writer leaves the program's default.
  if (identity.type >> 8 != 0x18) {
    EXPECT_EQ(showAs, "Device R88 №" + serial);
  }
  ASSERT_EQ(main->TreeView1->topLevelItemCount(), 1);
  QTreeWidgetItem* root = main->TreeView1->topLevelItem(0);
  EXPECT_EQ(Children(root), std::vector<std::string>{showAs});
  const std::vector<std::string> modules = Children(root->child(0));
  ASSERT_FALSE(modules.empty());
  EXPECT_EQ(modules[0].rfind("Module №1", 0), 0u) << modules[0];
  EXPECT_EQ(static_cast<int>(modules.size()), main->Devices[0]->AllModulesCounter);
}

INSTANTIATE_TEST_SUITE_P(DemoMeters, NewConnectionTest, testing::Values(uint8_t{5}, uint8_t{7}, uint8_t{9}));

}  // namespace
