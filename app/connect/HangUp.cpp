/*
 * Interrupts a port for a while, by DTR where it has modem lines and by closing it otherwise, and
 * keeps the closed ports in a set so that the end of the hang-up reopens only those.
 */
#include "app/connect/HangUp.h"

#include <chrono>
#include <set>

#include "devcom/port/NewDevCom.h"
#include "devcom/port/VqRS232_Modem.h"
#include "platform/DeviceThread.h"

namespace {

// Ports a hang-up closed that are to be opened again (device thread).
std::set<TNewDevCom*>& ClosedForHangUp() {
  static std::set<TNewDevCom*> ports;
  return ports;
}

}  // namespace

void BeginHangUp(TNewDevCom* port) {
  if (port->GetComm()->ModemLinesSupported()) {
    port->SetDTR(false);
    return;
  }
  port->SetOpen(false);
  ClosedForHangUp().insert(port);
}

void EndHangUp(TNewDevCom* port) {
  // The erase succeeds once per closing, so a port that was forgotten meanwhile stays closed, and
  // one already open again is not opened a second time.
  if (ClosedForHangUp().erase(port) != 0 && !port->GetOpen()) {
    port->SetOpen(true);
    port->SetRTS(true);
    port->SetTransmitEnabled(true);
  }
  port->SetDTR(true);
}

void HangUpCall(TNewDevCom* port, int offMs, std::function<void()> done) {
  BeginHangUp(port);
  platform::DeviceThread::Instance().StartTimer(std::chrono::milliseconds(offMs), false,
                                                [port, done = std::move(done)] {
                                                  EndHangUp(port);
                                                  if (done) done();
                                                });
}

void ForgetHangUp(TNewDevCom* port) { ClosedForHangUp().erase(port); }
