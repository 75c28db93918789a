#pragma once
// TNewDevCom: the device-port component. Owns one serial port object (TVqRS232_Modem) and one
// millisecond timer; opens and closes the port, drives DTR and RTS, assembles received bytes
// into characters, 16/32-bit values (least significant byte first), fixed-length packets or
// whole buffers and hands them out by events; sends blocks (switching an infrared adapter to
// 115200 Bd before the first send), tests whether the line echoes, and passes modem command
// lines through.
//
// Threads: device thread only. Every reception event and the timer steps run there; callers on
// the window thread post their calls (platform::PostToDevice). Construction and destruction
// may happen on any thread while no other thread uses the component.
// Ownership: the component owns its port object and timer. A block given to Transmit_Packed
// is read when it is sent (at once or after the infrared switching): the caller keeps it
// unchanged until then. The buffer handed to OnReceivePacket/OnAllReceive is the component's
// and is valid only during the call.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "devcom/serial/VqComTypes.h"
#include "devcom/VqMMTimer.h"
#include "platform/Method.h"

class TVqRS232_Modem;

enum TReceiveType : int32_t { rtChar, rtShort, rtLong, rtFloat, rtPacket, rtAll };

class TNewDevCom {
 public:
  using TReceiveCharEvent = TMethod<char>;
  using TReceiveShortEvent = TMethod<int16_t>;
  using TReceiveLongEvent = TMethod<int32_t>;
  using TReceiveFloatEvent = TMethod<float>;
  // Pointer to the first byte of the reception buffer.
  using TReceivePacketEvent = TMethod<const uint8_t*>;
  // Buffer (a 0 byte follows the data) and its length (at most 1000).
  using TAllReceiveEvent = TMethod<const uint8_t*, uint32_t>;

  // The reception buffer's size; LengthPacket is kept within 1..kReceiveBufferSize.
  static constexpr int32_t kReceiveBufferSize = 1001;
  // Largest piece rtAll delivers in one event (the byte behind it is the 0 terminator).
  static constexpr uint32_t kMaxAllPiece = kReceiveBufferSize - 1;

  explicit TNewDevCom(void* owner = nullptr);
  ~TNewDevCom();
  TNewDevCom(const TNewDevCom&) = delete;
  TNewDevCom& operator=(const TNewDevCom&) = delete;

  // The port object, so callers can bind its OnConnect/OnDisconnect directly.
  TVqRS232_Modem* GetComm() const;

  // PortName: the port's device name; ignored while the port is open.
  void SetCommNet(const std::string& name);
  std::string GetCommNet() const;

  void SetBaudRate(TBaudRate rate);
  TBaudRate GetBaudRate() const;
  void SetBaudValue(uint32_t value);
  uint32_t GetBaudValue() const;

  // Open: on failure shows "Can not open port " + PortName (caption "Errof.") and stays closed.
  void SetOpen(bool open);
  bool GetOpen() const;

  // On a closed port the flag becomes false; a failing line sets the flag to the opposite.
  void SetDTR(bool on);
  bool GetDTR() const;
  void SetRTS(bool on);
  bool GetRTS() const;

  // true: the next send switches the adapter to 115200 Bd first.
  void SetIrda(bool on);
  bool GetIrda() const;

  void SetReceiveType(TReceiveType type);
  TReceiveType GetReceiveType() const;
  void SetLengthPacket(int32_t length);  // kept within 1..1001
  int32_t GetLengthPacket() const;

  // Forgets the partial element and drops the bytes that wait, then drops what arrives until
  // the port's InputTimeout has passed (the clear-out time); a Transmit meanwhile goes out when
  // it is over. Nothing waits.
  void ClearBuf();
  // Forgets the partial element and drops the bytes that wait now.
  void DiscardInput();
  // Milliseconds left of the clear-out time (0 when none runs).
  uint32_t ClearOutLeft() const;

  void Transmit_Packed(const uint8_t* data, uint8_t length);
  void Transmit_Byte(uint8_t value);
  void Transmit_Short(int16_t value);
  void Transmit_Long(int32_t value);
  void Transmit_Float(float value);
  // Sends the pending block, or starts the infrared switching and sends it after. Also the
  // timer's handler. Returns the bytes sent now.
  uint32_t Transmit(void* Sender);

  // Runs the infrared switching followed by the echo test (IrdaEcho, IrdaTested).
  void IrDA_TestReceiving();
  // Stops the timed work of a request being cancelled: a block waiting for the clear-out time
  // or for the infrared switching is not sent, a running echo test sends nothing more, and a
  // switch stopped midway leaves DTR on (the next send or test switches again from the first
  // row). IrdaTested stays as it was.
  void CancelTransmit();
  // The port's OnData during the echo test: marks the echo, leaves the bytes queued.
  void ReceiveTestChar(void* Sender, uint32_t Received);

  // Binds the modem events, switches to rtAll and sends text + CR at once when
  // TransmitEnabled; otherwise only fires OnTransmitEnabled.
  void ModemCommand(const std::string& text);

  void SetTransmitEnabled(bool enabled);  // fires OnTransmitEnabled for either value
  bool GetTransmitEnabled() const;

  // Public state.
  bool IrdaReady = false;   // the adapter has been switched to 115200 Bd
  bool IrdaEcho = false;    // a byte came back during the echo test
  bool IrdaTested = false;  // the echo test has run
  // Packet length of rtPacket; writable at any time, kept within 1..1001 when used.
  int32_t LengthPacket = 0;

  // Events (published in this order).
  TReceiveCharEvent OnReceiveChar;
  TReceiveShortEvent OnReceiveShort;
  TReceiveLongEvent OnReceiveLong;
  TReceiveFloatEvent OnReceiveFloat;
  TReceivePacketEvent OnReceivePacket;
  TNotifyEvent OnModemConnect;
  TNotifyEvent OnModemDisconnect;
  TAllReceiveEvent OnAllReceive;
  TNotifyEvent OnTransmitEnabled;

 private:
  void ReceiveElement(void* Sender, uint32_t Received);
  void ReceivePacket(void* Sender, uint32_t Received);
  void ReceiveAll(void* Sender, uint32_t Received);
  void Assemble(uint32_t received, bool packet);
  void DeliverElement();
  void TransmitValue(uint32_t value, uint8_t size);
  void IrdaSetup(void* Sender);
  void Irda_Receiving_Test_Setup(void* Sender);
  // Rows 0..8 shared by the switching and the echo test; returns false past row 8.
  bool SwitchingRow();
  uint32_t ReadInto(uint8_t* to, uint32_t count);
  // During the clear-out time: drops what came and returns true.
  bool DropWhileClearing();
  int32_t PacketSize();

  std::unique_ptr<TVqMMTimer> timer_;
  bool RTS = false;
  bool DTR = false;
  bool IrDA = false;
  int32_t irdaStep_ = 0;
  TReceiveType ReceiveType = rtChar;
  int32_t elementSize_ = 1;
  int32_t pendingCount_ = 0;
  int32_t bufferFill_ = 0;
  bool TransmitEnabled = false;
  TMethod<void*, uint32_t> savedOnData_;
  std::unique_ptr<TVqRS232_Modem> port_;
  const uint8_t* pendingData_ = nullptr;
  uint8_t pendingLength_ = 0;
  uint8_t valueBlock_[4] = {};
  uint8_t buffer_[kReceiveBufferSize] = {};
  std::chrono::steady_clock::time_point clearOutEnd_{};
};
