// The frame of a reading: the form and its links, the start over the direct line, infrared or
// the logging adapter, the identity check, the resend text, cancelling, the timer hand-over.
#include "plugins/readers/core/ReaderForm.h"

#include <algorithm>
#include <cstring>

#include "app/register/DataModule.h"
#include "components/TableFiles.h"
#include "devcom/VqLabel.h"
#include "devcom/port/NewDevCom.h"
#include "plugins/readers/core/DateTimeText.h"
#include "plugins/readers/core/ReaderTexts.h"

namespace readers {
namespace {

// The direct slave addresses are only initial values, since StartReading sets the module's
// NetAddress; the adapter's stays.
constexpr uint8_t kMasterAddress = 240, kDirectSlave = 5, kDirectSlave2618 = 7,
                  kAdapterSlave = 203;
constexpr int32_t kDesignTimeOut = 1000, kDefaultReadTimeOut = 2000;
// A module record's resend limit of 0 stands for this.
constexpr int32_t kUnlimitedRepetitions = 1000000000;

// Direct2618 downcasts without a check, so the class made here has to follow the same test as
// Links2618.
std::unique_ptr<TNewNetGk_6x6> MakeDirect(Links links) {
  if (links == Links::Gen2618) return std::make_unique<TNewNetGk_6x6_2618>();
  return std::make_unique<TNewNetGk_6x6>();
}
std::unique_ptr<TAdapterReader> MakeAdapter(Links links) {
  if (links == Links::Gen2618) return std::make_unique<TNewNetGk_L6x6_2618>();
  return std::make_unique<TNewNetGk_L6x6>();
}

}  // namespace

// The link references bind to objects owned by direct_ and adapter_. Members are initialised in
// declaration order, so the two owners must stay declared ahead of the references, or these would
// be bound through unset pointers.
TReaderForm::TReaderForm(const Member& member)
    : member_(member),
      direct_(MakeDirect(member.links)),
      adapter_(MakeAdapter(member.links)),
      NewNetGk_6x61(*direct_),
      NewNetGk_L6x61(*adapter_),
      ReceivedLong(TRingReader::kArraySize),
      ReceivedShort(TRingReader::kArraySize),
      ReceivedDLong(TRingReader::kArraySize) {
  for (TVqCustomTable* table : Tables()) table->SetTableType(ttVqBin);

  TNewNetGk_6x6& d = NewNetGk_6x61;
  d.SetMasterNetAddress(kMasterAddress);
  d.SetSlaveNetAddress(Links2618() ? kDirectSlave2618 : kDirectSlave);
  d.SetTimeOut(kDesignTimeOut);
  d.SetTimePackage(member.timePackage);
  TAdapterReader& a = NewNetGk_L6x61;
  a.SetMasterNetAddress(member.adapterMaster);
  a.SetSlaveNetAddress(kAdapterSlave);
  a.SetTimeOut(kDesignTimeOut);
  a.SetTimePackage(member.timePackage);

  // The design's event bindings: one handler serves both links where they mean the same.
  using F = TReaderForm;
  d.OnRepetition = TMethod<int32_t>::Of<&F::NewNetGk_6x61Repetition>(this);
  a.OnPointerLoginFlash = decltype(a.OnPointerLoginFlash)::Of<&F::NewNetGk_L6x61PointerLoginFlash>(this);
  d.OnPointerRAM = decltype(d.OnPointerRAM)::Of<&F::NewNetGk_6x61PointerRAM>(this);
  d.OnLast = a.OnLastMeasure = decltype(d.OnLast)::Of<&F::NewNetGk_6x61Last>(this);
  d.OnDeviceFDW = a.OnDeviceFlagsDWord = decltype(d.OnDeviceFDW)::Of<&F::NewNetGk_6x61DeviceFDW>(this);
  d.OnModuleSumHoure = a.OnModuleSumHoure =
      decltype(d.OnModuleSumHoure)::Of<&F::NewNetGk_6x61ModuleSumHoure>(this);
  d.OnFAllSumm = a.OnAllSumm = decltype(d.OnFAllSumm)::Of<&F::NewNetGk_6x61FAllSumm>(this);
  d.OnStopTimeHour = a.OnStopTimeHour =
      decltype(d.OnStopTimeHour)::Of<&F::NewNetGk_6x61StopTimeHour>(this);
  d.OnV2AllSumm = a.OnV2AllSumm = decltype(d.OnV2AllSumm)::Of<&F::NewNetGk_6x61V2AllSumm>(this);
  d.OnArhives = a.OnArhives = decltype(d.OnArhives)::Of<&F::NewNetGk_6x61Arhives>(this);
  const auto longs = TRingReader::TLongArrayEvent::Of<&F::NewNetGk_6x61ArhivesLong>(this);
  const auto shorts = TRingReader::TShortArrayEvent::Of<&F::NewNetGk_6x61ArhivesShort>(this);
  const auto dlongs = TRingReader::TDLongArrayEvent::Of<&F::NewNetGk_6x61ArhivesDLong>(this);
  // First-generation ring events are handled on the direct link only, while V2 rings can arrive on
  // either link, hence the loop below.
  d.OnArhivesHourLong = d.OnArhivesDayLong = longs;
  d.OnArhivesHourShort = d.OnArhivesDayShort = shorts;
  for (TRingReader* link : {static_cast<TRingReader*>(&d), static_cast<TRingReader*>(&a)}) {
    link->OnArhivesV2HourLong = link->OnArhivesV2DayLong = longs;
    link->OnArhivesV2HourDLong = link->OnArhivesV2DayDLong = dlongs;
    link->OnArhivesV2HourShort = link->OnArhivesV2DayShort = shorts;
  }
  d.OnErrorH1 = decltype(d.OnErrorH1)::Of<&F::NewNetGk_6x61ErrorH1>(this);
  d.OnErrorH6 = decltype(d.OnErrorH6)::Of<&F::NewNetGk_6x61ErrorH6>(this);
  d.OnError1 = decltype(d.OnError1)::Of<&F::NewNetGk_6x61Error1>(this);
  d.OnError6 = decltype(d.OnError6)::Of<&F::NewNetGk_6x61Error6>(this);
  d.OnEditH1 = decltype(d.OnEditH1)::Of<&F::NewNetGk_6x61EditH1>(this);
  d.OnReceiveEdit = decltype(d.OnReceiveEdit)::Of<&F::NewNetGk_6x61ReceiveEdit>(this);
  d.OnErrorH1V2 = decltype(d.OnErrorH1V2)::Of<&F::NewNetGk_6x61ErrorH1V2>(this);
  d.OnErrorH6V2 = decltype(d.OnErrorH6V2)::Of<&F::NewNetGk_6x61ErrorH6V2>(this);
  d.OnError1V2 = decltype(d.OnError1V2)::Of<&F::NewNetGk_6x61Error1V2>(this);
  d.OnError6V2 = decltype(d.OnError6V2)::Of<&F::NewNetGk_6x61Error6V2>(this);
  d.OnEditH1V2 = decltype(d.OnEditH1V2)::Of<&F::NewNetGk_6x61EditH1V2>(this);
  d.OnReceiveEditV2 = decltype(d.OnReceiveEditV2)::Of<&F::NewNetGk_6x61ReceiveEditV2>(this);
  if (Links2618()) {
    d.OnTimeOut = a.OnTimeOut = TNotifyEvent::Of<&F::NewNetGk_6x6_26181TimeOut>(this);
    // Copies the direct link's handler, so it has to follow the binding of d.OnRepetition above.
    if (member.adapterRepetitionText) a.OnRepetition = d.OnRepetition;
    if (member.requestEVh)
      Direct2618().OnReceiveEVh =
          TMethod<const int32_t*>::Of<&F::NewNetGk_6x6_26181ReceiveEVh>(this);
  }

  SetReaderDateTimeFormats(member.fixedDateTimeText);

  for (TVqMMTimer* timer : {&CurrentTimer, &ArhivesTimer, &ErrorTimer}) {
    timer->SetEnabled(false);
    timer->SetInterval(kStepMs);
  }
  CurrentTimer.SetOnTimer(TNotifyEvent::Of<&F::ConvertCurrentTimer>(this));
  ArhivesTimer.SetOnTimer(TNotifyEvent::Of<&F::BeginEndArhivesTimerTimer>(this));
  ErrorTimer.SetOnTimer(TNotifyEvent::Of<&F::ConvertErrorTimer>(this));
}

// The links and timers hold handlers bound to this object, so they are stopped before its members
// go.
TReaderForm::~TReaderForm() { Cancel(); }

// A null module returns before Cancel and leaves a running reading untouched. Otherwise the old
// reading is stopped first, while its state is still in place, and only then are the module and
// notifications replaced.
void TReaderForm::UpDadaBaza(TR88V_DataModule* module, TNotification onDone,
                             TNotification onError) {
  if (!module) return;
  Cancel();
  Module = module;
  if (Links2618()) {
    if (module->RepetitionLimit == 0) module->RepetitionLimit = kUnlimitedRepetitions;
    NewNetGk_6x61.RepetitionLimit = module->RepetitionLimit;
    NewNetGk_L6x61.RepetitionLimit = module->RepetitionLimit;
  }
  OnDone = onDone;
  OnError = onError;
  if (!CreateMissingTables()) return;
  Language = module->Language;
  StartReading();
}

bool TReaderForm::CreateMissingTables() {
  for (const TableSpec& spec : Catalogue(member_, *Module)) {
    const std::string& folder = FolderPath(*Module, spec.folder);
    if (TableFilesExist(folder, spec.name)) continue;
    // "Current" has its own component; the other tables are created one after another through
    // VqTable, which is pointed at a new folder each time.
    TVqCustomTable& table = spec.name == TableName(member_, "Current") ? VqTableCurrent : VqTable;
    table.SetPath(folder);
    table.CreateTable(spec.name, spec.fieldList);
  }
  return true;
}

// Sets up both links from the module record and sends the first request: the adapter's pointer
// table when the module has a Loger, the device identity otherwise. The rest of the chain runs
// from link events and timer steps.
void TReaderForm::StartReading() {
  TNewNetGk_6x6& d = NewNetGk_6x61;
  TAdapterReader& a = NewNetGk_L6x61;
  TNewDevCom* port = Module->Port;
  d.SetDeviceComm(port);
  a.SetDeviceComm(port);
  if (Module->IrDA) {
    d.SetWorkType(wtIrDA);
    d.SetReceiving_back(false);
    if (port) {
      // Initialization runs with the port closed, and the port is opened again only afterwards.
      port->SetOpen(false);
      d.Initialization();
      port->SetOpen(true);
    }
  } else {
    d.SetWorkType(wtNet4800);
    d.SetReceiving_back(true);
  }
  d.SetSlaveNetAddress(Module->NetAddress);
  d.StatusLabel = Module->StatusLabel;
  d.OnReceivedIDDevice =
      TNewNetGk::TReceivedIDDeviceEvent::Of<&TReaderForm::NewNetGk_6x61ReceivedIDDevice>(this);
  // A zero or negative timeout in the record falls back to 2000. The value goes to the direct link
  // only.
  d.SetTimeOut(Module->ReadDataTimeOut > 0 ? Module->ReadDataTimeOut : kDefaultReadTimeOut);
  d.SendNullByte = !Module->Modem;
  if (Adapter()) {
    d.SetReceiving_back(false);
    a.SetReceiving_back(false);
    // Set ahead of the request, so that Takes accepts the reply even if it is delivered before the
    // call returns.
    Expect(Awaiting::AdapterTable);
    a.GetFPointerLoginFlash(static_cast<uint32_t>(Module->pFlash));
    // V2 rings are read on the adapter link, which shows their progress.
    if (member_.layout == Layout::V2) a.StatusLabel = Module->StatusLabel;
  } else {
    d.SetReceiving_back(!Module->IrDA);
    // An earlier adapter reading may have left this link on AdapterTable, so the default map is
    // restored before a direct reading.
    d.SetFlashAddressDefault();
    Expect(Awaiting::Identity);
    d.GetDeviceID();
  }
}

// Stops whatever is running and invalidates what may still arrive: late replies fail in Takes
// because nothing is awaited, late ticks fail in Fires because the generation has moved on. Module
// and the notifications are left as they are, and neither notification is called.
void TReaderForm::Cancel() {
  NewNetGk_6x61.BreakTransmit();
  NewNetGk_L6x61.BreakTransmit();
  for (TVqMMTimer* timer : {&CurrentTimer, &ArhivesTimer, &ErrorTimer}) timer->SetEnabled(false);
  // A ring read cut off keeps its own step bound; the next typed read saves what is bound.
  NewNetGk_6x61.OnReceiveExecuted = {};
  NewNetGk_L6x61.OnReceiveExecuted = {};
  awaiting_ = Awaiting::Nothing;
  busyTicks_ = 0;
  // A timer armed in generation 4 finds 5 when it fires and does nothing.
  ++Generation;
  // Otherwise the energy correction could use values from the previous module.
  std::fill(std::begin(evh_), std::end(evh_), 0);
}

void TReaderForm::ReleasePort() {
  NewNetGk_6x61.SetDeviceComm(nullptr);
  NewNetGk_L6x61.SetDeviceComm(nullptr);
}

// Accepts an awaited reply once: the expectation is cleared on success, so a duplicate of the same
// reply is dropped until the next Expect.
bool TReaderForm::Takes(Awaiting what) {
  if (awaiting_ != what) return false;
  awaiting_ = Awaiting::Nothing;
  return true;
}

// Remembers the generation the step belongs to, for Fires to compare.
void TReaderForm::Arm(TVqMMTimer& timer) {
  armedGeneration_ = Generation;
  timer.SetEnabled(true);
}

// Switching the timer off first makes it one-shot. The Module test is needed besides the
// generation, because an ending through OnError clears Module without changing Generation.
bool TReaderForm::Fires(TVqMMTimer& timer) {
  timer.SetEnabled(false);
  return armedGeneration_ == Generation && Module != nullptr;
}

// On true the timer is already armed again, so the calling step must return without opening
// anything. The retry count is shared by all tables of the step: after 100 refusals the next try
// passes over locked tables and returns false.
bool TReaderForm::TablesBusy(TVqMMTimer& timer,
                             const std::vector<std::pair<std::string, std::string>>& tables) {
  TVqCustomTable probe;
  for (const auto& [folder, name] : tables) {
    probe.SetPath(folder);
    probe.SetTableName(name);
    if (probe.LockedElsewhere() && busyTicks_ < kBusyRetries) {
      ++busyTicks_;
      Arm(timer);
      return true;
    }
  }
  // Cleared so that the next step starts with its full number of retries.
  busyTicks_ = 0;
  return false;
}

void TReaderForm::Status(const TLangRow& row) {
  if (Module && Module->StatusLabel) Module->StatusLabel->SetCaption(LanguageText(row));
}

bool TReaderForm::Adapter() const { return Module && Module->Loger; }

// Both the device type and the serial number must match the module record before anything more is
// requested.
void TReaderForm::NewNetGk_6x61ReceivedIDDevice(const SIDDevice* id) {
  if (!Takes(Awaiting::Identity) || !id) return;
  if (id->IDDevice == Module->IDDevice && id->SerialDevice == Module->SerialDevice) {
    Expect(Awaiting::PointerRAM);
    NewNetGk_6x61.GetFPointerRAM(0);
    return;
  }
  // The notification is copied and the reading fully taken down before the call, since the
  // callback may start a new reading at once. Clearing Module or the port afterwards would destroy
  // that new reading's state.
  TNotification onError = OnError;
  Module = nullptr;
  ReleasePort();
  onError(1);
}

void TReaderForm::NewNetGk_L6x61PointerLoginFlash(const SPointerLoginFlash* table) {
  if (!Takes(Awaiting::AdapterTable) || !table) return;
  // The reply is copied into a member, so the address given to the direct link stays valid after
  // this event returns.
  std::memcpy(AdapterTable.Bytes, table->Bytes, sizeof AdapterTable.Bytes);
  NewNetGk_6x61.SetFlashAddress(&AdapterTable);
  Expect(Awaiting::PointerRAM);
  // The RAM pointers are requested on the direct link on this path too, so both paths join at
  // Awaiting::PointerRAM.
  NewNetGk_6x61.GetFPointerRAM(0);
}

const TFlashAddress& TReaderForm::DirectFlashMap() const {
  return Links2618() ? TNewNetGk_6x6_2618::FlashAddress : TNewNetGk_6x6::FlashAddress;
}

// Ends the reading whatever reply was awaited. Tables are closed even when no module is set, so
// none stays open after a link has given up.
void TReaderForm::NewNetGk_6x6_26181TimeOut(void*) {
  for (TVqCustomTable* table : Tables()) table->SetActive(false);
  if (!Module) return;
  TNotification onError = OnError;
  // Takes was not called here, so the expectation is dropped by hand; a late reply would otherwise
  // be accepted and use the null Module.
  awaiting_ = Awaiting::Nothing;
  Module = nullptr;
  ReleasePort();
  onError(17);
}

void TReaderForm::NewNetGk_6x61Repetition(int32_t count) {
  if (!Module || !Module->StatusLabel) return;
  // A count of 3 shows the text in the current language, a space and "3".
  Module->StatusLabel->SetCaption(LanguageText(kRepetitionRow) + " " + std::to_string(count));
}

}  // namespace readers
