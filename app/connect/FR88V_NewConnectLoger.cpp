// The adapter connection: identity and firmware gate, module counter, slot listing, the
// identification through gkdata1000, and the start of the reading of the listed devices.
#include "app/connect/FR88V_NewConnectLoger.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "app/connect/ConnectSupport.h"
#include "app/connect/ConnectTexts.h"
#include "app/connect/DeviceSide.h"
#include "app/connect/LogerReading.h"
#include "app/dialogs/DialogSupport.h"
#include "app/register/Globals.h"
#include "app/register/PluginExports.h"
#include "components/widgets/FormList.h"
#include "devcom/readers/NewNetGk_L6x6.h"
#include "devcom/VqLabel.h"
#include "platform/MessageService.h"

using dialogs::Named;
using dialogs::Q;
namespace texts = connect_texts;

namespace {
// The adapter is asked at one fixed address, so this dialog has no address box or walk. 203 lies
// above 201, the last address the direct dialog's automatic search asks.
constexpr uint8_t kMasterAddress = 240;
constexpr uint8_t kAdapterAddress = 203;
constexpr int32_t kDesignedTimeOut = 1000;
constexpr int32_t kTimePackage = 1;
constexpr int kWakeMs = 100;
}  // namespace

// The dialog's device side: owns the adapter link and posts its events to the dialog while the
// search they belong to is the dialog's current one.
struct TFR88V_NewConnectLoger::Link
    : connect_support::DeviceSide<TFR88V_NewConnectLoger, TFR88V_NewConnectLoger::Link> {
  std::unique_ptr<TNewNetGk_L6x6> link;

  void ReceivedID(const SIDDevice* identity) {
    // Copied before posting: the lambda runs later on the window thread, when the record behind
    // the pointer may already be gone or refilled.
    const SIDDevice copy = *identity;
    ToDialog([copy](TFR88V_NewConnectLoger* d) { d->NewNetGk_L6x61ReceivedIDDevice(copy); });
  }
  void ModuleCounter(int32_t counter) {
    ToDialog([counter](TFR88V_NewConnectLoger* d) { d->NewNetGk_L6x61ReceiveModuleCounter(counter); });
  }
  void ModuleInfo(const SModuleInfoRAM* slot) {
    // The slot is reduced to three plain values on the device thread, for the same reason: nothing
    // posted refers back to the record.
    const uint32_t serial = slot->SerialDevice();
    const uint32_t identity = slot->IDDevice();
    const bool empty = slot->Empty();
    ToDialog([serial, identity, empty](TFR88V_NewConnectLoger* d) {
      d->NewNetGk_L6x61ModuleInfoRAM(serial, identity, empty);
    });
  }
  // The identification's end, with the search that started it.
  void IdentifyDone(uint32_t generation, int32_t code) {
    ToSearch(generation, [code](TFR88V_NewConnectLoger* d) { d->OnLogerIdentifyDone(code); });
  }
  static void IgnoreReport(void*, int32_t) {}

  // The family plug-in writes its own handlers into the link: ours go back before a request.
  void BindLink() {
    link->OnReceivedIDDevice = TNewNetGk::TReceivedIDDeviceEvent::Of<&Link::ReceivedID>(this);
    link->OnReceiveModuleCounter = TNewNetGk::TModuleCounterEvent::Of<&Link::ModuleCounter>(this);
    link->OnModuleInfoRAM =
        TAdapterReader::TRecordEvent<SModuleInfoRAM>::Of<&Link::ModuleInfo>(this);
  }

 protected:
  void StopSearchWork() override {
    // Release empties the pointer, so a stop arriving after it has nothing to cancel. Otherwise
    // the transmission is broken off before the port is taken from the link.
    if (!link) return;
    link->BreakTransmit();
    link->SetDeviceComm(nullptr);
  }
  void Release() override { link.reset(); }
};

