#include "plugins/family/FDeviceinfo.h"

#include <string>

#include "app/register/DataDevice.h"
#include "app/register/DataModule.h"
#include "app/register/PluginExports.h"
#include "platform/Library.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"
#include "plugins/family/FamilyTexts.h"
#include "plugins/family/PortLine.h"

TFDeviceinfo::TFDeviceinfo(const family::TFamilyTraits& traits) : Traits(traits) {
  for (TVqMMTimer* timer : {&WriteTimer, &WriteTimer18}) timer->SetInterval(kWriteDelayMs);
  DtrTimer.SetInterval(kDtrPulseMs);
  DtrTimer.SetOnTimer(TNotifyEvent::Of<&TFDeviceinfo::DtrTimerTimer>(this));
}

TFDeviceinfo::~TFDeviceinfo() = default;

void TFDeviceinfo::UpDadaBaza(TR88V_DataDevice* device, TNotification notify) {
  Device = device;
  ModuleIndex = 0;
  OnFinish = OnFault = notify;
  ReaderFailed = false;
  if (device) Language = device->Language;
  WalkStep();
}

void TFDeviceinfo::WalkStep() {
  TR88V_DataDevice* device = Device;
  if (!device) return;
  // The walk ends after the device's module count or at the first module it does not hold.
  TR88V_DataModule* module = nullptr;
  if (ModuleIndex >= 0 && ModuleIndex < device->AllModulesCounter &&
      ModuleIndex < TR88V_DataDevice::kMaxModules)
    module = device->Modules[ModuleIndex];
  if (!module) {
    EndOfWalk();
    return;
  }
  module->Port = device->Port;
  const std::string path = platform::JoinPath(
      module->PathLib, platform::ReaderLibraryName(static_cast<uint16_t>(module->TypeDevice),
                                                   static_cast<uint32_t>(module->ModuleType)));
  auto reader = reinterpret_cast<TReaderUpDadaBaza>(
      platform::FindExport(platform::LoadLibrary(path), kUpDadaBazaExport));
  if (reader) {
    reader(module, TNotification::Of<&TFDeviceinfo::ModuleDone>(this),
           TNotification::Of<&TFDeviceinfo::ModuleError>(this));
    return;
  }
  // A reader that cannot be loaded counts as a reader that failed: say so and go on.
  platform::ShowMessage(LanguageText(kNotLibraryRow) + "\n" + path, LanguageText(kErrorCaptionRow));
  NextModule(true);
}

void TFDeviceinfo::ModuleDone(int32_t) { NextModule(false); }

void TFDeviceinfo::ModuleError(int32_t) {
  if (Traits.readerErrorBox) platform::ShowMessage(family::kReaderErrorText, family::kReaderErrorCaption);
  NextModule(true);
}

void TFDeviceinfo::NextModule(bool failed) {
  if (failed && !Traits.readerErrorBox) ReaderFailed = true;
  ++ModuleIndex;
  WalkStep();
}

void TFDeviceinfo::EndOfWalk() {
  ModuleIndex = 0;
  const bool set = Traits.reportsNeedBothSet ? (OnFinish && OnFault) : bool(OnFinish);
  if (!set) return;
  const bool failed = ReaderFailed && !Traits.readerErrorBox;
  TNotification target = failed ? OnFault : OnFinish;
  const int32_t code = failed ? family::kReportFailed : family::kReportDone;
  if (!Traits.dtrPulseAtWalkEnd) {
    target(code);
    return;
  }
  // Line off now; the timer step puts it back on and reports.
  PulsePort = Device ? Device->Port : nullptr;
  PulseTarget = target;
  PulseCode = code;
  family::SetPortDtr(PulsePort, false);
  DtrTimer.SetEnabled(true);
}

void TFDeviceinfo::DtrTimerTimer(void*) {
  DtrTimer.SetEnabled(false);
  family::SetPortDtr(PulsePort, true);
  PulseTarget(PulseCode);
}
