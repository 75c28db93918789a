#pragma once
// The program's main window as the entry starts it, on settings in a temporary folder: the
// build's library folder, empty register folders and port slot 1 on the given line. Start-up
// runs unpainted (the raster engine's helper threads are Qt's, not ours). Destroyed, it closes
// the window's ports and lets the device thread finish with them before the line may go.
// Window thread only.

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "app/ConnectCommands.h"
#include "app/FR88VMain.h"
#include "app/register/Globals.h"
#include "platform/DeviceThread.h"
#include "tests/support/TestSupport.h"

namespace e2etest {

class ProgramWindow {
 public:
  ProgramWindow() = default;
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;
  ~ProgramWindow() {
    dialogs = {};
    main.reset();
    std::promise<void> drained;  // the posted closing of the ports has run
    platform::PostToDevice([&drained] { drained.set_value(); });
    drained.get_future().wait();
    Language = 0;
  }

  void Start(const std::string& port) {
    std::filesystem::create_directories(folder.File("BazaNet"));
    std::filesystem::create_directories(folder.File("BazaLoger"));
    const char* library = std::getenv("NETR_BUILD_LIB_DIR");
    testsupport::WriteFile(folder.File("NetR88V.ini"),
                           "[Adjustments Main]\nChangingWay=0\nPathLib=" +
                               std::string(library ? library : "") +
                               "\nPathBazaNet=" + folder.File("BazaNet") +
                               "\nPathBazaLoger=" + folder.File("BazaLoger") +
                               "\nLanguage=0\nConnectCOM1=1\nConnectCOM1_Name=" + port + "\n");
    main = std::make_unique<TFR88VMain>();
    dialogs = CreateConnectDialogs(*main);
    main->ConfigPath = folder.File("NetR88V.ini");
    main->ProgramFolder = folder.path();
    main->show();  // start-up
    main->hide();
  }

  testsupport::TempDir folder;
  std::unique_ptr<TFR88VMain> main;
  TConnectDialogs dialogs;
};

}  // namespace e2etest
