#pragma once
// TNewNetGk: the master side of the device network protocol. Builds one request frame, sends
// it through a TNewDevCom after a short delay (preceded by a wake-up byte when the line has
// been idle), takes the echo and the reply apart in packets, checks the 16-bit sum and
// delivers the result through its events. A reply that does not come in TimeOut ms makes it
// send the frame again, up to RepetitionLimit consecutive time-outs.
//
// Nothing here waits on the device thread: the pause after the wake-up byte and the port's
// clear-out time are timer steps. A frame goes out only after the port's clear-out time, and
// whatever waits on the port then is dropped; a reply is taken only while a frame of this
// component is out and unanswered. After a frame that was sent more than once has been
// answered, the port clears out, so an answer to another copy is never taken for the next
// request. A request on a closed port shows the port's box once and ends in OnTimeOut.
//
// Threads: device thread only: request methods, property setters, BreakTransmit and the
// destructor run there, and every event fires there (from the port's packet events and the
// component's timers). Callers on the window thread post their calls.
// Ownership: the port is the caller's and must outlive its binding (SetDeviceComm). The
// component owns its timers. A request takes the port's packet event over; the destructor
// unbinds the port events that still point at this component. Data handed to a request is
// copied before the request returns. The buffers handed to the events are the component's
// and are valid during the call.
// The derived meter and adapter readers issue their requests through the protected Request
// functions below, so every frame goes out the same way.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devcom/protocol/NetFrame.h"
#include "devcom/protocol/NetGkTypes.h"
#include "devcom/port/NewDevCom.h"
#include "devcom/VqMMTimer.h"
#include "platform/Method.h"

class TNewNetGk {
 public:
  using TRepetitionEvent = TMethod<int32_t>;
  using TReceiveExecutedEvent = TMethod<int16_t, const uint8_t*>;  // Length, Buffer
  using TReceivedIDDeviceEvent = TMethod<const SIDDevice*>;
  using TModemCommandEvent = TNewDevCom::TAllReceiveEvent;  // Buf, Size
  using TModuleCounterEvent = TMethod<int32_t>;

  static constexpr int kBufferSize = 1000;
  static constexpr int kTextCount = 37;
  // Longest data reply a read may ask for.
  static constexpr uint8_t kMaxReadLength = 252;

  explicit TNewNetGk(void* owner = nullptr);
  virtual ~TNewNetGk();
  TNewNetGk(const TNewNetGk&) = delete;
  TNewNetGk& operator=(const TNewNetGk&) = delete;

  // Published properties.
  TNewDevCom* GetDeviceComm() const { return DeviceComm; }
  // Binds the port: its OnTransmitEnabled stops this component's request; this component's
  // modem events (as they are now) are copied into the port.
  void SetDeviceComm(TNewDevCom* port);
  uint8_t GetMasterNetAddress() const { return MasterNetAddress; }
  void SetMasterNetAddress(uint8_t a);  // 0 and 255 are ignored
  uint8_t GetSlaveNetAddress() const { return SlaveNetAddress; }
  void SetSlaveNetAddress(uint8_t a);  // only 1..238 are taken
  TWorkType GetWorkType() const { return WorkType; }
  void SetWorkType(TWorkType type) { WorkType = type; }
  bool GetReceiving_back() const { return Receiving_back; }
  void SetReceiving_back(bool on) { Receiving_back = on; }
  int32_t GetTimeOut() const;
  void SetTimeOut(int32_t ms);
  int32_t GetTimePackage() const;
  void SetTimePackage(int32_t ms);
  bool GetRepetition() const { return Repetition; }
  void SetRepetition(bool on) { Repetition = on; }

  // Configures the closed port for WorkType; false (and nothing changed) when it is open.
  bool Initialization();
  // Cancels the pending request: no send, no resend, no time-out event.
  void BreakTransmit();
  void SetRepetitionCounter(int32_t value) { RepetitionCounter = value; }
  int32_t GetRepetitionCounter() const { return RepetitionCounter; }
  static int16_t CRC(const uint8_t* data, uint8_t len) {
    return static_cast<int16_t>(netframe::Sum(data, len));
  }

