/*
 * Moves bytes between one serial port and the event handlers of its user, with one timer carrying
 * the work that has to wait. Received data enters through the port's OnData, which SetReceiveType
 * points at element, packet or whole-buffer handling. The first two share Assemble, which gathers
 * bytes in buffer_ across calls. A send records a block and calls Transmit, which sends at once or
 * leaves the timer to do so after the clear-out time or the infrared switching. Sending, switching
 * and echo test share the timer and irdaStep_, so starting one replaces the timer handler of
 * another.
 */
#include "devcom/port/NewDevCom.h"

#include <algorithm>
#include <cstring>

#include "components/LittleEndian.h"
#include "devcom/serial/VqComErr.h"
#include "devcom/port/VqRS232_Modem.h"
#include "platform/MessageService.h"

namespace {
// The infrared adapter's switching: the byte that asks it for 115200 Bd, and the echo test's.
constexpr uint8_t kIrdaSwitchByte = 0x10;
constexpr uint8_t kIrdaTestByte = 0x5A;
// Bytes dropped in one read.
constexpr uint32_t kDropScratch = 400;

}  // namespace

TNewDevCom::TNewDevCom(void*)
    : timer_(std::make_unique<TVqMMTimer>()), port_(std::make_unique<TVqRS232_Modem>()) {
  timer_->SetEnabled(false);
  timer_->SetInterval(1);
  timer_->SetOnTimer(TNotifyEvent::Of<&TNewDevCom::Transmit>(this));
  port_->Synchronize = false;
  port_->GetDataControl()->SetStopBits(sb1);
  port_->GetDataControl()->SetParity(paNone);
  port_->GetDataControl()->SetDataBits(db8);
  // The handlers are copied by value and are still empty here. ModemCommand copies them again,
  // which brings in handlers assigned after construction.
  port_->OnConnect = OnModemConnect;
  port_->OnDisconnect = OnModemDisconnect;
}

TNewDevCom::~TNewDevCom() {
  timer_->SetEnabled(false);
  try {
    if (port_->GetOpened()) port_->CloseDevice();
  } catch (...) {
  }
  // The timer goes before the port because its steps use port_. Left to the member order, port_
  // would be destroyed first.
  timer_.reset();
  port_.reset();
}

TVqRS232_Modem* TNewDevCom::GetComm() const { return port_.get(); }

void TNewDevCom::SetCommNet(const std::string& name) { port_->SetDeviceName(name); }
std::string TNewDevCom::GetCommNet() const { return port_->GetDeviceName(); }

void TNewDevCom::SetBaudRate(TBaudRate rate) {
  try {
    // A rate the port rejects by throwing goes unreported here; a caller that needs to know reads
    // the rate back.
    port_->SetBaudRate(rate);
  } catch (const std::exception&) {
  }
}
TBaudRate TNewDevCom::GetBaudRate() const { return port_->GetBaudRate(); }

void TNewDevCom::SetBaudValue(uint32_t value) {
  try {
    port_->SetBaudValue(value);
  } catch (const std::exception&) {
  }
}
uint32_t TNewDevCom::GetBaudValue() const { return port_->GetBaudValue(); }

// ---- open, close, lines --------------------------------------------------------------------

bool TNewDevCom::GetOpen() const { return port_ && port_->GetOpened(); }

void TNewDevCom::SetOpen(bool open) {
  if (open) {
    if (GetOpen()) return;
    try {
      port_->GetDataControl()->SetParity(paNone);
      port_->GetDataControl()->SetStopBits(sb1);
      port_->OpenDevice();
    } catch (const std::exception&) {
      // With the port not open, these two calls only set the flags to false and touch no line.
      SetDTR(false);
      SetRTS(false);
      IrdaReady = false;
      platform::ShowMessage("Can not open port " + GetCommNet(), "Errof.");
    }
    return;
  }
  // Ends a running clear-out time, so that it does not delay sends or drop input after the port is
  // opened again.
  clearOutEnd_ = {};
  try {
    // The lines are dropped while the port is still open, since SetDTR and SetRTS reach the
    // hardware only then. The timer stops before the close so that no pending step is left armed.
    SetDTR(false);
    SetRTS(false);
    timer_->SetEnabled(false);
    port_->CloseDevice();
    IrdaReady = false;
  } catch (const std::exception&) {
    // Closing a closed port ends here.
  }
}

void TNewDevCom::SetDTR(bool on) {
  if (!GetOpen()) {
    DTR = false;
    return;
  }
  DTR = on;
  try {
    port_->ToggleDTR(on ? brSet : brClear);
  } catch (const std::exception&) {
    DTR = !on;
  }
}
bool TNewDevCom::GetDTR() const { return DTR; }

