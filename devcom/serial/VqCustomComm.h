#pragma once
// TVqCustomComm: the serial port driver. Opens a line (termios on a device, or whatever line
// opener it is given), writes the control block built from its settings, and makes the
// device thread the port's event thread: the port registers its descriptor there, reads what
// is ready into its own receive queue and raises the received-data event for new bytes only
// (bytes left unread raise nothing more); modem-line changes come from polling the lines on a
// device-thread timer. Sends and reads wait in poll() with the remaining time; nothing spins.
//
// Threads: device thread only, except construction, destruction and settings while closed,
// which any one thread may do while no other thread uses the port. Every event (OnData,
// OnCommEvent, HandleEvents, ReceiveData) runs on the device thread; `Synchronize` is kept as
// a setting only.
// Errors: operations raise EVqDeviceError (inside the device-communication layer only; the
// port component catches them). A send on a closed port raises nothing: it shows a box.
// Ownership: the port owns its line (closing the descriptor) and its three settings objects.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devcom/serial/SerialLine.h"
#include "devcom/serial/VqComDcb.h"
#include "devcom/serial/VqComTypes.h"
#include "devcom/serial/VqCommSettings.h"
#include "platform/Method.h"

class TVqCustomComm {
 public:
  using TCommEvent = TMethod<void*, TDeviceEvents>;
  using TDataEvent = TMethod<void*, uint32_t>;

  // How often the modem lines are polled while open (lines that have them).
  static constexpr std::chrono::milliseconds kLinePollPeriod{10};

  explicit TVqCustomComm(void* owner = nullptr);
  virtual ~TVqCustomComm();
  TVqCustomComm(const TVqCustomComm&) = delete;
  TVqCustomComm& operator=(const TVqCustomComm&) = delete;

  // Settings.
  TBaudRate GetBaudRate() const;
  void SetBaudRate(TBaudRate rate);
  uint32_t GetBaudValue() const;
  void SetBaudValue(uint32_t value);  // only while BaudRate is brCustom
  TCommBuffers* GetBuffers() { return &Buffers; }
  const TCommBuffers* GetBuffers() const { return &Buffers; }
  void SetBuffers(const TCommBuffers& source);
  TFlowSettings GetCTSSettings() const;
  void SetCTSSettings(TFlowSettings value);  // only with fcCustom
  TVqCommDataControl* GetDataControl() { return &DataControl; }
  const TVqCommDataControl* GetDataControl() const { return &DataControl; }
  void SetDataControl(const TVqCommDataControl& source);
  std::string GetDeviceName() const { return DeviceName; }
  void SetDeviceName(const std::string& name);  // ignored while open
  TFlowSettings GetDTRSettings() const;
  void SetDTRSettings(TFlowSettings value);  // only with fcCustom
  TCommEventChars* GetEventChars() { return &EventChars; }
  const TCommEventChars* GetEventChars() const { return &EventChars; }
  void SetEventChars(const TCommEventChars& source);
  TFlowControl GetFlowControl() const;
  void SetFlowControl(TFlowControl flow);
  TCommOptions GetCommOptions() const;
  void SetCommOptions(TCommOptions options);

  TDeviceEvents MonitorEvents{deChar, deFlag, deOutEmpty};
  bool Synchronize = true;

  // Events.
  TCommEvent OnCommEvent;
  TDataEvent OnData;  // (Sender, bytes waiting)
  TNotifyEvent OnRead;
  TNotifyEvent OnSend;

  // The opener this port uses (default: the process default, termios).
  void SetLineOpener(SerialLineOpener opener) { opener_ = std::move(opener); }

