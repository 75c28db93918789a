// Closing the main window while an update runs: the real gkdata1400 walk has ended and its DTR
// pulse is pending on the device thread, pointing at the device's port; a reader's progress
// text may still reach the device's status relay. The window's devices, relay and ports stay
// until the device thread has stopped (run under ASan: no use after free, no leak).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/DeviceThreadRetirement.h"
#include "app/FR88VMain.h"
#include "app/register/Globals.h"
#include "devcom/VqLabel.h"
#include "devcom/port/NewDevCom.h"
#include "platform/PluginNames.h"
#include "tests/app/PseudoTerminal.h"
#include "tests/app/RegisterFixture.h"
#include "tests/support/TestSupport.h"

using apptest::MakeDevice;
using apptest::MakeFolder;
using apptest::SettingsText;
using testsupport::RunOnDevice;
using testsupport::TempDir;

namespace {

TEST(MainWindowShutdown, AnUpdateStillRunningOutlivesTheWindowSafely) {
  TempDir folder;
  apptest::PseudoTerminal line;
  const std::string lib = MakeFolder(folder.File("lib"));
  std::filesystem::create_symlink(
      platform::JoinPath(std::getenv("NETR_BUILD_LIB_DIR"), "gkdata1400.so"), lib + "/gkdata1400.so");
  const std::string net = MakeFolder(folder.File("net"));
  MakeDevice(net, "5&6",
             "[DeviceInfo]\nTypeDevice=5125\nAllModulesCounter=0\n[DeviceConnect]\nPortNumber=0\n"
             "PortName=" + line.Name() + "\n");
  testsupport::WriteFile(folder.File("NetR88V.ini"),
                         SettingsText(lib, net, net, 0,
                                      "ConnectCOM1=1\nConnectCOM1_Name=" + line.Name() + "\n"));
  auto main = std::make_unique<TFR88VMain>();
  main->ConfigPath = folder.File("NetR88V.ini");
  main->ProgramFolder = folder.path();
  main->show();
  main->hide();
  ASSERT_EQ(main->DeviceCount, 1);
  TR88V_DataDevice* device = main->Devices[0];
  TNewDevCom* port = main->Ports[0];
  main->SelectedDevice = device;
  main->UpDateBaza1Click();
  // The update runs on the device thread: a device without modules ends its walk at once and
  // the line stays off for the pulse.
  bool pulsing = false;
  RunOnDevice([&] { pulsing = port->GetOpen() && !port->GetDTR(); });
  ASSERT_TRUE(pulsing);

  main.reset();
  RunOnDevice([device] { device->StatusLabel->SetCaption("Hour archive"); });
  testsupport::Pump(std::chrono::milliseconds(700));  // the pulse ends and reports
  StopDeviceThreadAndRelease();
  Language = 0;
}

}  // namespace