void TNewDevCom::SetRTS(bool on) {
  if (!GetOpen()) {
    RTS = false;
    return;
  }
  RTS = on;
  try {
    port_->ToggleRTS(on ? brSet : brClear);
  } catch (const std::exception&) {
    RTS = !on;
  }
}
bool TNewDevCom::GetRTS() const { return RTS; }

void TNewDevCom::SetIrda(bool on) {
  IrDA = on;
  if (on) {
    // Turning the mode on, even when it is on already, makes the next send switch from the first
    // row again.
    IrdaReady = false;
    irdaStep_ = 0;
  }
}
bool TNewDevCom::GetIrda() const { return IrDA; }

// ---- reception -----------------------------------------------------------------------------

void TNewDevCom::SetReceiveType(TReceiveType type) {
  ReceiveType = type;
  using TDataEvent = TVqCustomComm::TDataEvent;
  switch (type) {
    case rtChar: elementSize_ = 1; break;
    case rtShort: elementSize_ = 2; break;
    case rtLong:
    case rtFloat: elementSize_ = 4; break;
    case rtAll:
      elementSize_ = 0;
      port_->OnData = TDataEvent::Of<&TNewDevCom::ReceiveAll>(this);
      return;
    case rtPacket:
      PacketSize();
      port_->OnData = TDataEvent::Of<&TNewDevCom::ReceivePacket>(this);
      return;
    default: return;
  }
  port_->OnData = TDataEvent::Of<&TNewDevCom::ReceiveElement>(this);
}
TReceiveType TNewDevCom::GetReceiveType() const { return ReceiveType; }

void TNewDevCom::SetLengthPacket(int32_t length) {
  LengthPacket = std::clamp(length, int32_t{1}, kReceiveBufferSize);
}
int32_t TNewDevCom::GetLengthPacket() const { return LengthPacket; }

int32_t TNewDevCom::PacketSize() {
  // The field is written directly by the protocol components: kept within the buffer here.
  LengthPacket = std::clamp(LengthPacket, int32_t{1}, kReceiveBufferSize);
  return LengthPacket;
}

uint32_t TNewDevCom::ReadInto(uint8_t* to, uint32_t count) {
  // Caps the read at the end of buffer_. With 999 bytes filled, a request for 10 is cut to the 2
  // that still fit.
  uint32_t room = static_cast<uint32_t>(buffer_ + kReceiveBufferSize - to);
  count = std::min(count, room);
  if (count == 0) return 0;
  return port_->ReadData(to, count);
}

void TNewDevCom::ReceiveElement(void*, uint32_t received) {
  if (DropWhileClearing()) return;
  try {
    Assemble(received, false);
  } catch (const std::exception&) {
  }
}

void TNewDevCom::ReceivePacket(void*, uint32_t received) {
  if (DropWhileClearing()) return;
  try {
    Assemble(received, true);
  } catch (const std::exception&) {
  }
}

// pendingCount_ counts the undelivered bytes, including the bufferFill_ bytes already copied to
// buffer_. Example for rtLong: 3 bytes arrive and are stored, leaving both counts at 3. Then 6
// more make 9 pending: 1 is read to complete the first value, 4 for the second, and the last is
// kept as the start of the third.
void TNewDevCom::Assemble(uint32_t received, bool packet) {
  if (packet && received == 0) return;
  pendingCount_ += static_cast<int32_t>(received);
  int32_t size = packet ? PacketSize() : elementSize_;
  if (size <= 0) return;
  if (pendingCount_ < size) {
    bufferFill_ += static_cast<int32_t>(ReadInto(buffer_ + bufferFill_, received));
    return;
  }
  while (pendingCount_ >= size) {
    if (size > bufferFill_)
      ReadInto(buffer_ + bufferFill_, static_cast<uint32_t>(size - bufferFill_));
    if (packet) {
      // Lowered before the handler runs: a handler that sends or discards input sets the count to
      // 0, and the loop then ends with it at 0.
      pendingCount_ -= size;
      if (OnReceivePacket) OnReceivePacket(buffer_);
      bufferFill_ = 0;
      size = PacketSize();  // the handler may have changed it
    } else {
      DeliverElement();
      bufferFill_ = 0;
      pendingCount_ -= size;
    }
  }
  // The loop left bufferFill_ at 0, so the remainder, shorter than one element, starts at the
  // front of the buffer for the next call to complete.
  if (pendingCount_ > 0) {
    ReadInto(buffer_ + bufferFill_, static_cast<uint32_t>(pendingCount_));
    bufferFill_ = pendingCount_;
  }
}

void TNewDevCom::DeliverElement() {
  switch (ReceiveType) {
    case rtChar:
      if (OnReceiveChar) OnReceiveChar(static_cast<char>(buffer_[0]));
      break;
    case rtShort:
      if (OnReceiveShort) OnReceiveShort(static_cast<int16_t>(LoadLE16(buffer_)));
      break;
    case rtLong:
      if (OnReceiveLong) OnReceiveLong(static_cast<int32_t>(LoadLE32(buffer_)));
      break;
    case rtFloat:
      if (OnReceiveFloat) OnReceiveFloat(LoadLEFloat(buffer_));
      break;
    default: break;
  }
}

