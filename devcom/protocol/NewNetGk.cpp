/*
 * Carries one request at a time from frame to reply. IssueFrame installs the reply handler and
 * starts PackageTimer; SendStep, perhaps after a clear-out, infrared test or wake-up pause,
 * transmits TxBuffer and starts TimeOutTimer. The handlers then move State from 0 (echo) to 1
 * (header or short reply), and for data replies on to 2 (rest) and 3 (done). A time-out repeats
 * the frame or ends in OnTimeOut. Timers run their steps on the device thread through Tick, and
 * each step first checks that its timer is still enabled, so a step posted before a cancel does
 * nothing.
 */
#include "devcom/protocol/NewNetGk.h"

#include <cstring>

#include "components/LittleEndian.h"
#include "devcom/protocol/NetFrame.h"
#include "platform/DeviceThread.h"

TNewNetGk::TNewNetGk(void* /*owner*/) {
  TimeOutTimer.SetEnabled(false);
  TimeOutTimer.SetInterval(1000);
  TimeOutTimer.SetOnTimer(TNotifyEvent::Of<&TNewNetGk::Tick<&TNewNetGk::TimeOutStep>>(this));
  PackageTimer.SetEnabled(false);
  PackageTimer.SetInterval(10);
  PackageTimer.SetOnTimer(TNotifyEvent::Of<&TNewNetGk::Tick<&TNewNetGk::SendStep>>(this));
  NullByteTimer.SetEnabled(false);
  NullByteTimer.SetInterval(NullByteTime);
  NullByteTimer.SetOnTimer(TNotifyEvent::Of<&TNewNetGk::Tick<&TNewNetGk::IdleStep>>(this));
  IrdaTestTimer.SetEnabled(false);
  IrdaTestTimer.SetInterval(kIrdaTestMs);
  IrdaTestTimer.SetOnTimer(TNotifyEvent::Of<&TNewNetGk::Tick<&TNewNetGk::IrdaTestStep>>(this));
  WakeUpTimer.SetEnabled(false);
  WakeUpTimer.SetInterval(kWakeUpPauseMs);
  WakeUpTimer.SetOnTimer(TNotifyEvent::Of<&TNewNetGk::Tick<&TNewNetGk::WakeUpStep>>(this));
  // No interval here: ReadyToSend sets it from the time left whenever it starts this timer.
  ClearOutTimer.SetEnabled(false);
  ClearOutTimer.SetOnTimer(TNotifyEvent::Of<&TNewNetGk::Tick<&TNewNetGk::ClearOutStep>>(this));
  ModemPauseTimer.SetEnabled(false);
  ModemPauseTimer.SetInterval(kWakeUpPauseMs);
  ModemPauseTimer.SetOnTimer(
      TNotifyEvent::Of<&TNewNetGk::Tick<&TNewNetGk::ModemPauseStep>>(this));
}

TNewNetGk::~TNewNetGk() {
  TimeOutTimer.SetEnabled(false);
  PackageTimer.SetEnabled(false);
  NullByteTimer.SetEnabled(false);
  IrdaTestTimer.SetEnabled(false);
  WakeUpTimer.SetEnabled(false);
  ClearOutTimer.SetEnabled(false);
  ModemPauseTimer.SetEnabled(false);
  UnbindPort();
}

void TNewNetGk::UnbindPort() {
  if (!DeviceComm) return;
  void* self = static_cast<void*>(this);
  // Handlers are cleared just when they still point here: another object may have bound itself to
  // the same port since.
  if (DeviceComm->OnReceivePacket.object == self) DeviceComm->OnReceivePacket = {};
  if (DeviceComm->OnTransmitEnabled.object == self) DeviceComm->OnTransmitEnabled = {};
  if (DeviceComm->OnAllReceive == OnModemCommand && OnModemCommand)
    DeviceComm->OnAllReceive = {};
}

// ---- properties ----------------------------------------------------------------------------

void TNewNetGk::SetDeviceComm(TNewDevCom* port) {
  if (DeviceComm != port) UnbindPort();
  DeviceComm = port;
  if (!port) return;
  port->OnTransmitEnabled = TNotifyEvent::Of<&TNewNetGk::SetTransmitEnabled>(this);
  port->OnModemConnect = OnModemConnect;
  port->OnModemDisconnect = OnModemDisconnect;
}

void TNewNetGk::SetMasterNetAddress(uint8_t a) {
  if (a != 0 && a != 255) MasterNetAddress = a;
}

void TNewNetGk::SetSlaveNetAddress(uint8_t a) {
  if (a >= 1 && a <= 238) SlaveNetAddress = a;
}

