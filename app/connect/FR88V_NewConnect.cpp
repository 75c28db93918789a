// The new-connection search: port, line pulse, address walk, identity prompt, modem dial and
// the hand-over to the family plug-in's _GetDeviceInfo.
#include "app/connect/FR88V_NewConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <set>
#include <vector>

#include "app/connect/ConnectSupport.h"
#include "app/connect/ConnectTexts.h"
#include "app/connect/DeviceSide.h"
#include "app/connect/HangUp.h"
#include "app/connect/VqModemConnectThr.h"
#include "app/dialogs/DialogSupport.h"
#include "app/register/Globals.h"
#include "app/register/PluginExports.h"
#include "components/widgets/FormList.h"
#include "components/widgets/EditDigital.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "devcom/VqLabel.h"
#include "devcom/port/VqRS232_Modem.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"

using dialogs::Named;
using dialogs::Q;
namespace texts = connect_texts;

namespace {
constexpr uint8_t kMasterAddress = 240;
constexpr uint8_t kDesignedSlaveAddress = 5;
constexpr int32_t kDesignedTimeOut = 1000;
constexpr int32_t kTimePackage = 1;
constexpr int kPulseDtrMs = 100;
constexpr int kPulseRtsMs = 100;
constexpr int kPulseOffMs = 500;
constexpr int32_t kIdentifyEnded = 10;  // any count at or above the limit ends the address
}  // namespace

// The dialog's device side: owns the link, receives the link's and port's events on the device
// thread and posts them to the dialog while the search they belong to is the dialog's current
// one (a dialog destroyed meanwhile is skipped).
struct TFR88V_NewConnect::Link : connect_support::DeviceSide<TFR88V_NewConnect, TFR88V_NewConnect::Link> {
  std::unique_ptr<TNewNetGk_6x6> link;

  void TimeOut(void*) { ToDialog([](TFR88V_NewConnect* d) { d->NewNetGk6x6TimeOut(); }); }
  void ReceivedID(const SIDDevice* identity) {
    const SIDDevice copy = *identity;
    ToDialog([copy](TFR88V_NewConnect* d) { d->NewNetGk6x6ReceivedIDDevice(copy); });
  }
  void ModemConnect(void*) { ToDialog([](TFR88V_NewConnect* d) { d->NewNetGk6x6ModemConnect(); }); }
  void ModemDisconnect(void*) {}
  void AllReceive(const uint8_t* bytes, uint32_t count) {
    std::vector<uint8_t> copy(bytes, bytes + count);
    ToDialog([copy](TFR88V_NewConnect* d) {
      d->ParseModemReply(copy.data(), static_cast<uint32_t>(copy.size()));
    });
  }
  // The family plug-in's end, with the search that started it.
  void IdentifyDone(uint32_t generation, int32_t code) {
    ToSearch(generation, [code](TFR88V_NewConnect* d) { d->OnIdentifyDone(code); });
  }
  static void IgnoreReport(void*, int32_t) {}

  // The family plug-ins write their own handlers into the link: ours go back before a request.
  void BindLink() {
    link->OnTimeOut = TNotifyEvent::Of<&Link::TimeOut>(this);
    link->OnReceivedIDDevice = TNewNetGk::TReceivedIDDeviceEvent::Of<&Link::ReceivedID>(this);
    link->OnModemConnect = TNotifyEvent::Of<&Link::ModemConnect>(this);
    link->OnModemDisconnect = TNotifyEvent::Of<&Link::ModemDisconnect>(this);
  }
  void BindModemEvents() {
    port->GetComm()->OnConnect = TNotifyEvent::Of<&Link::ModemConnect>(this);
    port->GetComm()->OnDisconnect = TNotifyEvent::Of<&Link::ModemDisconnect>(this);
    port->OnAllReceive = TNewDevCom::TAllReceiveEvent::Of<&Link::AllReceive>(this);
  }

 protected:
  // Cancels the link and takes the dialog's and the link's handlers off the search's port.
  void StopSearchWork() override {
    if (!link) return;
    link->BreakTransmit();
    if (port) {
      const TNotifyEvent connect = TNotifyEvent::Of<&Link::ModemConnect>(this);
      const TNotifyEvent disconnect = TNotifyEvent::Of<&Link::ModemDisconnect>(this);
      if (port->GetComm()->OnConnect == connect) port->GetComm()->OnConnect = {};
      if (port->GetComm()->OnDisconnect == disconnect) port->GetComm()->OnDisconnect = {};
      if (port->OnModemConnect == connect) port->OnModemConnect = {};
      if (port->OnModemDisconnect == disconnect) port->OnModemDisconnect = {};
      if (port->OnAllReceive == TNewDevCom::TAllReceiveEvent::Of<&Link::AllReceive>(this))
        port->OnAllReceive = {};
    }
    link->SetDeviceComm(nullptr);
  }
  void Release() override { link.reset(); }
};