void TNewDevCom::ReceiveAll(void*, uint32_t received) {
  if (DropWhileClearing() || !OnAllReceive) return;  // without a handler the bytes stay queued
  try {
    while (received > 0) {
      // Splits a large arrival: 2500 bytes go out as 1000, 1000 and 500. The limit leaves room for
      // the 0 byte behind a full piece.
      uint32_t piece = std::min(received, kMaxAllPiece);
      uint32_t n = port_->ReadData(buffer_, piece);
      buffer_[n] = 0;
      // Counts down by the size asked for, not the size read, so short reads cannot prolong the
      // loop.
      received -= piece;
      if (n == 0) break;
      OnAllReceive(buffer_, n);
    }
  } catch (const std::exception&) {
  }
}

void TNewDevCom::ClearBuf() {
  DiscardInput();
  clearOutEnd_ = std::chrono::steady_clock::now() +
                 std::chrono::milliseconds(port_->GetBuffers()->InputTimeout);
}

void TNewDevCom::DiscardInput() {
  bufferFill_ = 0;
  pendingCount_ = 0;
  if (!GetOpen()) return;
  try {
    uint8_t scratch[kDropScratch];
    // Empties the queue in blocks: 900 waiting bytes take reads of 400, 400 and 100. A read that
    // returns 0 ends the loop, which would otherwise spin while the count stays above 0.
    while (uint32_t waiting = port_->GetCount(0))
      if (port_->ReadDataEx(scratch, std::min(waiting, kDropScratch), 0) == 0) break;
  } catch (const std::exception&) {
  }
}

uint32_t TNewDevCom::ClearOutLeft() const {
  // Rounds up, so 0.3 ms left counts as 1. Transmit uses the result as a timer interval and must
  // not get 0 while time remains.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(
      clearOutEnd_ - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<uint32_t>(left.count()) : 0;
}

bool TNewDevCom::DropWhileClearing() {
  if (ClearOutLeft() == 0) return false;
  DiscardInput();
  return true;
}

// ---- sending -------------------------------------------------------------------------------

void TNewDevCom::Transmit_Packed(const uint8_t* data, uint8_t length) {
  pendingData_ = data;
  pendingLength_ = length;
  pendingCount_ = 0;
  Transmit(this);
}

void TNewDevCom::TransmitValue(uint32_t value, uint8_t size) {
  // The value lives in a member because a delayed send reads it after this call has returned. Low
  // bytes come first, so 0x1234 with size 2 sends 34 then 12. Another value sent before the
  // delayed one has gone out replaces it.
  StoreLE32(valueBlock_, value);
  Transmit_Packed(valueBlock_, size);
}

void TNewDevCom::Transmit_Byte(uint8_t value) { TransmitValue(value, 1); }
void TNewDevCom::Transmit_Short(int16_t value) { TransmitValue(static_cast<uint16_t>(value), 2); }
void TNewDevCom::Transmit_Long(int32_t value) { TransmitValue(static_cast<uint32_t>(value), 4); }
void TNewDevCom::Transmit_Float(float value) { TransmitValue(FloatBits(value), 4); }

uint32_t TNewDevCom::Transmit(void*) {
  // Sending also forgets a partly received element, so the next bytes that arrive start a new one.
  bufferFill_ = 0;
  pendingCount_ = 0;
  timer_->SetEnabled(false);
  if (const uint32_t left = ClearOutLeft(); left > 0 && GetOpen()) {
    // A step, not a wait: the block goes out when the clear-out time is over.
    timer_->SetOnTimer(TNotifyEvent::Of<&TNewDevCom::Transmit>(this));
    timer_->SetInterval(left);
    timer_->SetEnabled(true);
    return 0;
  }
  // A closed port shows its box at once; there is nothing to switch.
  if (!IrDA || IrdaReady || !GetOpen()) {
    try {
      return port_->SendData(pendingData_, pendingLength_);
    } catch (const std::exception&) {
      return 0;
    }
  }
  timer_->SetOnTimer(TNotifyEvent::Of<&TNewDevCom::IrdaSetup>(this));
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
  return 0;
}

// ---- infrared switching and echo test ------------------------------------------------------

