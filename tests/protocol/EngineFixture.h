#pragma once
// A protocol component on a real port whose far side is a scripted peer. The component and
// the port live on the device thread; the test's thread drives them through RunOnDevice.

#include <memory>
#include <mutex>
#include <vector>

#include "PtyPeer.h"
#include "devcom/port/NewDevCom.h"
#include "tests/support/TestSupport.h"

namespace testpeer {

// Records what the component fired (called on the device thread, read on the test's).
struct Fired {
  mutable std::mutex mutex;
  std::vector<Bytes> replies;  // OnReceiveExecuted payloads
  std::vector<int32_t> repetitions;
  int timeOuts = 0;

  void Reply(int16_t length, const uint8_t* buffer) {
    std::lock_guard lock(mutex);
    replies.emplace_back(buffer, buffer + length);
  }
  void Repetition(int32_t counter) {
    std::lock_guard lock(mutex);
    repetitions.push_back(counter);
  }
  void TimeOut(void*) {
    std::lock_guard lock(mutex);
    ++timeOuts;
  }
  std::vector<Bytes> Replies() const {
    std::lock_guard lock(mutex);
    return replies;
  }
  std::vector<int32_t> Repetitions() const {
    std::lock_guard lock(mutex);
    return repetitions;
  }
  int TimeOuts() const {
    std::lock_guard lock(mutex);
    return timeOuts;
  }
};

template <typename Component>
class OnPeer {
 public:
  OnPeer() {
    testsupport::RunOnDevice([&] {
      port = std::make_unique<TNewDevCom>();
      port->SetCommNet(peer.SlavePath());
      port->SetBaudRate(br115200);
      port->SetOpen(true);
      net = std::make_unique<Component>();
      net->SetDeviceComm(port.get());
      net->SetTimeOut(150);
      net->SetTimePackage(1);
      net->SendNullByte = false;
      net->OnReceiveExecuted =
          TMethod<int16_t, const uint8_t*>::template Of<&Fired::Reply>(&fired);
      net->OnRepetition = TMethod<int32_t>::template Of<&Fired::Repetition>(&fired);
      net->OnTimeOut = TNotifyEvent::Of<&Fired::TimeOut>(&fired);
    });
  }
  ~OnPeer() {
    testsupport::RunOnDevice([&] {
      net.reset();
      port->SetOpen(false);
      port.reset();
    });
  }
  template <typename F>
  void Do(F&& work) {
    testsupport::RunOnDevice([&] { work(*net); });
  }

  PtyPeer peer;
  Fired fired;
  std::unique_ptr<TNewDevCom> port;
  std::unique_ptr<Component> net;
};

}  // namespace testpeer
