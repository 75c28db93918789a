#pragma once
// TModuleWalk: one update of one registered device. It gives each module the device's port,
// loads the module's data reader and calls it, one module after the other, and reports the
// end to the caller's notification (the 14xx and 18xx families first pulse the port's DTR
// line). Every update has a walk of its own, so two updates that run at once through one
// family plug-in both read their own modules and both report; where both need one reader, they
// take turns at it (platform/ReaderTurns.h), since a reader reads one module at a time.
//
// A reader that cannot be loaded, a module of type 0 (whose reader name "gkdata" FF "00" names
// a family plug-in) and a library that exports _GetDeviceInfo (a family, not a reader) count
// as a missing reader: the box, then the next module.
//
// Threads: device thread only; readers call back there and the pulse timer ticks there.
// Ownership: made and owned by the plug-in's TFDeviceinfo; when it has finished it hands
// itself to `ended` (which destroys it) before it reports. The device, its modules and their
// port belong to the program and outlive the walk.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "devcom/VqMMTimer.h"
#include "platform/Method.h"
#include "plugins/family/FamilyTraits.h"

class TR88V_DataDevice;
class TNewDevCom;

class TModuleWalk {
 public:
  // How long the walk's DTR pulse keeps the line off.
  static constexpr uint32_t kDtrPulseMs = 500;

  TModuleWalk(const family::TFamilyTraits& traits, TR88V_DataDevice* device, TNotification notify,
              std::function<void(TModuleWalk*)> ended);
  TModuleWalk(const TModuleWalk&) = delete;
  TModuleWalk& operator=(const TModuleWalk&) = delete;

  // The first step: the first module's reader, or the end at once for a device without modules.
  void Start();

  // The data readers' notifications (their report codes are not read).
  void ModuleDone(int32_t result);
  void ModuleError(int32_t result);

  // True for a reader file name ("gkdata1800.so") whose module digits end in "00": such a name
  // is a family plug-in's.
  static bool NamesFamilyPlugin(const std::string& readerName);

 private:
  void Step();
  // The reader of the current module is finished; `failed` when it reported an error or could
  // not be loaded.
  void NextModule(bool failed);
  // The module has reported: the next walk waiting for this reader may go.
  void EndTurn();
  void End();
  void DtrTimerTimer(void* sender);
  // Hands the walk to its owner (which destroys it), then calls `target` with `code`.
  void Finish(TNotification target, int32_t code);

  const family::TFamilyTraits& Traits;
  TR88V_DataDevice* const Device;
  const TNotification Notify;
  std::function<void(TModuleWalk*)> Ended;
  int32_t ModuleIndex = 0;
  bool ReaderFailed = false;
  // The DTR pulse: what it reports when the line is back on.
  TVqMMTimer DtrTimer;
  TNewDevCom* PulsePort = nullptr;
  TNotification PulseTarget;
  int32_t PulseCode = 0;
  // The reader whose turn this walk holds (its export), while a module is being read.
  const void* Turn = nullptr;
  // Expires with the walk: a queued step of a walk that is gone does nothing.
  std::shared_ptr<char> Alive = std::make_shared<char>();
};
