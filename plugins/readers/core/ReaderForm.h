#pragma once
// TReaderForm: the reader object of a data-reader plug-in. One per plug-in, made by the first
// `_UpDadaBaza` and kept; it reads one module at a time as its member description says.
//
// A reading is a chain of link requests with one request in flight: a link event stores what
// its reply brought and sends the next request, or arms one of the three one-shot 10 ms timers;
// only a timer step writes tables. Order: identity (direct path) or the adapter's table of the
// module (adapter path), current values ("Current"), hour and day archives, the member's
// constant, error and parameter-change archives; then OnDone(0) and "OK". A direct reading of
// another device ends with OnError(1) and writes nothing.
//
// A second UpDadaBaza while a reading runs cancels it: both links stop, the timers go off and
// the generation number moves on, so the old chain's late events and ticks are dropped and it
// reports nothing more.
//
// Members on the 2618 links (18xx) take the links' resend limit from the module record (0 is
// written back as 1 000 000 000); when a link gives up, every table is closed and the reading
// ends with OnError(17). On the direct path they ask for the EVh block before the V2 sums.
//
// Threads: device thread only (the export posts calls made elsewhere); link events and timer
// steps run there. Touches no widget: status texts go through the module's TVqLabel.
// Ownership: the module record, its port and label are the caller's and are borrowed for the
// reading (the links let go of the port before the end is reported); the notifications are
// called at most once per reading.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/VqCustomTable.h"
#include "devcom/VqMMTimer.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "devcom/readers/NewNetGk_6x6_2618.h"
#include "devcom/readers/NewNetGk_L6x6.h"
#include "devcom/readers/NewNetGk_L6x6_2618.h"
#include "platform/Method.h"
#include "plugins/readers/core/Catalogue.h"
#include "plugins/readers/core/Member.h"

class TR88V_DataModule;

namespace readers {

class TReaderForm {
 public:
  explicit TReaderForm(const Member& member);
  ~TReaderForm();
  TReaderForm(const TReaderForm&) = delete;
  TReaderForm& operator=(const TReaderForm&) = delete;

  void UpDadaBaza(TR88V_DataModule* module, TNotification onDone, TNotification onError);

  // The timer interval of the steps and the time a refused table open is retried.
  static constexpr uint32_t kStepMs = 10;
  static constexpr int kBusyRetries = 100;  // x kStepMs = one second

 private:
  // The reply the chain waits for; any other event is stale and dropped.
  enum class Awaiting : uint8_t {
    Nothing, Identity, AdapterTable, PointerRAM, Last, DeviceFlags, HourSums, AllSums,
    StopTime, EVh, V2Sums, Counters, Ring, Constant, ErrorH1, ErrorH6, Error1, Error6, EditH1,
    Edit
  };

  bool Links2618() const { return member_.links == Links::Gen2618; }
  // The links as their generation's classes (made so by the constructor).
  TNewNetGk_6x6_2618& Direct2618() { return static_cast<TNewNetGk_6x6_2618&>(NewNetGk_6x61); }
  TNewNetGk_L6x6& Adapter6x6() { return static_cast<TNewNetGk_L6x6&>(NewNetGk_L6x61); }
  TNewNetGk_L6x6_2618& Adapter2618() { return static_cast<TNewNetGk_L6x6_2618&>(NewNetGk_L6x61); }
  // The direct link's flash map (its generation's).
  const TFlashAddress& DirectFlashMap() const;

  bool CreateMissingTables();
  void StartReading();
  void Cancel();
  // The reading is over: the links let go of the module's port before it is reported.
  void ReleasePort();
  // Every table component of the form.
  std::array<TVqCustomTable*, 5> Tables() {
    return {&VqTable, &VqTableCurrent, &VqError, &VqTableStopDayHour, &VqTableStopDayHourDate};
  }
  void Expect(Awaiting what) { awaiting_ = what; }
  bool Takes(Awaiting what);
  void Arm(TVqMMTimer& timer);
  bool Fires(TVqMMTimer& timer);
  // True when a table the step is about to open is held elsewhere: the step is tried again
  // after kStepMs, for up to one second, then goes on (and the open reports).
  bool TablesBusy(TVqMMTimer& timer,
                  const std::vector<std::pair<std::string, std::string>>& tables);
  void Status(const std::array<const char*, 3>& row);
  bool Adapter() const;

  // Frame.
  void NewNetGk_6x61ReceivedIDDevice(const SIDDevice* id);
  void NewNetGk_L6x61PointerLoginFlash(const SPointerLoginFlash* table);
  void NewNetGk_6x61Repetition(int32_t count);
  // A link gave up on its request (2618 links).
  void NewNetGk_6x6_26181TimeOut(void* sender);

  // Current values.
  void NewNetGk_6x61PointerRAM(const SPointerRAM* block);
  void NewNetGk_6x61Last(const SLastMeasure* record);
  void NewNetGk_6x61DeviceFDW(const SDeviceFlagsDWord* record);
  void NewNetGk_6x61ModuleSumHoure(const UModuleSumHoure* record);
  void NewNetGk_6x61FAllSumm(const SAllSumm* record);
  void NewNetGk_6x61StopTimeHour(const void* record);
  void NewNetGk_6x6_26181ReceiveEVh(const int32_t* values);
  void RequestV2Sums();
  void NewNetGk_6x61V2AllSumm(const SModuleSumALLM* record);
  void ConvertCurrentTimer(void* sender);
  void AppendCurrentRow();
  // "Current" E of the V2 sums' energy total `total`, with the member's EVh correction.
  int64_t CorrectedEnergy(int64_t total) const;

