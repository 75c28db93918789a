// NetR88V: creates the program's windows in order and runs the message loop.
//
// Options: --settings FILE   use FILE in place of "NetR88V.ini" beside the program;
//          --exit-after-start   end once the main window has started (a check of the set-up).
#include <QApplication>
#include <QTimer>
#include <cstring>
#include <exception>
#include <future>
#include <string>

#include "app/ConnectCommands.h"
#include "app/DeviceThreadRetirement.h"
#include "app/FR88VMain.h"
#include "app/FR88VSetup.h"
#include "app/ProgramIcon.h"
#include "app/dialogs/FGrups.h"
#include "app/dialogs/FPrint.h"
#include "app/dialogs/FSetupDevice.h"
#include "platform/DeviceThread.h"
#include "platform/MessageService.h"

namespace {

struct Options {
  std::string settings;
  bool exitAfterStart = false;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--settings") == 0 && i + 1 < argc)
      options.settings = argv[++i];
    else if (std::strcmp(argv[i], "--exit-after-start") == 0)
      options.exitAfterStart = true;
  }
  return options;
}

// Lets the device thread finish what the windows posted before it stops; then what the main
// window retired (devices, relay, ports) is deleted.
void DrainDeviceThread() {
  std::promise<void> done;
  platform::PostToDevice([&done] { done.set_value(); });
  done.get_future().wait();
  StopDeviceThreadAndRelease();
}

int Run(QApplication& app, const Options& options) {
  InstallProgramIcon();  // before the windows: each of them and the tray take it
  TFR88VMain main;
  if (!options.settings.empty()) main.ConfigPath = options.settings;
  TFR88VSetup setup;
  // The new-connection and adapter dialogs are created here, in this order.
  const TConnectDialogs connectDialogs = CreateConnectDialogs(main);
  TFSetupDevice setupDevice;
  TFPrint print;
  TFGrups groups;
  main.FR88VSetup = &setup;
  main.FSetupDevice = &setupDevice;
  main.FPrint = &print;
  main.FGrups = &groups;

  main.show();
  if (options.exitAfterStart) QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const Options options = ParseOptions(argc, argv);
  platform::DeviceThread::Instance();
  int result = 1;
  try {
    result = Run(app, options);
  } catch (const std::exception& error) {
    platform::ShowMessage(error.what(), "NetR88V");
  } catch (...) {
    platform::ShowMessage("Unknown error", "NetR88V");
  }
  DrainDeviceThread();
  return result;
}
