#pragma once
// TFDeviceinfo: the family plug-in's one state object. It runs the updates of registered
// devices (one TModuleWalk each, so updates that run at once do not share a walk) and
// identifies devices just found (reading the information block and running the register
// writer). One object per plug-in, made by the first export call and kept while the library
// is loaded.
//
// Threads: device thread only. The exports post themselves there; readers call back there;
// the timers tick there. One identification at a time: a second one replaces the stored
// record and notifications, and the running chain goes on with them.
// Ownership: the device, its modules, their port and the connect record belong to the program
// and outlive the work; the object owns its walks, its timers and the blocks.

#include <array>
#include <cstdint>
#include <list>
#include <memory>

#include "devcom/VqMMTimer.h"
#include "platform/Method.h"
#include "plugins/family/DeviceBlock.h"
#include "plugins/family/FamilyTraits.h"
#include "plugins/family/ModuleWalk.h"
#include "plugins/family/RegisterWriter.h"

class TR88V_DataDevice;
class TNewNetGk_6x6;
class TNewNetGk_L6x6;
struct TDeviceConnectInfo;
struct SPointerRAM;
struct S6x6FlagsByte;
struct SModuleInfoRAM;
struct SPointerLoginFlash;
struct SDeviceStructFIFO;

class TFDeviceinfo {
 public:
  // The writer starts this long after the flags record arrived.
  static constexpr uint32_t kWriteDelayMs = 10;

  explicit TFDeviceinfo(const family::TFamilyTraits& traits);
  ~TFDeviceinfo();
  TFDeviceinfo(const TFDeviceinfo&) = delete;
  TFDeviceinfo& operator=(const TFDeviceinfo&) = delete;

  // _UpDadaBaza: starts a walk of `device`'s modules; `notify` receives its end report (0, or
  // 17 in the 18xx family when a reader failed). The walk takes the language of the device
  // record.
  void UpDadaBaza(TR88V_DataDevice* device, TNotification notify);

  // _GetDeviceInfo: identify the device (or every device behind the logging adapter) that
  // `info` describes and write its register. gkdata1800 keeps `second` as OnFault; the other
  // families report everything to `first`. Takes the language of `info`.
  void GetDeviceInfo(TDeviceConnectInfo* info, TNotification first, TNotification second);

  const family::TFamilyTraits& Traits;

  bool Is18 = false;                 // the current adapter slot holds an 18xx-generation block
  TNotification OnFinish;            // first notification of the running call
  TNotification OnFault;             // second notification of the running call
  uint32_t pFlash = 0;               // image address of the current adapter slot
  bool ReaderFailed = false;         // cleared by an identification (its end report reads it)
  TDeviceConnectInfo* ConnectInfo = nullptr;
  int32_t ReadStep = 0;              // piece of the block the direct read waits for
  int32_t SlotBound = 0;             // adapter slots to read
  std::array<uint8_t, family::kBlockSize476> Block{};
  std::array<uint8_t, family::kBlockSize476> Block18{};  // only the first 402 bytes filled
  std::array<uint8_t, family::kFlagsRecordSize> FlagsByte{};
  int32_t Slot = 0;                  // adapter slot being read
  TVqMMTimer WriteTimer;             // runs the family's writer once
  TVqMMTimer WriteTimer18;           // runs the writer of 0x1800 adapter blocks once
  std::list<std::unique_ptr<TModuleWalk>> Walks;  // the updates under way

 private:
  // Identification (direct way: DirectIdentification.cpp; adapter way:
  // AdapterIdentification.cpp).
  void StartDirect();
  void StartAdapter();
  void DirectPiece(int16_t length, const uint8_t* buffer);
  void DirectPointer(const SPointerRAM* pointers);
  void DirectFlags(const S6x6FlagsByte* flags);
  void DirectTimeOut(void* sender);
  // The adapter way's steps: clear the slot's data and ask for its record, then the replies.
  void AskSlot();
  void AdapterSlot(const SModuleInfoRAM* record);
  void AdapterPointer(const SPointerLoginFlash* pointers);
  void AdapterBlock(const SDeviceStructFIFO* block);
  void AdapterFlags(const S6x6FlagsByte* flags);
  // The last slot is written: handlers back, end report.
  void EndAdapter();
  void ShowRepetition(int32_t count);
  // Puts back the link handlers the identification replaced.
  void RestoreDirectHandlers();
  void RestoreAdapterHandlers();
  void WriteTimerTimer(void* sender);
  void WriteTimer18Timer(void* sender);
  // After a writer: the next adapter slot, or the direct way's end report.
  void DeviceWritten();
  void NextSlot();
  // The end report of an identification with `code`; gkdata1800 reports only when both
  // notifications are set, and 17 through OnFault when a reader failed.
  void FinishReport(int32_t code);

  // The handlers the direct identification replaced on its link.
  struct TDirectHandlers {
    TNewNetGk_6x6* link = nullptr;
    TMethod<int16_t, const uint8_t*> OnReceiveExecuted;
    TMethod<int32_t> OnRepetition;
    TMethod<const SPointerRAM*> OnPointerRAM;
    TMethod<const S6x6FlagsByte*> OnFB6x6;
    TNotifyEvent OnTimeOut;
  } SavedDirect;

  // The handlers the adapter identification replaced on its link.
  struct TAdapterHandlers {
    TNewNetGk_L6x6* link = nullptr;
    TMethod<int32_t> OnRepetition;
    TMethod<const SModuleInfoRAM*> OnModuleInfoRAM;
    TMethod<const SPointerLoginFlash*> OnPointerLoginFlash;
    TMethod<const SDeviceStructFIFO*> OnDeviceStruct;
    TMethod<const S6x6FlagsByte*> On6x6FlagsByte;
  } SavedAdapter;
};