bool TNewDevCom::SwitchingRow() {
  try {
    switch (irdaStep_) {
      case 0:
        port_->GetDataControl()->SetParity(paNone);
        port_->GetDataControl()->SetStopBits(sb1);
        port_->SetBaudRate(br9600);
        irdaStep_ = 1;
        timer_->SetInterval(10);
        break;
      case 1:
        SetRTS(false);
        SetDTR(false);
        irdaStep_ = 2;
        break;
      case 2:
        SetRTS(true);
        irdaStep_ = 3;
        timer_->SetInterval(100);
        break;
      case 3:
        SetRTS(true);
        irdaStep_ = 4;
        timer_->SetInterval(1);
        break;
      case 4:
        SetDTR(true);
        irdaStep_ = 5;
        timer_->SetInterval(100);
        break;
      case 5:
        SetDTR(false);
        SetRTS(true);
        irdaStep_ = 6;
        timer_->SetInterval(10);
        break;
      case 6:
        // Goes out at 9600 Bd, with RTS on and DTR off from the row before. The port itself
        // changes speed only in row 8.
        port_->SendByte(kIrdaSwitchByte);
        irdaStep_ = 7;
        break;
      case 7:
        SetRTS(false);
        SetDTR(true);
        irdaStep_ = 8;
        break;
      case 8:
        port_->SetBaudRate(br115200);
        SetDTR(true);
        irdaStep_ = 9;
        timer_->SetInterval(1);
        break;
      default: return false;
    }
  } catch (const std::exception&) {
    // A failing port does not stop the steps; the send reports it.
  }
  return true;
}

void TNewDevCom::IrdaSetup(void*) {
  // Once the rows are done, the timer is handed back to Transmit, and the next tick sends the
  // block that was waiting. IrdaReady means that the rows have run, not that the adapter answered.
  if (!SwitchingRow()) {
    irdaStep_ = 0;
    timer_->SetOnTimer(TNotifyEvent::Of<&TNewDevCom::Transmit>(this));
    IrdaReady = true;
  }
  timer_->SetEnabled(true);
}

void TNewDevCom::IrDA_TestReceiving() {
  if (!IrDA) return;
  IrdaEcho = false;
  timer_->SetOnTimer(TNotifyEvent::Of<&TNewDevCom::Irda_Receiving_Test_Setup>(this));
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
}

void TNewDevCom::Irda_Receiving_Test_Setup(void*) {
  if (SwitchingRow()) {
    timer_->SetEnabled(true);
    return;
  }
  // First tick after the rows: borrows OnData, sends the test byte and allows 10 ms for an echo.
  // The following tick finds step 10, restores OnData and marks the test as run, with or without
  // an echo.
  if (irdaStep_ == 9) {
    irdaStep_ = 10;
    savedOnData_ = port_->OnData;
    port_->OnData = TVqCustomComm::TDataEvent::Of<&TNewDevCom::ReceiveTestChar>(this);
    try {
      port_->SendByte(kIrdaTestByte);
    } catch (const std::exception&) {
    }
    timer_->SetInterval(10);
    timer_->SetEnabled(true);
    return;
  }
  timer_->SetEnabled(false);
  irdaStep_ = 0;
  port_->OnData = savedOnData_;
  IrdaReady = true;
  IrdaTested = true;
}

void TNewDevCom::CancelTransmit() {
  timer_->SetEnabled(false);
  const TNotifyEvent step = timer_->GetOnTimer();
  // OnData is borrowed only at step 10 of the echo test, and only then does savedOnData_ hold the
  // handler to put back. The timer handler must be read before it is replaced below.
  if (step == TNotifyEvent::Of<&TNewDevCom::Irda_Receiving_Test_Setup>(this) && irdaStep_ == 10)
    port_->OnData = savedOnData_;
  // The switching rows drop DTR for a while; the line is not left that way.
  if (irdaStep_ != 0 && !DTR) SetDTR(true);
  irdaStep_ = 0;
  timer_->SetOnTimer(TNotifyEvent::Of<&TNewDevCom::Transmit>(this));
}

// Arrival alone counts as the echo; the byte is not compared with the one sent.
void TNewDevCom::ReceiveTestChar(void*, uint32_t) { IrdaEcho = true; }

// ---- modem lines ---------------------------------------------------------------------------

void TNewDevCom::ModemCommand(const std::string& text) {
  // Whole-buffer delivery passes the modem's text answers to OnAllReceive as they come. It stays
  // in force afterwards, so a user of another receive type has to set it again.
  SetReceiveType(rtAll);
  port_->OnConnect = OnModemConnect;
  port_->OnDisconnect = OnModemDisconnect;
  std::string line = text + "\r";
  if (TransmitEnabled) {
    try {
      port_->SendData(line.data(), static_cast<uint32_t>(line.size()));
    } catch (const std::exception&) {
    }
  } else if (OnTransmitEnabled) {
    OnTransmitEnabled(this);
  }
}

void TNewDevCom::SetTransmitEnabled(bool enabled) {
  TransmitEnabled = enabled;
  if (OnTransmitEnabled) OnTransmitEnabled(this);
}
bool TNewDevCom::GetTransmitEnabled() const { return TransmitEnabled; }
