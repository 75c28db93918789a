#pragma once
// A reader on a real port whose far side is the simulated device network on a
// pseudo-terminal. The meter and adapter rigs derive from it and add their device to `net`.
// The reader and its port live on the device thread; the test's thread drives them with Do.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../protocol/EngineFixture.h"
#include "devcom/port/NewDevCom.h"
#include "devcom/protocol/NewNetGk.h"
#include "tests/sim/Sim.h"
#include "tests/support/TestSupport.h"

namespace testpeer {

template <typename Reader>
class SimRig {
 public:
  SimRig(const SimRig&) = delete;
  SimRig& operator=(const SimRig&) = delete;
  ~SimRig() {
    testsupport::RunOnDevice([&] {
      reader.reset();
      if (port) port->SetOpen(false);
      port.reset();
    });
  }

  template <typename F>
  void Do(F&& work) {
    testsupport::RunOnDevice([&] { work(*reader); });
  }
  // True when the caller's OnReceiveExecuted is in place.
  bool HandlerRestored() {
    bool same = false;
    Do([&](Reader& r) { same = r.OnReceiveExecuted == callerHandler; });
    return same;
  }

  sim::Network net;
  std::unique_ptr<sim::Line> line;
  Fired fired;
  std::unique_ptr<TNewDevCom> port;
  std::unique_ptr<Reader> reader;
  TNewNetGk::TReceiveExecutedEvent callerHandler;

 protected:
  SimRig() = default;

  // Opens a line of the network, a 115200 Bd port on it and the reader on the port: reply
  // time-out `timeOut` ms, no wake-up byte, its events recorded in `fired`. `configure` runs
  // on the new reader first.
  void OpenReader(int32_t timeOut, const std::function<void(Reader&)>& configure = nullptr) {
    line = net.OpenPty();
    ASSERT_TRUE(line);
    testsupport::RunOnDevice([&] {
      port = std::make_unique<TNewDevCom>();
      port->SetCommNet(line->Path());
      port->SetBaudRate(br115200);
      port->SetOpen(true);
      reader = std::make_unique<Reader>();
      reader->SetDeviceComm(port.get());
      reader->SetTimeOut(timeOut);
      reader->SetTimePackage(1);
      reader->SendNullByte = false;
      if (configure) configure(*reader);
      reader->OnRepetition = TMethod<int32_t>::Of<&Fired::Repetition>(&fired);
      reader->OnTimeOut = TNotifyEvent::Of<&Fired::TimeOut>(&fired);
      reader->OnReceiveExecuted = TNewNetGk::TReceiveExecutedEvent::Of<&Fired::Reply>(&fired);
      callerHandler = reader->OnReceiveExecuted;
    });
  }
};

}  // namespace testpeer