int32_t TNewNetGk::GetTimeOut() const { return static_cast<int32_t>(TimeOutTimer.GetInterval()); }
void TNewNetGk::SetTimeOut(int32_t ms) {
  TimeOutTimer.SetInterval(static_cast<uint32_t>(ms < 0 ? 0 : ms));
}
int32_t TNewNetGk::GetTimePackage() const {
  return static_cast<int32_t>(PackageTimer.GetInterval());
}
void TNewNetGk::SetTimePackage(int32_t ms) {
  PackageTimer.SetInterval(static_cast<uint32_t>(ms < 0 ? 0 : ms));
}

void TNewNetGk::SetTransmitEnabled(void* /*Sender*/) { BreakTransmit(); }

// ---- work types ------------------------------------------------------------------------------

bool TNewNetGk::Initialization() {
  if (!DeviceComm) return false;
  // An open port keeps its settings. True is returned just when a closed port was prepared for
  // WorkType.
  if (DeviceComm->GetOpen()) {
    NullByteTimer.SetInterval(NullByteTime);
    return false;
  }
  switch (WorkType) {
    case wtNet4800:
      DeviceComm->SetBaudRate(br4800);
      DeviceComm->SetIrda(false);
      break;
    case wtNet115200:
      DeviceComm->SetBaudRate(br115200);
      DeviceComm->SetIrda(false);
      break;
    case wtIrDA:
      DeviceComm->SetBaudRate(br115200);
      DeviceComm->SetIrda(true);
      break;
    case wtNet9600:
      DeviceComm->SetBaudRate(br9600);
      DeviceComm->SetIrda(false);
      break;
    case wtModem:
      DeviceComm->SetBaudRate(br4800);
      DeviceComm->SetIrda(false);
      DeviceComm->OnModemConnect = OnModemConnect;
      DeviceComm->OnModemDisconnect = OnModemDisconnect;
      DeviceComm->SetReceiveType(rtAll);
      DeviceComm->OnAllReceive = OnModemCommand;
      break;
  }
  return true;
}

// ---- issuing -------------------------------------------------------------------------------

TNewDevCom::TReceivePacketEvent TNewNetGk::Handler(ReplyKind kind) {
  using E = TNewDevCom::TReceivePacketEvent;
  switch (kind) {
    case ReplyKind::Data: return E::Of<&TNewNetGk::ReceivedData>(this);
    case ReplyKind::Acknowledge: return E::Of<&TNewNetGk::OnlyTransmit>(this);
    case ReplyKind::Identity: return E::Of<&TNewNetGk::ReceivedIDDevice>(this);
    case ReplyKind::ModuleCounter: return E::Of<&TNewNetGk::ReceivedModuleCounter>(this);
  }
  return {};
}


bool TNewNetGk::Request(uint8_t code, const uint8_t* params, size_t paramLength,
                        ReplyKind kind) {
  return RequestTo(SlaveNetAddress, code, params, paramLength, kind);
}

bool TNewNetGk::RequestWith(uint8_t code, const uint8_t* params, size_t paramLength,
                            TNewDevCom::TReceivePacketEvent handler, uint8_t headerLength) {
  return BuildAndIssue(SlaveNetAddress, code, params, paramLength, handler, headerLength);
}

bool TNewNetGk::RequestTo(uint8_t destination, uint8_t code, const uint8_t* params,
                          size_t paramLength, ReplyKind kind) {
  // Length of the first packet expected after the echo. A data reply comes in two steps, its
  // header giving the length of the rest; the other kinds come as one packet.
  uint8_t header = 1;
  switch (kind) {
    case ReplyKind::Data: header = netframe::kReplyHeader; break;
    case ReplyKind::Acknowledge: header = 1; break;
    case ReplyKind::Identity: header = kIdentityReplyLength; break;
    case ReplyKind::ModuleCounter: header = kModuleCounterReplyLength; break;
  }
  return BuildAndIssue(destination, code, params, paramLength, Handler(kind), header);
}

bool TNewNetGk::BuildAndIssue(uint8_t destination, uint8_t code, const uint8_t* params,
                              size_t paramLength, TNewDevCom::TReceivePacketEvent handler,
                              uint8_t headerLength) {
  if (!DeviceComm) return false;
  // Build writes straight into TxBuffer, so this replaces the frame of the request before; when
  // the parameters do not fit, that frame stays intact.
  size_t length =
      netframe::Build(TxBuffer, destination, code, params, paramLength, MasterNetAddress);
  if (length == 0) return false;
  TxLength = static_cast<uint8_t>(length);
  IssueFrame(handler, headerLength);
  return true;
}