TFR88V_NewConnectLoger::TFR88V_NewConnectLoger(QWidget* parent)
    : QDialog(parent), link_(std::make_shared<Link>()), statusRelay_(std::make_unique<TVqLabel>()) {
  setObjectName("FR88V_NewConnectLoger");
  AddForm(this);
  CB1 = Named(new QComboBox(this), "CB1");
  CB1->setEditable(true);
  CB1->setEditText("COM1");
  SB1 = Named(new QToolButton(this), "SB1");
  SB1->setCheckable(true);
  SB1->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  SB1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);  // "Stop" shows once started
  BitBtn1 = Named(new QPushButton("&Close", this), "BitBtn1");
  LStatus = Named(new QLabel("OK", this), "LStatus");
  Timer1 = Named(new QTimer(this), "Timer1");
  // QTimer repeats by default, so Timer1Timer stops it first thing and each start yields one run.
  // The timer lets the handler that starts it return before the plug-in is loaded.
  Timer1->setInterval(1);

  auto* grid = new QGridLayout(this);
  grid->addWidget(CB1, 0, 0, 1, 2);
  grid->addWidget(LStatus, 1, 0, 1, 2);
  grid->addWidget(SB1, 2, 0);
  grid->addWidget(BitBtn1, 2, 1);

  // The button stays down once pressed; every click starts the work again.
  connect(SB1, &QToolButton::clicked, this, [this] {
    // A click on a checkable button toggles it, so a second click would leave it up. setChecked
    // does not emit clicked, so this does not call the lambda again.
    SB1->setChecked(true);
    SB1Click();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  statusRelay_->SetLabel(LStatus);
  link_->window->dialog = this;
  link_->link = std::make_unique<TNewNetGk_L6x6>();
  // A borrowed pointer: link_ keeps the ownership, and the pointer is dead once Release has reset
  // the link.
  NewNetGk_L6x61 = link_->link.get();
  NewNetGk_L6x61->SetMasterNetAddress(kMasterAddress);
  NewNetGk_L6x61->SetSlaveNetAddress(kAdapterAddress);
  NewNetGk_L6x61->SetTimeOut(kDesignedTimeOut);
  NewNetGk_L6x61->SetTimePackage(kTimePackage);
  link_->BindLink();
}

TFR88V_NewConnectLoger::~TFR88V_NewConnectLoger() { link_->Retire(); }

void TFR88V_NewConnectLoger::SB1Click() {
  EmptySlots = 0;
  listing_ = false;
  // The new number outdates a port lookup still under way. With two quick clicks the lookups
  // carry, say, 1 and 2; the answer for 1 finds generation_ at 2 and is dropped, so one port
  // reaches PortFound.
  const uint32_t generation = ++generation_;
  link_->FindAndClaimPort(Ports, CB1->currentText().toStdString(),
                          [generation](TFR88V_NewConnectLoger* d, TNewDevCom* found, bool busy) {
                            if (generation != d->generation_) return;
                            if (busy)
                              d->PortBusy();
                            else
                              d->PortFound(found);
                          });
}

void TFR88V_NewConnectLoger::PortBusy() {
  LStatus->setText(Q(LanguageText(kPortBusyRow)));
  SB1->setChecked(false);
}

void TFR88V_NewConnectLoger::PortFound(TNewDevCom* port) {
  if (!port) {
    platform::ShowMessage(texts::kPortNotOpen + CB1->currentText().toStdString(),
                          texts::kPortNotOpenCaption);
    return;
  }
  Port = port;
  LStatus->setText(Q(LanguageText(texts::kFindDevice)));
  SB1->setText(Q(LanguageText(texts::kStop)));
  // The port keeps the speed and infrared switch it has; an adapter that does not answer is
  // asked again every TimeOut until the operator closes the dialog.
  const uint32_t generation = generation_;
  link_->Device([port, generation](Link& side) {
    // The search is opened on the device side before anything is scheduled under its generation.
    side.BeginSearch(generation, port);
    side.link->SetDeviceComm(port);
    // The link does the repeating itself. BindLink sets no time-out handler here, so the dialog
    // does not hear of a silent adapter and could not ask again, unlike the direct dialog, which
    // counts time-outs and switches repetition off.
    side.link->SetRepetition(true);
    side.StepAfter(kWakeMs, generation, [](Link& s) {
      s.port->SetDTR(true);
      // Handlers go in before the request, so that the answer finds them.
      s.BindLink();
      s.link->GetDeviceID();
    });
  });
}

// First answer of the chain: identity, then module counter, then the slots. The fields are kept in
// members because the counter event brings a bare number and the prompt needs the whole identity
// again.
void TFR88V_NewConnectLoger::NewNetGk_L6x61ReceivedIDDevice(const SIDDevice& identity) {
  TypeDevice = identity.TypeDevice;
  Version = identity.Version;
  IDDevice = identity.IDDevice;
  SerialDevice = identity.SerialDevice;
  Condition = identity.Condition;
  // A version equal to kFirstSupportedVersion passes; a lower one closes the dialog through reject
  // before the counter is asked.
  if (Version < kFirstSupportedVersion) {
    platform::ShowMessage(texts::kOldFirmware, texts::kOldFirmwareCaption);
    BitBtn1Click();
    return;
  }
  link_->Step(generation_, [](Link& side) {
    side.BindLink();
    side.link->ReadModuleCouter();
  });
}

void TFR88V_NewConnectLoger::NewNetGk_L6x61ReceiveModuleCounter(int32_t counter) {
  ModuleCounter = counter;
  SIDDevice identity;
  identity.TypeDevice = TypeDevice;
  identity.Version = Version;
  identity.IDDevice = IDDevice;
  identity.SerialDevice = SerialDevice;
  identity.Condition = Condition;
  const connect_support::IdentityTexts shown = connect_support::MakeIdentityTexts(identity);
  TypeText = shown.TypeText;
  ConditionText = shown.ConditionText;
  IDText = shown.IDText;
  SerialText = shown.SerialText;
  const std::string prompt = connect_support::PromptHead(shown) + "\n" +
                             LanguageText(texts::kModulesInArchive) + ": " +
                             std::to_string(counter) + "\n" + LanguageText(texts::kAddBaza) + "?";
  // The message box runs its own event loop, so the search can end while it is up. If asked is 3
  // and a close raises generation_ to 4, even an OK is ignored. Cancel leaves the dialog open with
  // no listing started.
  const uint32_t asked = generation_;
  const int answer = platform::ShowMessage(prompt, "", platform::MsgButtons::OKCancel);
  if (asked != generation_ || answer != platform::idOK) return;  // also: closed while asked
  WalkIndex = 0;
  ListedFolders.clear();
  listedSlots_ = 0;
  listing_ = true;
  // With no modules to find, slot 0 need not be asked: the identification starts at once with an
  // empty folder list.
  if (ModuleCounter <= 0) {
    listing_ = false;
    Timer1->start();
    return;
  }
  AskSlot(0);
}

// One slot is asked at a time; the next request goes out from the handler of the previous answer.
// The walk ends at kLastSlot, so no higher number is passed here.
void TFR88V_NewConnectLoger::AskSlot(int32_t slot) {
  link_->Step(generation_, [slot](Link& side) {
    side.BindLink();
    side.link->GetModuleInfoRAM(static_cast<uint8_t>(slot));
  });
}

// Walks the slots until as many filled ones are seen as the adapter counted, or kLastSlot has
// answered. With ModuleCounter 2 and slots filled, empty, filled: listedSlots_ goes 1, 1, 2,
// EmptySlots ends at 1, WalkIndex at 3, and slot 3 is not asked.
void TFR88V_NewConnectLoger::NewNetGk_L6x61ModuleInfoRAM(uint32_t serial, uint32_t identity,
                                                         bool empty) {
  // An answer arriving after the walk has ended would otherwise move the counts and start Timer1
  // again.
  if (!listing_) return;
  if (empty) {
    ++EmptySlots;
  } else {
    // Every slot that is not empty is one the identification reads; only those with a serial
    // number get a folder.
    ++listedSlots_;
    // A filled slot with serial 0 still counts towards ModuleCounter, so ListedFolders can be
    // shorter than listedSlots_.
    if (serial != 0)
      ListedFolders.push_back(connect_support::DeviceFolderName(BaseFolder, serial, identity));
  }
  // The slot just answered, taken before the increment, so that kLastSlot itself is still asked
  // before the limit applies.
  const int32_t answered = WalkIndex;
  ++WalkIndex;
  if (listedSlots_ >= ModuleCounter || answered >= kLastSlot) {
    listing_ = false;
    Timer1->start();
    return;
  }
  AskSlot(WalkIndex);
}

void TFR88V_NewConnectLoger::Timer1Timer() {
  Timer1->stop();
  const std::string path = connect_support::AdapterFamilyPath();
  auto entry = reinterpret_cast<TGetDeviceInfo>(
      connect_support::LoadFamilyExport(path, kGetDeviceInfoExport));
  if (!entry) return;  // the dialog stays open
  // Starting from a fresh record clears what an earlier run left, including the fields not set
  // below, such as Modem and IrDA.
  ConnectInfo = TDeviceConnectInfo{};
  ConnectInfo.Loger = true;
  ConnectInfo.BaseFolder = PathBazaLoger;
  ConnectInfo.DirectLink = nullptr;
  ConnectInfo.AdapterLink = NewNetGk_L6x61;
  ConnectInfo.StatusLabel = statusRelay_.get();
  ConnectInfo.Language = Language;
  ConnectInfo.PortName = CB1->currentText().toStdString();
  ConnectInfo.NetAddress = kAdapterAddress;
  ConnectInfo.PortNumber = connect_support::SlotOfPort(Ports, Port);
  ConnectInfo.AdapterModuleCounter = ModuleCounter;
  ConnectInfo.AdapterVersion = Version;
  // The step runs on the device thread after this method has returned, so the record has to be a
  // member; a local would be gone by then.
  TDeviceConnectInfo* info = &ConnectInfo;
  link_->Step(generation_, [entry, info](Link& side) {
    entry(info, side.SearchReport(&Link::IdentifyDone), TNotification(&Link::IgnoreReport, &side));
  });
}

void TFR88V_NewConnectLoger::OnLogerIdentifyDone(int32_t code) {
  // Any other code leaves the dialog open and the search as it is. On success the search is ended
  // before accept, which does not pass through reject.
  if (code != kFamilyReportIdentified) return;
  EndSearch();
  accept();
}

void TFR88V_NewConnectLoger::BitBtn1Click() { reject(); }

void TFR88V_NewConnectLoger::EndSearch() {
  // Raised first, so that steps and prompts of the ended search are stale before the device side
  // is told. This dialog dials no modem, hence the line is simply freed, with no hang-up.
  ++generation_;
  listing_ = false;
  Timer1->stop();
  link_->Device([](Link& side) { side.EndSearch(connect_support::LineEnd::Free); });
}

void TFR88V_NewConnectLoger::reject() {
  EndSearch();
  QDialog::reject();
}

void TFR88V_NewConnectLoger::ReadNextLogerDevice() {
  // Finished readings are dropped here, when the next one starts, and stay in the list until then.
  // ReadingUnderWay therefore asks each one whether it is over instead of testing for an empty
  // list.
  std::erase_if(readings_, [](const auto& reading) { return reading->Over(); });
  // WalkIndex is by now the number of slots that answered, not the last slot's index: 3 after
  // slots 0 to 2.
  readings_.push_back(TLogerReading::Start(ListedFolders, ModuleCounter, WalkIndex, Devices, Ports));
}

bool TFR88V_NewConnectLoger::ReadingUnderWay() const {
  return std::any_of(readings_.begin(), readings_.end(),
                     [](const auto& reading) { return !reading->Over(); });
}
