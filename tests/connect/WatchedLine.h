#pragma once
// A pseudo-terminal line to a simulated network, watched: what the port does to it (writes,
// DTR, RTS, close) is checked against who holds the port, and it can have modem lines, as a
// serial port with a modem cable has: DSR and CTS on, DCD while the network's modem is online,
// and a DTR drop makes that modem hang up (it is set to, &D2).
//
// Threads: the line is used by its port on the device thread; the watch is read and set from
// any thread (locked).

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devcom/serial/SerialLine.h"
#include "tests/sim/Sim.h"

namespace connecttest {

// What one port did to its line, and who holds it.
class LineWatch {
 public:
  // `modem`: the network's modem when the line has modem lines; null: a plain pseudo-terminal.
  LineWatch(sim::Network& network, sim::Modem* modem) : network_(network), modem_(modem) {}

  // The test's stand-in update holds the port: from now on the line must be left alone.
  void SetHeldByOther(bool held) {
    std::lock_guard lock(mutex_);
    heldByOther_ = held;
  }
  // Everything done to the line while other work held it.
  std::vector<std::string> Intrusions() const {
    std::lock_guard lock(mutex_);
    return intrusions_;
  }
  void ClearIntrusions() {
    std::lock_guard lock(mutex_);
    intrusions_.clear();
  }
  sim::Modem* Modem() const { return modem_; }
  sim::Network& Network() const { return network_; }

  // Line side.
  void Touched(const std::string& what) {
    std::lock_guard lock(mutex_);
    if (heldByOther_) intrusions_.push_back(what);
  }

 private:
  sim::Network& network_;
  sim::Modem* const modem_;
  mutable std::mutex mutex_;
  bool heldByOther_ = false;
  std::vector<std::string> intrusions_;
};

// The opener for a port of `watch`'s network: termios on the pseudo-terminal, watched.
SerialLineOpener WatchedOpener(std::shared_ptr<LineWatch> watch);

}  // namespace connecttest