void TNewNetGk::IssueFrame(TNewDevCom::TReceivePacketEvent handler, uint8_t headerLength) {
  if (!DeviceComm) return;
  EchoLength = TxLength;
  HeaderLength = headerLength;
  // Until SendFrame sets InFlight again, DropStray discards late answers to the previous request.
  InFlight = false;
  FramesSent = 0;
  DeviceComm->OnReceivePacket = handler;
  ArmReception();
  DeviceComm->SetReceiveType(rtPacket);
  PackageTimer.SetEnabled(true);
}

void TNewNetGk::ArmReception() {
  // With Receiving_back set, the sent frame comes back first and must be read off as one packet of
  // its own length before the reply.
  if (Receiving_back) {
    DeviceComm->LengthPacket = EchoLength;
    State = 0;
  } else {
    DeviceComm->LengthPacket = HeaderLength;
    State = 1;
  }
}

void TNewNetGk::RejectReply() {
  TimeOutTimer.SetEnabled(false);
  TimeOutTimer.SetEnabled(true);
}

void TNewNetGk::ReplyArrived() {
  TimeOutTimer.SetEnabled(false);
  TimeOutCount = 0;
  InFlight = false;
  // The device may still answer the other copies of the frame: their answers are dropped
  // and the next frame waits for the clear-out.
  if (FramesSent > 1) DeviceComm->ClearBuf();
}

// ---- send, wake-up, idle, IrDA test, time-out ----------------------------------------------

bool TNewNetGk::WakeUpLine() {
  // True means a zero byte went out and the caller must pause before sending more. A call with
  // SendNullByte on restarts NullByteTimer, so a line in steady use does not turn idle.
  if (!SendNullByte) return false;
  NullByteTimer.SetEnabled(false);
  NullByteTimer.SetEnabled(true);
  if (!LineIdle) return false;
  LineIdle = false;
  DeviceComm->Transmit_Byte(0x00);
  return true;
}

// The weak pointer lets a step that was posted before the object's destruction end without
// touching it.
template <void (TNewNetGk::*Step)()>
void TNewNetGk::Tick(void* /*Sender*/) {
  std::weak_ptr<int> alive = alive_;
  platform::PostToDevice([this, alive] {
    if (alive.lock()) (this->*Step)();
  });
}

void TNewNetGk::BindSendStep() {
  PackageTimer.SetOnTimer(TNotifyEvent::Of<&TNewNetGk::Tick<&TNewNetGk::SendStep>>(this));
}

bool TNewNetGk::ReadyToSend() {
  if (!DeviceComm) return false;
  if (!DeviceComm->GetOpen()) {
    FailOnClosedPort();
    return false;
  }
  // Time left on the clear-out postpones the frame rather than failing it: with 30 ms left
  // ClearOutTimer waits 30 ms, then PackageTimer runs and SendStep starts over.
  const uint32_t left = DeviceComm->ClearOutLeft();
  if (left == 0) return true;
  ClearOutTimer.SetInterval(left);
  ClearOutTimer.SetEnabled(true);
  return false;
}

void TNewNetGk::FailOnClosedPort() {
  // The port shows its box for the frame; resending into a closed port would only repeat it.
  DeviceComm->Transmit_Packed(TxBuffer, TxLength);
  // Cancelling comes before the event, so a request the handler issues is not stopped again.
  BreakTransmit();
  TNotifyEvent event = OnTimeOut;
  event(this);
}

void TNewNetGk::ClearOutStep() {
  if (!ClearOutTimer.GetEnabled()) return;
  ClearOutTimer.SetEnabled(false);
  PackageTimer.SetEnabled(true);
}

void TNewNetGk::SendStep() {
  if (!PackageTimer.GetEnabled()) return;
  // Forgets an earlier BreakTransmit; one made later, for example by an OnRepetition handler, sets
  // it again and stops the repetition.
  Broken = false;
  PackageTimer.SetEnabled(false);
  if (!ReadyToSend()) return;
  // An untested infrared link is tested first: IrdaTestStep restarts PackageTimer and this step
  // runs again from the top.
  if (DeviceComm->GetIrda() && !DeviceComm->IrdaTested) {
    DeviceComm->IrDA_TestReceiving();
    IrdaTestTimer.SetEnabled(true);
    return;
  }
  // A link that echoes needs the echo read off first, even when Receiving_back is off.
  if (DeviceComm->GetIrda() && DeviceComm->IrdaEcho) {
    DeviceComm->LengthPacket = EchoLength;
    State = 0;
  }
  if (WakeUpLine()) {
    WakeUpTimer.SetEnabled(true);
    return;
  }
  SendFrame();
}