TFR88V_NewConnect::TFR88V_NewConnect(QWidget* parent)
    : QDialog(parent), link_(std::make_shared<Link>()), statusRelay_(std::make_unique<TVqLabel>()) {
  setObjectName("FR88V_NewConnect");
  AddForm(this);
  ChBModem = Named(new QCheckBox(this), "ChBModem");
  ChBIrDA = Named(new QCheckBox(this), "ChBIrDA");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  CB1 = Named(new QComboBox(this), "CB1");
  CB1->setEditable(true);
  CB1->setEditText("COM1");
  ChBAutoSearch = Named(new QCheckBox(this), "ChBAutoSearch");
  EditDigital1 = Named(new TEditDigital(this), "EditDigital1");
  EditDigital1->setText("7");
  LStatus = Named(new QLabel(this), "LStatus");
  LPortName = Named(new QLabel(this), "LPortName");
  LModemString = Named(new QLabel(this), "LModemString");
  LNetAddress = Named(new QLabel(this), "LNetAddress");
  SB1 = Named(new QToolButton(this), "SB1");
  SB1->setCheckable(true);
  BitBtn1 = Named(new QPushButton("&Close", this), "BitBtn1");
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(1);
  Timer1->setSingleShot(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(ChBModem, 0, 0);
  grid->addWidget(ChBIrDA, 0, 1);
  grid->addWidget(LModemString, 1, 0);
  grid->addWidget(Edit1, 1, 1);
  grid->addWidget(LPortName, 2, 0);
  grid->addWidget(CB1, 2, 1);
  grid->addWidget(ChBAutoSearch, 3, 0, 1, 2);
  grid->addWidget(LNetAddress, 4, 0);
  grid->addWidget(EditDigital1, 4, 1);
  grid->addWidget(LStatus, 5, 0, 1, 2);
  grid->addWidget(SB1, 6, 0);
  grid->addWidget(BitBtn1, 6, 1);

  connect(ChBIrDA, &QCheckBox::clicked, this, [this] { ChBIrDAClick(); });
  connect(ChBModem, &QCheckBox::clicked, this, [this] { ChBModemClick(); });
  connect(SB1, &QToolButton::clicked, this, [this] { SB1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  statusRelay_->SetLabel(LStatus);
  link_->window->dialog = this;
  link_->link = std::make_unique<TNewNetGk_6x6>();
  NewNetGk6x6 = link_->link.get();
  NewNetGk6x6->SetMasterNetAddress(kMasterAddress);
  NewNetGk6x6->SetSlaveNetAddress(kDesignedSlaveAddress);
  NewNetGk6x6->SetTimeOut(kDesignedTimeOut);
  NewNetGk6x6->SetTimePackage(kTimePackage);
  link_->BindLink();
}

TFR88V_NewConnect::~TFR88V_NewConnect() {
  if (DialThread) {
    DialThread->OnTerminate = {};
    DialThread->Terminate();
    DialThread->SetReplyEvent();
    DialThread->WaitFor();  // its port's handler is back before the ports can go
  }
  link_->Retire();
}

void TFR88V_NewConnect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A restore from minimised is the window system's show: the running search keeps its texts.
  if (event->spontaneous()) return;
  FormShow();
  dialogs::OpenAtSizeHint(this);
}

void TFR88V_NewConnect::FormShow() {
  setWindowTitle(Q(LanguageText(texts::kCaption)));
  ChBModem->setText(Q(LanguageText(texts::kModem)));
  ChBIrDA->setText(Q(LanguageText(texts::kIrDA)));
  LPortName->setText(Q(LanguageText(texts::kPortName)));
  LModemString->setText(Q(LanguageText(texts::kModemString)));
  ChBAutoSearch->setText(Q(LanguageText(texts::kAutoSearch)));
  LNetAddress->setText(Q(LanguageText(texts::kNetAddress)));
  LStatus->clear();
  SB1->setText(Q(LanguageText(texts::kStart)));
}

void TFR88V_NewConnect::ChBIrDAClick() {
  if (ChBIrDA->isChecked()) ChBModem->setChecked(false);
  ChBModem->setEnabled(!ChBIrDA->isChecked());
}

void TFR88V_NewConnect::ChBModemClick() {
  if (ChBModem->isChecked()) ChBIrDA->setChecked(false);
  ChBIrDA->setEnabled(!ChBModem->isChecked());
}

void TFR88V_NewConnect::SetButtonText() {
  SB1->setText(Q(LanguageText(SB1->isChecked() ? texts::kStop : texts::kStart)));
}

void TFR88V_NewConnect::SB1Click() {
  if (SB1->isChecked())
    StartSearch();
  else
    StopSearch();
}

void TFR88V_NewConnect::StartSearch() {
  if (!ChBAutoSearch->isChecked() && !AddressGiven()) return;
  const uint32_t generation = ++generation_;
  searching_ = true;
  Connected = false;  // no call of this search is up yet
  portName_ = CB1->currentText().toStdString();
  irda_ = ChBIrDA->isChecked();
  modem_ = ChBModem->isChecked();
  autoSearch_ = ChBAutoSearch->isChecked();
  number_ = Edit1->text().toStdString();
  link_->FindAndClaimPort(Ports, portName_,
                          [generation](TFR88V_NewConnect* d, TNewDevCom* found, bool busy) {
                            if (generation != d->generation_) return;
                            if (busy)
                              d->PortBusy();
                            else
                              d->PortFound(found);
                          });
}

bool TFR88V_NewConnect::AddressGiven() {
  bool ok = false;
  EditDigital1->text().toInt(&ok);
  if (ok) return true;
  // An empty address is refused: the box names the field, nothing is started.
  platform::ShowMessage(LanguageText(texts::kFillInField) + " \"" +
                            LanguageText(texts::kNetAddress) + "\"",
                        LanguageText(texts::kCaption));
  SB1->setChecked(false);
  SetButtonText();
  return false;
}

void TFR88V_NewConnect::PortBusy() {
  searching_ = false;
  ++generation_;
  LStatus->setText(Q(LanguageText(kPortBusyRow)));
  SB1->setChecked(false);
  SetButtonText();
}

void TFR88V_NewConnect::PortFound(TNewDevCom* port) {
  if (!port) {
    searching_ = false;
    ++generation_;
    platform::ShowMessage(texts::kPortNotOpen + portName_, texts::kPortNotOpenCaption);
    SB1->setChecked(false);
    SetButtonText();
    return;
  }
  Port = port;
  LStatus->setText(Q(LanguageText(texts::kFindDevice)));
  SetButtonText();
  bool addressGiven = true;
  if (autoSearch_) {
    address_ = 1;
    EditDigital1->setText("1");
  } else {
    // The link takes 1..238 and keeps its previous address for any other value: a number that
    // does not fit its address byte is not handed over cut short.
    bool ok = false;
    const int value = EditDigital1->text().toInt(&ok);
    addressGiven = ok && value >= 0 && value <= UINT8_MAX;
    if (addressGiven) address_ = value;
  }
  const bool irda = irda_;
  const int32_t address = address_;
  const uint32_t generation = generation_;
  link_->Device([port, irda, address, addressGiven, generation](Link& side) {
    TNewNetGk_6x6& link = *side.link;
    side.BeginSearch(generation, port);
    link.SetDeviceComm(port);
    port->SetTransmitEnabled(true);
    link.SetRepetition(false);
    link.SendNullByte = true;  // a modem search before switched it off
    link.SetWorkType(irda ? wtIrDA : wtNet4800);
    port->SetIrda(irda);
    link.SetReceiving_back(!irda);
    link.Initialization();
    if (addressGiven) link.SetSlaveNetAddress(static_cast<uint8_t>(address));
    // The line pulse: DTR on, 100 ms, RTS on, 100 ms, cancel, DTR off, 500 ms, DTR on. The DTR
    // drop holds the port until DTR is back, also when the search ends meanwhile.
    port->SetDTR(true);
    side.StepAfter(kPulseDtrMs, generation, [port](Link&) { port->SetRTS(true); });
    side.StepAfter(kPulseDtrMs + kPulseRtsMs, generation, [port, generation](Link& s) {
      s.link->BreakTransmit();
      s.DropLine(port, kPulseOffMs, &Link::DropDTR, &Link::RaiseDTR, [generation](Link& after) {
        if (after.Current(generation))
          after.ToSearch(generation, [](TFR88V_NewConnect* d) { d->LinePulseDone(); });
      });
    });
  });
  if (!autoSearch_) {
    // The address the link asks: the typed one, or its previous one for an empty box or a
    // value it does not take.
    link_->Step(generation, [generation](Link& side) {
      const int32_t kept = side.link->GetSlaveNetAddress();
      side.ToSearch(generation, [kept](TFR88V_NewConnect* d) { d->address_ = kept; });
    });
  }
}

void TFR88V_NewConnect::LinePulseDone() {
  if (!searching_) return;
  TimeOuts = 0;
  if (modem_) {
    ModemStart();
    return;
  }
  link_->Step(generation_, [](Link& side) {
    side.port->GetComm()->OnConnect = {};
    side.port->GetComm()->OnDisconnect = {};
  });
  RequestIdentity(false);
}

void TFR88V_NewConnect::RequestIdentity(bool clearPort) {
  link_->Step(generation_, [clearPort](Link& side) {
    side.BindLink();
    if (clearPort) side.port->ClearBuf();
    side.link->GetDeviceID();
  });
}

void TFR88V_NewConnect::ModemStart() {
  const int32_t timeOut = ModemTimeOut;
  // The search's reply parser is bound before the dial thread starts; the thread puts its own
  // handler in front of it and hands every block on, so both see each reply.
  link_->Step(generation_, [timeOut](Link& side) {
    side.port->SetReceiveType(rtAll);
    side.link->SendNullByte = false;
    side.link->SetTimeOut(timeOut);
    side.BindModemEvents();
  });
  ReplyLine.Clear();
  auto* thread = new TVqModemConnectThr(true);
  thread->SetPort(Port);
  thread->Number = number_;
  thread->FreeOnTerminate = true;
  thread->OnTerminate = TNotifyEvent::Of<&TFR88V_NewConnect::OnDialEnd>(this);
  DialThread = thread;
  thread->Start();
}

void TFR88V_NewConnect::ParseModemReply(const uint8_t* bytes, uint32_t count) {
  if (!searching_ || !modem_) return;
  switch (ReplyLine.Feed(bytes, count)) {
    case TModemReply::None:
      return;
    case TModemReply::Connect:
      NewNetGk6x6ModemConnect();
      return;
    case TModemReply::NoCarrier:
      LStatus->setText(texts::kNoCarrierLine);
      break;
    case TModemReply::NoDialTone:
      LStatus->setText(texts::kNoDialTone);
      break;
    case TModemReply::Busy:
      LStatus->setText(texts::kBusy);
      break;
  }
  SB1->setChecked(false);
  StopSearch(true);
}

void TFR88V_NewConnect::NewNetGk6x6ModemConnect() {
  if (!searching_ || Connected) return;
  Connected = true;
  LStatus->setText(texts::kConnect);
  RequestIdentity(true);
}

void TFR88V_NewConnect::OnDialEnd(void* sender) {
  auto* thread = static_cast<TVqModemConnectThr*>(sender);
  if (DialThread != thread) return;
  DialThread = nullptr;
  if (!searching_) return;
  // The reply parser may have reported the connection already: one identity request only.
  if (thread->Connect) NewNetGk6x6ModemConnect();
  const char* failure = texts::DialFailureWord(*thread);
  if (!failure) return;
  LStatus->setText(failure);
  SB1->setChecked(false);
  StopSearch();
}

bool TFR88V_NewConnect::CallMayBeUp(bool dialFailed) const {
  return searching_ && modem_ && (Connected || (DialThread != nullptr && !dialFailed));
}

void TFR88V_NewConnect::EndRunningDial() {
  if (!DialThread) return;
  DialThread->Terminate();
  DialThread->SetReplyEvent();
  // The wait is over at once: the join waits only for the thread to put the port's handler
  // back on the device thread. Its end, already posted, reaches no one and frees it.
  DialThread->WaitFor();
  DialThread->OnTerminate = {};
  DialThread = nullptr;
}

void TFR88V_NewConnect::EndSearch(LineEnd how) {
  searching_ = false;
  ++generation_;
  // Whatever the search started ends with it: its dial (also one that has failed and is about
  // to end by itself; its dial command has gone out, or found the port closed, before a
  // hang-up closes the port) and its hand-over to the family plug-in.
  EndRunningDial();
  Timer1->stop();
  link_->Device([how](Link& side) { side.EndSearch(how); });
}

void TFR88V_NewConnect::StopSearch(bool dialFailed) {
  // A call that may be up (connected, or a dial still running) ends as a Close ends it.
  EndSearch(CallMayBeUp(dialFailed) ? LineEnd::HangUp : LineEnd::Free);
  SetButtonText();
}

void TFR88V_NewConnect::NewNetGk6x6TimeOut() {
  if (!searching_) return;
  if (++TimeOuts < kTimeOutsPerAddress) {
    RequestIdentity(true);
    return;
  }
  TimeOuts = 0;
  if (!autoSearch_) {
    platform::ShowMessage(texts::kDeviceNotFound, texts::kAttention);
    BitBtn1Click();
    return;
  }
  if (address_ >= kLastAutoAddress) {
    platform::ShowMessage(texts::kSearchDone, texts::kAttention);
    BitBtn1Click();
    return;
  }
  AskNextAddress();
}

void TFR88V_NewConnect::AskNextAddress() {
  ++address_;
  TimeOuts = 0;  // every address gets its seven requests
  EditDigital1->setText(QString::number(address_));
  const int32_t address = address_;
  link_->Step(generation_, [address](Link& side) {
    side.link->SetSlaveNetAddress(static_cast<uint8_t>(address));
  });
  RequestIdentity(false);
}

void TFR88V_NewConnect::NewNetGk6x6ReceivedIDDevice(const SIDDevice& identity) {
  if (!searching_) return;
  TypeDevice = identity.TypeDevice;
  Version = identity.Version;
  IDDevice = identity.IDDevice;
  SerialDevice = identity.SerialDevice;
  Condition = identity.Condition;
  const connect_support::IdentityTexts shown = connect_support::MakeIdentityTexts(identity);
  TypeText = shown.TypeText;
  ConditionText = shown.ConditionText;
  IDText = shown.IDText;
  SerialText = shown.SerialText;
  const std::string prompt =
      connect_support::PromptHead(shown) + "\n\n" + LanguageText(texts::kAddBaza) + "?";
  const uint32_t asked = generation_;
  const int answer = platform::ShowMessage(prompt, "", platform::MsgButtons::OKCancel);
  if (asked != generation_) return;  // the search ended while the box was up
  if (answer == platform::idOK) {
    if (FilterEdit) FilterEdit->setText(Q(SerialText));
    Timer1->start();
    LStatus->setText(Q(LanguageText(texts::kFindDevice)));
    return;
  }
  if (autoSearch_ && address_ < kLastAutoAddress) {
    AskNextAddress();
    return;
  }
  platform::ShowMessage(texts::kSearchDone, texts::kAttention);
  BitBtn1Click();
}

void TFR88V_NewConnect::Timer1Timer() {
  Timer1->stop();
  if (!searching_) return;
  DeviceFolder = connect_support::DeviceFolderName(BaseFolder, SerialDevice, IDDevice);
  std::error_code ignored;
  std::filesystem::create_directory(DeviceFolder, ignored);  // a failure is not reported
  DeviceIni = std::make_unique<platform::IniFile>(platform::JoinPath(DeviceFolder, kDeviceRegisterFile));
  DeviceIni->WriteInteger("DeviceInfo", "TypeDevice", TypeDevice);
  DeviceIni->WriteInteger("DeviceInfo", "Version", Version);

  const std::string path = platform::JoinPath(PathLib, platform::IdentifyLibraryName(TypeDevice));
  auto entry = reinterpret_cast<TGetDeviceInfo>(
      connect_support::LoadFamilyExport(path, kGetDeviceInfoExport));
  if (!entry) return;  // the search stays as it is until the operator stops or closes

  ConnectInfo = TDeviceConnectInfo{};
  ConnectInfo.Loger = false;
  ConnectInfo.BaseFolder = PathBazaNet;
  ConnectInfo.DirectLink = NewNetGk6x6;
  ConnectInfo.AdapterLink = nullptr;
  ConnectInfo.StatusLabel = statusRelay_.get();
  ConnectInfo.Language = Language;
  ConnectInfo.Modem = modem_;
  ConnectInfo.IrDA = irda_;
  ConnectInfo.TelephonNumber = number_;
  ConnectInfo.PortName = portName_;
  ConnectInfo.PortNumber = connect_support::SlotOfPort(Ports, Port);
  TDeviceConnectInfo* info = &ConnectInfo;
  const int32_t timeOut = ModemTimeOut;
  link_->Step(generation_, [entry, info, timeOut](Link& side) {
    // The address the link asks (it keeps its previous one for a typed value outside 1..238).
    info->NetAddress = side.link->GetSlaveNetAddress();
    side.link->SetTimeOut(timeOut);
    entry(info, side.SearchReport(&Link::IdentifyDone), TNotification(&Link::IgnoreReport, &side));
  });
}

void TFR88V_NewConnect::OnIdentifyDone(int32_t) {
  if (!searching_) return;
  TimeOuts = kIdentifyEnded;
  if (autoSearch_)
    NewNetGk6x6TimeOut();
  else
    BitBtn1Click();
}

void TFR88V_NewConnect::BitBtn1Click() { reject(); }

void TFR88V_NewConnect::reject() {
  EndSearch(CallMayBeUp(false) ? LineEnd::HangUp : LineEnd::Pulse);
  SB1->setChecked(false);
  SetButtonText();
  QDialog::reject();
}
