#pragma once
// TVqModemConnectThr: dials a telephone number through a Hayes modem on one port and waits on
// its own thread until the modem reports the call's outcome ("CONNECT", "NO CARRIER",
// "NO DIALTONE", "BUSY", or the failures "ERROR" and "NO ANSWER"), at most DialWaitMs.
//
// Threads: construct, SetPort, Start, Terminate, SetReplyEvent and WaitFor on the window thread.
// Execute runs on the thread's own std::thread; the port work (binding, sending, unbinding)
// is posted to the device thread, where DialReplyReceived runs. OnTerminate is called on the
// window thread after Execute has returned; the flags are read there.
// Ownership: the port is the user's and must outlive the dial. While the dial runs the thread
// puts its reply handler in front of the port's OnAllReceive and hands every block on to the
// handler that was bound before it; it puts that handler back before Execute returns, so no
// reception reaches a finished thread. With FreeOnTerminate the object deletes itself after
// OnTerminate; otherwise the user deletes it after OnTerminate (the destructor joins).

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "devcom/port/NewDevCom.h"
#include "platform/Method.h"

class TVqModemConnectThr {
 public:
  static constexpr uint32_t kDialWaitMs = 600000;

  explicit TVqModemConnectThr(bool suspended = true);
  ~TVqModemConnectThr();
  TVqModemConnectThr(const TVqModemConnectThr&) = delete;
  TVqModemConnectThr& operator=(const TVqModemConnectThr&) = delete;

  void SetPort(TNewDevCom* port) { Port = port; }
  // Starts a thread created suspended; later calls do nothing.
  void Start();
  // Marks the thread terminated; the wait ends only when the event is set as well.
  void Terminate();
  bool Terminated() const;
  // Sets the thread's own reply event (ends the wait).
  void SetReplyEvent();
  // Blocks until Execute has returned (the port's handler is back). The end handler is still
  // posted to the window thread, and with FreeOnTerminate the object frees itself there.
  // Window thread; the device thread must be running.
  void WaitFor();

  // The reply handler in front of the port's OnAllReceive (device thread).
  void DialReplyReceived(const uint8_t* bytes, uint32_t count);

  // Set before Start.
  std::string Number;
  bool FreeOnTerminate = false;
  TNotifyEvent OnTerminate;  // Sender = this thread
  uint32_t DialWaitMs = kDialWaitMs;

  // Outcomes; read them in OnTerminate (or after the thread ended).
  uint8_t Connect = 0;
  uint8_t NoCarrier = 0;
  uint8_t NoDialTone = 0;
  uint8_t Busy = 0;
  uint8_t Error = 0;     // "ERROR"
  uint8_t NoAnswer = 0;  // "NO ANSWER"
  // Everything the modem sent since the start (device thread while the dial runs).
  std::string Reply;
  std::string DialCommand;
  // The wait's result: 0 the event was set, 1 timed out.
  uint8_t WaitResult = 0;

 private:
  void Execute();
  void Run();
  void Bind();
  void Unbind();

  TNewDevCom* Port = nullptr;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable replyEvent_;
  bool eventSet_ = false;
  bool terminated_ = false;
  bool started_ = false;
  TNewDevCom::TAllReceiveEvent chained_;  // the port's handler before this dial (device thread)
  bool bound_ = false;                    // device thread
};