  // Port operations.
  virtual bool GetLocked() const;
  virtual bool OpenDevice();
  // Adopts a line opened elsewhere: events start and the queues are sized; the line's
  // configuration is left as it is.
  virtual bool SpontomOpenDevice(std::unique_ptr<SerialLine> line);
  virtual void CloseDevice();
  bool GetOpened() const { return line_ != nullptr; }
  void BeginUpdate();
  bool EndUpdate();
  bool UpdateDCB();
  bool UpdateBuffers();
  bool PurgeIn();
  bool PurgeOut();
  uint32_t GetCount(int index);
  uint32_t GetTotalReceived();
  TCommStatus GetCommStatus();
  TBaudRate GetMaxBaud();
  void ToggleBreak(TBreakStatus status);
  void ToggleDTR(TBreakStatus status);
  void ToggleRTS(TBreakStatus status);
  void ToggleXonXoff(TBreakStatus status);
  // False when the line has no modem lines (a pseudo-terminal); line functions then do
  // nothing and the modem status reads empty.
  bool ModemLinesSupported() const { return modemLinesSupported_; }

  uint32_t SendDataEx(const void* data, uint32_t count, uint32_t timeoutMs);
  uint32_t SendData(const void* data, uint32_t count);
  bool SendByte(uint8_t value);
  bool SendString(const std::string& text);
  uint32_t ReadDataEx(void* buffer, uint32_t count, uint32_t timeoutMs);
  uint32_t ReadData(void* buffer, uint32_t count);
  bool ReadByte(uint8_t& value);
  bool ReadString(std::string& text);
  bool ReadString(std::string& text, int32_t count);
  // True as soon as any of strings[0..lastIndex] occurs in the bytes received since the call;
  // false after `timeoutMs` (0 = no limit) or when the line hangs up. OnData and OnCommEvent
  // stay silent meanwhile.
  bool WaitForString(const std::vector<std::string>& strings, int lastIndex, uint32_t timeoutMs);

  virtual void HandleEvents(TDeviceEvents events);
  virtual void ReceiveData(uint32_t count);

 protected:
  // Raises the "port closed" error when the port is not open.
  void RequireOpen() const;
  // The modem lines of the event being handled (those read by the last poll), or live.
  std::optional<uint32_t> ModemLinesNow();
  uint32_t LastModemLines() const { return lastModemLines_; }
  // Waits up to `timeoutMs` for input on the line, then takes in what came and raises its
  // events as the event thread would. For waits that run on the device thread. False when
  // closed.
  bool PumpLine(int timeoutMs);
  // Stops delivering events; derived destructors call it before their members go.
  void DetachEvents();
  // Runs `call` with the in-callback flag set.
  template <typename F>
  void InCallback(F call) {
    bool previous = inCallback_;
    inCallback_ = true;
    call();
    inCallback_ = previous;
  }
  // Waits up to `timeoutMs` for bytes; true when any wait (in the queue or on the line).
  bool WaitForInput(int timeoutMs);

 private:
  struct EventLink;
  void ApplyDCB();
  void ApplyBuffers();
  void StartEvents();
  void OnLineReady(short revents);
  void PollModemLines();
  uint32_t TakeIn();  // drains the line into the queue; returns the new bytes
  uint32_t TakeFromQueue(uint8_t* to, uint32_t count);
  void ResumeWatchIfRoom();
  TDcbSettings Settings() const;
  const TDcb* LiveBlock() const { return line_ && dcbValid_ ? &deviceDcb_ : nullptr; }

  friend class TVqCommDataControl;
  friend class TCommBuffers;
  friend class TCommEventChars;

  TBaudRate BaudRate = br9600;
  uint32_t BaudValue = 9600;
  TCommBuffers Buffers{this};
  TFlowSettings CTSSettings = fsDisable;
  TVqCommDataControl DataControl{this};
  std::string DeviceName = "COM1";
  TFlowSettings DTRSettings = fsDisable;
  TCommEventChars EventChars{this};
  TFlowControl FlowControl = fcNone;
  TCommOptions Options;

  uint32_t received_ = 0;
  uint32_t sent_ = 0;
  bool updating_ = false;
  bool waitingForString_ = false;
  bool inCallback_ = false;

  SerialLineOpener opener_;
  std::shared_ptr<SerialLine> line_;
  TDcb deviceDcb_;
  bool dcbValid_ = false;
  std::deque<uint8_t> rx_;
  bool watchPaused_ = false;
  bool modemLinesSupported_ = false;
  uint32_t lastModemLines_ = 0;
  std::shared_ptr<EventLink> link_;
};