  // Base command set. Each builds one frame and returns; the reply comes through the events.
  // The functions returning bool refuse (false, nothing sent) a length one frame or one
  // reply cannot carry: reads above 252 bytes, writes above 246 (large writes 244).
  void GetDeviceID();
  bool ReadFlash(uint16_t address, uint8_t length);
  bool ReadFlashLarge(uint32_t address, uint8_t length);
  bool ReadRAM(uint16_t address, uint8_t length);
  bool WriteFlash(uint16_t address, uint8_t length, const uint8_t* data);
  bool WriteFlashLarge(uint32_t address, uint8_t length, const uint8_t* data);
  bool WriteRAM(uint16_t address, uint8_t length, const uint8_t* data);
  bool WriteFlashF149(uint16_t address, uint8_t length, const uint8_t* data);
  void ClearFlashF149();
  void SetPassword(uint32_t value);
  void IDCOMAND(uint32_t value);
  void SetTime(const SNextTime* t);
  void KeyPress(uint8_t key);
  void GetDisplayData();
  void GetCtrSUM(uint16_t value);
  void GetCtrSUM2618(uint32_t address, uint16_t value);
  // Single-module types answer 0 at once through OnReceiveModuleCounter.
  void GetModuleCounter(uint16_t type);
  // Sends the caller's bytes as they are; any single byte back is the acknowledgement.
  void Transmitpackage(uint8_t length, const uint8_t* data);
  // Wake-up byte rule (the text follows the pause), then the text goes to the port's modem
  // command.
  void ModemCommand(const std::string& text);

  // Device type and condition texts (only the high byte counts).
  static bool Multic(uint16_t type);
  static bool IncludeDevices(uint16_t type);
  static std::string GetDeviceTypeStr(uint16_t type);
  static std::string GetDeviceConditionStr(uint16_t condition);
  static const char* const Texts[kTextCount];  // 0..3 conditions, 4..36 types 0..32

  // Reply handlers the requests bind to the port's OnReceivePacket.
  void ReceivedData(const uint8_t* packet);
  void VarReceivedData(const uint8_t* packet);
  void OnlyTransmit(const uint8_t* packet);
  void ReceivedIDDevice(const uint8_t* packet);
  void ReceivedModuleCounter(const uint8_t* packet);
  // The port's OnTransmitEnabled: any change stops the request in flight.
  void SetTransmitEnabled(void* Sender);

  // Public fields.
  bool SendNullByte = true;     // wake-up byte before the first frame after NullByteTime idle
  uint32_t NullByteTime = 3000;  // ms
  int32_t RepetitionLimit = 1000000000;

  // Published events (in this order).
  TRepetitionEvent OnRepetition;
  TNotifyEvent OnTimeOut;
  TReceiveExecutedEvent OnReceiveExecuted;
  TReceivedIDDeviceEvent OnReceivedIDDevice;
  TNotifyEvent OnFalseCRC;  // never fired
  TNotifyEvent OnModemConnect;
  TNotifyEvent OnModemDisconnect;
  TModemCommandEvent OnModemCommand;
  TModuleCounterEvent OnReceiveModuleCounter;
  // Fired only by VarReceivedData, which no request binds.
  TReceiveExecutedEvent OnVarReceiveExecuted;

 protected:
  enum class ReplyKind : uint8_t { Data, Acknowledge, Identity, ModuleCounter };
  static constexpr uint8_t kIdentityReplyLength = 19;
  static constexpr uint8_t kModuleCounterReplyLength = 6;