void TNewNetGk::WakeUpStep() {
  if (!WakeUpTimer.GetEnabled()) return;
  WakeUpTimer.SetEnabled(false);
  // Asked again because the port may have closed or begun a clear-out during the pause. The
  // wake-up check is skipped, since the byte has just gone out.
  if (ReadyToSend()) SendFrame();
}

void TNewNetGk::SendFrame() {
  // Nothing that came before the frame is an answer to it.
  DeviceComm->DiscardInput();
  DeviceComm->Transmit_Packed(TxBuffer, TxLength);
  ++FramesSent;
  InFlight = true;
  TimeOutTimer.SetEnabled(true);
}

void TNewNetGk::IdleStep() {
  if (!NullByteTimer.GetEnabled()) return;
  if (!SendNullByte || WorkType == wtIrDA) return;
  // Works in two ticks: the first marks the line idle, the second stops the timer. WakeUpLine
  // starts it again.
  if (LineIdle) NullByteTimer.SetEnabled(false);
  LineIdle = true;
}

void TNewNetGk::IrdaTestStep() {
  if (!IrdaTestTimer.GetEnabled()) return;
  IrdaTestTimer.SetEnabled(false);
  PackageTimer.SetEnabled(true);
}

void TNewNetGk::TimeOutStep() {
  if (!TimeOutTimer.GetEnabled()) return;
  TimeOutTimer.SetEnabled(false);
  InFlight = false;
  if (DeviceComm) DeviceComm->ClearBuf();
  State = Receiving_back ? 0 : 1;
  if (!Repetition) {
    TNotifyEvent event = OnTimeOut;
    event(this);
    return;
  }
  ++RepetitionCounter;
  ++TimeOutCount;
  TRepetitionEvent repetition = OnRepetition;
  repetition(RepetitionCounter);
  // A partly received reply may have left State at 2 with another packet length; the repeat has to
  // start from the echo or header again.
  if (DeviceComm) ArmReception();
  // With RepetitionLimit 3 and a count starting at 0, two time-outs send the frame again and the
  // third gives up, after three copies in all.
  if (TimeOutCount < RepetitionLimit) {
    if (!Broken) PackageTimer.SetEnabled(true);
    return;
  }
  BreakTransmit();
  TimeOutTimer.SetEnabled(false);
  TNotifyEvent event = OnTimeOut;
  event(this);
}

// Cancels silently: no event is fired here, and a reply still under way is dropped because
// InFlight is false. ModemPauseTimer keeps running, so waiting modem lines stay queued for it.
void TNewNetGk::BreakTransmit() {
  Broken = true;
  InFlight = false;
  PackageTimer.SetEnabled(false);
  TimeOutTimer.SetEnabled(false);
  NullByteTimer.SetEnabled(false);
  WakeUpTimer.SetEnabled(false);
  ClearOutTimer.SetEnabled(false);
  // A request cancelled while the port still holds it back (the clear-out time, the infrared
  // switching or echo test) is not sent after it, and the switching sends nothing more.
  IrdaTestTimer.SetEnabled(false);
  if (DeviceComm) DeviceComm->CancelTransmit();
}

// ---- reply handlers ----------------------------------------------------------------------------

void TNewNetGk::ReceivedData(const uint8_t* packet) { ReceiveData(packet, OnReceiveExecuted); }

void TNewNetGk::VarReceivedData(const uint8_t* packet) {
  ReceiveData(packet, OnVarReceiveExecuted);
}

// True means the packet was dropped because no frame awaits an answer; the caller must then return
// at once.
bool TNewNetGk::DropStray() {
  if (InFlight) return false;
  if (State == 3) {
    DeviceComm->ClearBuf();
  } else {
    DeviceComm->DiscardInput();
  }
  return true;
}