  // Hour and day archives.
  void NewNetGk_6x61Arhives(const SArhives* counters);
  void NewNetGk_6x61ArhivesLong(int32_t count, const int32_t* values);
  void NewNetGk_6x61ArhivesShort(int32_t count, const int16_t* values);
  void NewNetGk_6x61ArhivesDLong(int32_t count, const int64_t* values);
  void BeginEndArhivesTimerTimer(void* sender);
  void ConvertArhives();
  void StoreStage(const ArchiveStage& stage);
  void RequestStage(const ArchiveStage& stage);
  void RequestV2Ring(const ArchiveStage& stage);
  void RebuildDayStops();
  void EndOfArchives();

  // The member's constant.
  void RequestConstant();
  void NewNetGk_6x61ReceiveExecuted(int16_t length, const uint8_t* buffer);

  // Error and parameter-change archives.
  void StartErrorArchives();
  void NewNetGk_6x61ErrorH1(const SHead* heads);
  void NewNetGk_6x61ErrorH6(const SHead* heads);
  void NewNetGk_6x61Error1(const SErrorRecord* page);
  void NewNetGk_6x61Error6(const SErrorRecord* page);
  void NewNetGk_6x61EditH1(const uint16_t* head);
  void NewNetGk_6x61ReceiveEdit(const SEventRecord* page);
  void NewNetGk_6x61ErrorH1V2(const SHead* heads) { NewNetGk_6x61ErrorH1(heads); }
  void NewNetGk_6x61ErrorH6V2(const SHead* heads) { NewNetGk_6x61ErrorH6(heads); }
  void NewNetGk_6x61Error1V2(const SErrorRecordV2* page);
  void NewNetGk_6x61Error6V2(const SErrorRecordV2* page);
  void NewNetGk_6x61EditH1V2(const uint16_t* head) { NewNetGk_6x61EditH1(head); }
  void NewNetGk_6x61ReceiveEditV2(const SEventRecordV2* page);
  // The page handlers of both layouts store the page's bytes.
  void StoreDevicePage(const uint8_t* bytes, size_t size);
  void StoreModulePage(const uint8_t* bytes, size_t size);
  void StoreEditPage(const uint8_t* bytes, size_t size);
  void ConvertErrorTimer(void* sender);
  bool ModuleValid() const;

  const Member& member_;
  TR88V_DataModule* Module = nullptr;
  TNotification OnDone;
  TNotification OnError;

  // The links of the member's generation.
  std::unique_ptr<TNewNetGk_6x6> direct_;
  std::unique_ptr<TAdapterReader> adapter_;

  TVqCustomTable VqTable;
  TNewNetGk_6x6& NewNetGk_6x61;
  TVqCustomTable VqTableCurrent;
  TVqCustomTable VqError;
  TAdapterReader& NewNetGk_L6x61;
  TVqCustomTable VqTableStopDayHour;
  TVqCustomTable VqTableStopDayHourDate;
  TVqMMTimer CurrentTimer;
  TVqMMTimer ArhivesTimer;
  TVqMMTimer ErrorTimer;
  SPointerLoginFlash AdapterTable;

  Awaiting awaiting_ = Awaiting::Nothing;
  uint32_t Generation = 0;
  uint32_t armedGeneration_ = 0;
  int busyTicks_ = 0;

  // Current values: the records of this reading.
  SLastMeasure last_;
  uint32_t deviceTime_ = 0;
  UModuleSumHoure hourSums_;
  SAllSumm allSums_;
  uint8_t hourStops_[16] = {};
  SModuleSumALLM v2Sums_;
  int32_t evh_[TNewNetGk_6x6_2618::kEVhValues] = {};  // cleared at the start of every reading

  // Archives.
  SArhives ArchiveCounters;
  std::vector<ArchiveStage> stages_;
  int pendingStage_ = -1;  // the stage whose ring was requested; -1 before DateHour
  uint32_t LastNumber = 0;
  int32_t ReceivedCount = 0;
  std::vector<int32_t> ReceivedLong;
  std::vector<int16_t> ReceivedShort;
  std::vector<int64_t> ReceivedDLong;

  // Error and parameter-change archives, the module's entries indexed by ModuleNumber; pages
  // hold the bytes of either layout's page (V1 128/256, V2 160/288).
  static constexpr int kModules = 8, kDeviceChannels = 8, kModuleChannels = 6;
  static constexpr size_t kErrorPageBytes = 160, kEditPageBytes = 288;
  uint16_t DeviceErrorHeads[kDeviceChannels] = {};
  uint16_t ModuleErrorHeads[kModules][kModuleChannels] = {};
  uint8_t DeviceErrorPages[kDeviceChannels][kErrorPageBytes] = {};
  uint8_t ModuleErrorPages[kModules][kModuleChannels][kErrorPageBytes] = {};
  uint16_t EditHeads[kModules] = {};
  uint8_t EditPages[kModules][kEditPageBytes] = {};
  int32_t ErrorPageIndex = 0;
};

}  // namespace readers