  // Builds [destination][N][code][params][master][sum] and issues it (see IssueFrame) with the
  // reply handler of `kind`. False, nothing sent, when there is no port or it does not fit.
  bool Request(uint8_t code, const uint8_t* params, size_t paramLength, ReplyKind kind);
  bool RequestTo(uint8_t destination, uint8_t code, const uint8_t* params, size_t paramLength,
                 ReplyKind kind);
  // The same with a reply handler of the derived class (one-byte replies, for instance).
  bool RequestWith(uint8_t code, const uint8_t* params, size_t paramLength,
                   TNewDevCom::TReceivePacketEvent handler, uint8_t headerLength);
  // Issues the TxLength bytes in TxBuffer: binds `handler` to the port's packets, arms the
  // reception (echo first when Receiving_back) and starts the send timer.
  void IssueFrame(TNewDevCom::TReceivePacketEvent handler, uint8_t headerLength);
  // A valid data reply the caller cannot use counts as none: the time-out runs again and
  // resends the frame.
  void RejectReply();
  // The first step of the fixed-length reply handlers: true when the packet was consumed here,
  // being the echo or having come while no frame of this component is out (dropped).
  bool TakeEchoOrStray();
  // Ends the wait for a reply that came: time-out off, consecutive time-outs 0, the frame
  // answered; after a frame sent more than once the port clears out (see the class comment).
  void ReplyArrived();

  TNewDevCom* DeviceComm = nullptr;
  TWorkType WorkType = wtNet4800;
  uint8_t MasterNetAddress = 240;
  uint8_t SlaveNetAddress = 7;
  uint8_t TxBuffer[kBufferSize] = {};
  uint8_t RxBuffer[kBufferSize] = {};
  uint8_t TxLength = 0;
  uint8_t EchoLength = 0;
  uint8_t HeaderLength = 0;
  uint8_t RestLength = 0;
  bool Receiving_back = false;
  bool Repetition = true;
  int32_t State = 0;
  int32_t RepetitionCounter = 0;
  int32_t TimeOutCount = 0;
  TVqMMTimer TimeOutTimer;
  TVqMMTimer PackageTimer;
  TVqMMTimer NullByteTimer;
  TVqMMTimer IrdaTestTimer;
  bool Broken = false;
  // A frame of this component is out and unanswered: only then is a reply taken.
  bool InFlight = false;
  // Frames of the current request sent so far (the first and the resends).
  int32_t FramesSent = 0;

 private:
  static constexpr uint32_t kWakeUpPauseMs = 100;
  static constexpr uint32_t kIrdaTestMs = 1000;

  TNewDevCom::TReceivePacketEvent Handler(ReplyKind kind);
  bool BuildAndIssue(uint8_t destination, uint8_t code, const uint8_t* params,
                     size_t paramLength, TNewDevCom::TReceivePacketEvent handler,
                     uint8_t headerLength);
  void ReceiveData(const uint8_t* packet, const TReceiveExecutedEvent& event);
  // A packet that came while no frame is out: dropped with what waits (after a complete reply
  // the port clears out). True when dropped.
  bool DropStray();
  void ArmReception();
  // Before a send: false when the send step must not go on now (a closed port ended the
  // request, or the port's clear-out time runs and a step resumes the send after it).
  bool ReadyToSend();
  void FailOnClosedPort();
  // Step 4 of the send: true when the wake-up byte went out (the frame follows the pause).
  bool WakeUpLine();
  void SendFrame();
  // Timer ticks only hand their step over to the device thread's queue, so no step runs
  // inside a timer's section while it switches another timer (the steps enable each other).
  // A step whose timer was disabled meanwhile (BreakTransmit) is dropped.
  template <void (TNewNetGk::*Step)()>
  void Tick(void* Sender);
  void BindSendStep();
  void SendStep();
  void WakeUpStep();
  void ClearOutStep();
  void ModemPauseStep();
  void TimeOutStep();
  void IdleStep();
  void IrdaTestStep();
  void UnbindPort();

  bool LineIdle = true;
  // The 100 ms pause after the wake-up byte, as a one-shot step so the port keeps receiving
  // (the wake-up byte's echo is taken in and dropped by the frame's send).
  TVqMMTimer WakeUpTimer;
  // One-shot: the port's clear-out time is over, the send step runs again.
  TVqMMTimer ClearOutTimer;
  // The wake-up pause before modem command lines, and the lines waiting for it.
  TVqMMTimer ModemPauseTimer;
  std::vector<std::string> modemLines_;
  // Lets a queued step see whether the component still exists.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
