// The main window's commands and the plug-in host: library names, loading and caching of the
// handles in the records, the calls (family exports on the device thread, the viewer on the
// window thread) and the boxes of a missing library or export.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/FR88VMain.h"
#include "app/ConnectCommands.h"
#include "app/PluginCalls.h"
#include "app/MainTexts.h"
#include "app/FormHelpers.h"
#include "app/PortSlots.h"
#include "app/dialogs/FGrups.h"
#include "app/dialogs/FPrint.h"
#include "app/dialogs/FSetupDevice.h"
#include "devcom/VqLabel.h"
#include "platform/DeviceThread.h"
#include "platform/Library.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"
#include "platform/WindowThread.h"

namespace {

// The program takes no action on the reports of the view and print plug-ins.
void IgnoreReportCode(void*, int32_t) {}
TNotification IgnoreReport(void* object) { return TNotification(&IgnoreReportCode, object); }

// A file matching "*Error.*" (letter case aside) lies in `folder`: the device has been read.
bool HasErrorTable(const std::string& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    std::string name = it->path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto at = name.rfind("error");
    if (at == std::string::npos) continue;
    if (at + 5 == name.size() || name.find('.', at + 5) == at + 5) return true;
  }
  return false;
}

void ShowCommunicationError() {
  platform::ShowMessage(kCommunicationErrorText, kCommunicationErrorCaption);
}

}  // namespace

void TFR88VMain::NewConnect1Click() {
  // The new-connection dialog is handed EdFilter and PathBazaNet and shown here.
  RunNewConnectDialog(*this);
  ScanDeviceFolders();
  BuildDeviceTree();
}

void TFR88VMain::UpDateBaza1Click() {
  TR88V_DataDevice* device = SelectedDevice;
  if (!device) return;
  if (device->TypeDevice == 0x1A00 || device->TypeDevice == 0x1900) device->TypeDevice = 0x1800;
  if (!device->Modem) {
    const std::string path = FamilyPath(*device);
    UpDadaBazaEntry = reinterpret_cast<TFamilyUpDadaBaza>(
        LoadPluginExport(device->FamilyLibrary, path, kUpDadaBazaExport, path));
    if (!UpDadaBazaEntry) {
      LStatus->setText(LangText(kUpdateFailedRow));
      return;
    }
  }
  const std::array<TNewDevCom*, kPortSlotCount> ports = Ports;
  TFamilyUpDadaBaza entry = UpDadaBazaEntry;
  TVqLabel* relay = StatusRelay;
  QPointer<TFR88VMain> window(this);
  platform::PostToDevice([device, ports, entry, relay, window] {
    if (TNewDevCom* port = FindPortByName(ports.data(), kPortSlotCount, device->PortName))
      device->Port = port;
    // A port that a modem call's hang-up holds closed for a moment is busy, not failed.
    const bool busy = device->Port && !ClaimPort(device->Port);
    if (busy) {
      if (relay) relay->SetCaption(LanguageText(kPortBusyRow));
      return;
    }
    if (!PortIsOpen(device->Port)) {
      if (device->Port) ReleasePort(device->Port);
      // The box's text is fixed; the status line says which port failed the update.
      if (relay)
        relay->SetCaption(LanguageText(kUpdateFailedRow) + ": " + LanguageText(kPortNotOpenRow) +
                          " " + device->PortName);
      ShowCommunicationError();
      return;
    }
    if (device->Modem) {
      // The port stays claimed through the dial and the family's reading.
      platform::PostToWindow([window, device] {
        if (window) window->StartModemDial(device);
      });
      return;
    }
    entry(device, UpdateEndReport(device->Port));
  });
}

void TFR88VMain::View1Click() {
  TR88V_DataModule* module = SelectedModule;
  if (!module || !HasErrorTable(module->DeviceFolder)) return;
  const uint16_t type = static_cast<uint16_t>(module->TypeDevice);
  const std::string name = platform::ViewLibraryName(type, static_cast<uint32_t>(module->ModuleType));
  // The boxes name the family part only: "GKVIEW" and two digits.
  const std::string shownPath = platform::JoinPath(PathLib, name.substr(0, 8));
  auto entry = reinterpret_cast<TViewBaza>(LoadPluginExport(
      module->ViewLibrary, platform::JoinPath(PathLib, name), kViewBazaExport, shownPath));
  if (!entry) return;
  if (module->PortNumber < 0 || module->PortNumber >= kPortSlotCount) {
    ShowCommunicationError();
    return;
  }
  module->Port = Ports[static_cast<size_t>(module->PortNumber)];
  entry(module, IgnoreReport(this));
}

void TFR88VMain::Setup1Click() {
  if (FSetupDevice) FSetupDevice->Execute(SelectedIsDevice, SelectedDevice, SelectedModule);
  ScanDeviceFolders();
  BuildDeviceTree();
}

void TFR88VMain::SBLogerClick() {
  // The adapter dialog is handed PathBazaLoger; after OK it is handed Devices and reads the
  // devices it registered from WalkIndex 0 on.
  if (!RunLogerDialog(*this)) return;
  ScanDeviceFolders();
  BuildDeviceTree();
  ReadLogerDevices(*this);
}

void TFR88VMain::SBGrupsClick() {
  if (FGrups) FGrups->Execute(PathBazaNet, PathBazaLoger);
  CBGrups1Change();
}

void TFR88VMain::PrintModule() {
  TR88V_DataModule* module = SelectedModule;
  if (DeviceCount < 1 || !module) return;
  static const TPeriodBlock kNoPeriod{};
  if (FPrint) FPrint->Execute();
  const uint8_t* period = FPrint ? FPrint->PeriodBlock.data() : kNoPeriod.data();
  const std::string path = platform::JoinPath(
      PathLib, platform::PrintLibraryName(static_cast<uint16_t>(module->TypeDevice),
                                          static_cast<uint32_t>(module->ModuleType)));
  if (!module->PrintLibrary) module->PrintLibrary = platform::LoadLibrary(path);
  if (!module->PrintLibrary) {
    platform::ShowMessage(path, LanguageText(kErrorCaptionRow));
    return;
  }
  auto entry = reinterpret_cast<TPrintBaza>(platform::FindExport(module->PrintLibrary, kPrintBazaExport));
  if (!entry) {
    platform::ShowMessage(LanguageText(kNotFunctionRow) + path + "\n", LanguageText(kErrorCaptionRow));
    return;
  }
  entry(module, IgnoreReport(this), IgnoreReport(this), period);
}
