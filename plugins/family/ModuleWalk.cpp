#include "plugins/family/ModuleWalk.h"

#include <utility>

#include "app/register/DataDevice.h"
#include "app/register/DataModule.h"
#include "app/register/PluginExports.h"
#include "platform/DeviceThread.h"
#include "platform/Library.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"
#include "platform/ReaderTurns.h"
#include "plugins/family/FamilyTexts.h"
#include "plugins/family/PortLine.h"

namespace {

// The reader export of the library at `path`, or null when the file is not a reader: missing,
// without the export, or a family plug-in (it exports _GetDeviceInfo).
TReaderUpDadaBaza FindReader(const std::string& path) {
  void* library = platform::LoadLibrary(path);
  if (!library || platform::FindExport(library, kGetDeviceInfoExport)) return nullptr;
  return reinterpret_cast<TReaderUpDadaBaza>(platform::FindExport(library, kUpDadaBazaExport));
}

}  // namespace

TModuleWalk::TModuleWalk(const family::TFamilyTraits& traits, TR88V_DataDevice* device,
                         TNotification notify, std::function<void(TModuleWalk*)> ended)
    : Traits(traits), Device(device), Notify(notify), Ended(std::move(ended)) {
  DtrTimer.SetInterval(kDtrPulseMs);
  DtrTimer.SetOnTimer(TNotifyEvent::Of<&TModuleWalk::DtrTimerTimer>(this));
}

bool TModuleWalk::NamesFamilyPlugin(const std::string& readerName) {
  const std::string stem = readerName.substr(0, readerName.rfind('.'));
  return stem.size() >= 2 && stem.compare(stem.size() - 2, 2, "00") == 0;
}

void TModuleWalk::Start() {
  if (Device) Language = Device->Language;
  Step();
}

void TModuleWalk::Step() {
  // The walk ends after the device's module count or at the first module it does not hold.
  TR88V_DataModule* module = nullptr;
  if (Device && ModuleIndex >= 0 && ModuleIndex < Device->AllModulesCounter &&
      ModuleIndex < TR88V_DataDevice::kMaxModules)
    module = Device->Modules[ModuleIndex];
  if (!module) {
    End();
    return;
  }
  module->Port = Device->Port;
  const std::string name = platform::ReaderLibraryName(
      static_cast<uint16_t>(module->TypeDevice), static_cast<uint32_t>(module->ModuleType));
  const std::string path = platform::JoinPath(module->PathLib, name);
  TReaderUpDadaBaza reader = NamesFamilyPlugin(name) ? nullptr : FindReader(path);
  if (reader) {
    // Another update's walk may be reading a module with this reader: wait for its report.
    const void* turn = reinterpret_cast<const void*>(reader);
    std::weak_ptr<char> alive = Alive;
    platform::TakeReaderTurn(turn, [this, alive, turn, module, reader] {
      if (alive.expired()) {
        platform::EndReaderTurn(turn);
        return;
      }
      Turn = turn;
      reader(module, TNotification::Of<&TModuleWalk::ModuleDone>(this),
             TNotification::Of<&TModuleWalk::ModuleError>(this));
    });
    return;
  }
  // A reader that cannot be used counts as a reader that failed: say so and go on.
  platform::ShowMessage(LanguageText(kNotLibraryRow) + "\n" + path, LanguageText(kErrorCaptionRow));
  NextModule(true);
}

void TModuleWalk::ModuleDone(int32_t) {
  EndTurn();
  NextModule(false);
}

void TModuleWalk::ModuleError(int32_t) {
  EndTurn();
  if (Traits.readerErrorBox) platform::ShowMessage(family::kReaderErrorText, family::kReaderErrorCaption);
  NextModule(true);
}

void TModuleWalk::EndTurn() {
  if (!Turn) return;
  const void* turn = std::exchange(Turn, nullptr);
  platform::EndReaderTurn(turn);
}

void TModuleWalk::NextModule(bool failed) {
  if (failed && !Traits.readerErrorBox) ReaderFailed = true;
  ++ModuleIndex;
  // The next step runs from the device thread's queue, not inside the finished reader's
  // handler: that holds the reader's timer section, which the next reader's timers must not
  // nest in.
  std::weak_ptr<char> alive = Alive;
  platform::PostToDevice([this, alive] {
    if (!alive.expired()) Step();
  });
}

void TModuleWalk::End() {
  if (!Notify) {
    Finish({}, 0);
    return;
  }
  const int32_t code = ReaderFailed ? family::kReportFailed : family::kReportDone;
  if (!Traits.dtrPulseAtWalkEnd) {
    Finish(Notify, code);
    return;
  }
  // Line off now; the timer step puts it back on and reports.
  PulsePort = Device ? Device->Port : nullptr;
  PulseTarget = Notify;
  PulseCode = code;
  family::SetPortDtr(PulsePort, false);
  DtrTimer.SetEnabled(true);
}

void TModuleWalk::DtrTimerTimer(void*) {
  DtrTimer.SetEnabled(false);
  family::SetPortDtr(PulsePort, true);
  Finish(PulseTarget, PulseCode);
}

void TModuleWalk::Finish(TNotification target, int32_t code) {
  std::function<void(TModuleWalk*)> ended = std::move(Ended);
  if (ended) ended(this);  // destroys the walk: no member is touched after this
  if (target) target(code);
}
