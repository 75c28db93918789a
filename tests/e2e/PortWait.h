#pragma once
// Waiting for a port of the program to be ready for the next command: open, and not held by an
// update, identification or search (whose end report, or hang-up, frees it). Window thread
// (events are pumped while it waits).

#include <chrono>

#include "app/PortSlots.h"
#include "tests/support/TestSupport.h"

namespace e2etest {

inline bool WaitForFreePort(TNewDevCom* const& port, std::chrono::milliseconds patience) {
  return testsupport::WaitUntil(
      [&] {
        bool free = false;
        testsupport::RunOnDevice([&] {
          free = port && PortIsOpen(port) && ClaimPort(port);
          if (free) ReleasePort(port);
        });
        return free;
      },
      patience);
}

}  // namespace e2etest