void TNewNetGk::ReceiveData(const uint8_t* packet, const TReceiveExecutedEvent& event) {
  if (!DeviceComm || DropStray()) return;
  switch (State) {
    case 0:
      // The echo is known by its first byte, the destination address. On a mismatch State stays 0
      // and the time-out decides.
      if (packet[0] == SlaveNetAddress) {
        State = 1;
        DeviceComm->LengthPacket = HeaderLength;
      } else {
        DeviceComm->ClearBuf();
      }
      return;
    case 1: {
      uint8_t n = packet[netframe::kReplyOffLength];
      // A header of another master, or one whose length no reply can have, is foreign.
      if (packet[netframe::kReplyOffAddress] != MasterNetAddress ||
          n > netframe::kMaxReplyPayload) {
        DeviceComm->ClearBuf();
        return;
      }
      RxBuffer[0] = packet[0];
      RxBuffer[1] = n;
      // A payload of 4 leaves 7 bytes to read: payload, summed byte and two sum bytes. The limit
      // of 252 keeps n + 3 within a byte.
      RestLength = static_cast<uint8_t>(n + 3);
      DeviceComm->LengthPacket = RestLength;
      State = 2;
      return;
    }
    case 2: {
      TimeOutTimer.SetEnabled(false);
      std::memcpy(RxBuffer + netframe::kReplyHeader, packet, RestLength);
      uint8_t n = RxBuffer[netframe::kReplyOffLength];
      size_t summed = static_cast<size_t>(n) + 3;
      if (netframe::Sum(RxBuffer, summed) == LoadLE16(RxBuffer + summed)) {
        // State is settled before the event, because its handler may issue the next request, which
        // sets State anew.
        State = 3;
        ReplyArrived();
        TReceiveExecutedEvent fire = event;
        // The payload pointer leads into RxBuffer, which the next reply overwrites.
        fire(static_cast<int16_t>(n), RxBuffer + netframe::kReplyOffPayload);
      } else {
        // A wrong sum is not reported: the time-out runs anew and then repeats the frame or gives
        // up.
        DeviceComm->ClearBuf();
        TimeOutTimer.SetEnabled(true);
      }
      return;
    }
    default:
      DeviceComm->ClearBuf();
      return;
  }
}

bool TNewNetGk::TakeEchoOrStray() {
  if (DropStray()) return true;
  if (State != 0) return false;
  State = 1;
  DeviceComm->LengthPacket = HeaderLength;
  return true;
}

void TNewNetGk::OnlyTransmit(const uint8_t* packet) {
  if (!DeviceComm || TakeEchoOrStray()) return;
  if (State != 1) return;
  // Whatever byte arrives is taken as the acknowledgement, and its value is handed on.
  ReplyArrived();
  if (OnReceiveExecuted) {
    RxBuffer[0] = packet[0];
    TReceiveExecutedEvent fire = OnReceiveExecuted;
    fire(1, RxBuffer);
  }
}

void TNewNetGk::ReceivedIDDevice(const uint8_t* packet) {
  if (!DeviceComm || TakeEchoOrStray()) return;
  if (State != 1) return;
  // This return leaves TimeOutTimer running, so a request without a listener or with a foreign
  // answer still reaches its time-out.
  if (!OnReceivedIDDevice || packet[0] != MasterNetAddress) return;
  TimeOutTimer.SetEnabled(false);
  std::memcpy(RxBuffer, packet, kIdentityReplyLength);
  // Two header bytes, the 14-byte identity and one more summed byte; the sum follows at offset 17.
  constexpr size_t kSummed = 17;
  if (netframe::Sum(RxBuffer, kSummed) == LoadLE16(RxBuffer + kSummed)) {
    ReplyArrived();
    SIDDevice id = SIDDevice::FromBytes(RxBuffer + netframe::kReplyOffPayload);
    TReceivedIDDeviceEvent fire = OnReceivedIDDevice;
    fire(&id);
  } else {
    DeviceComm->ClearBuf();
    TimeOutTimer.SetEnabled(true);
  }
}

void TNewNetGk::ReceivedModuleCounter(const uint8_t* packet) {
  if (!DeviceComm || TakeEchoOrStray()) return;
  if (State != 1 || packet[0] != MasterNetAddress) return;
  ReplyArrived();
  TModuleCounterEvent fire = OnReceiveModuleCounter;
  // The first payload byte, taken as signed: 0xFF is reported as -1.
  fire(static_cast<int8_t>(packet[2]));
}

// ---- modem ---------------------------------------------------------------------------------

void TNewNetGk::ModemCommand(const std::string& text) {
  if (!DeviceComm) return;
  // Lines asked for during the pause after the wake-up byte follow it in order.
  if (ModemPauseTimer.GetEnabled() || WakeUpLine()) {
    modemLines_.push_back(text);
    ModemPauseTimer.SetEnabled(true);
    return;
  }
  DeviceComm->ModemCommand(text);
}

void TNewNetGk::ModemPauseStep() {
  if (!ModemPauseTimer.GetEnabled()) return;
  ModemPauseTimer.SetEnabled(false);
  std::vector<std::string> lines;
  // Emptied before sending, so a line added meanwhile goes to the fresh list and not into the one
  // being walked.
  lines.swap(modemLines_);
  for (const std::string& line : lines)
    if (DeviceComm) DeviceComm->ModemCommand(line);
}
