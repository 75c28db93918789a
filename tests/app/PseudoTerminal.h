#pragma once
// A pseudo-terminal for the program's tests: its far side stands in for a serial port.

#include <unistd.h>

#include <string>

#include "tests/support/PtyMaster.h"

namespace apptest {

class PseudoTerminal {
 public:
  PseudoTerminal() : pty_(testsupport::OpenPtyMaster(0, false)) {}
  ~PseudoTerminal() {
    if (pty_.fd >= 0) ::close(pty_.fd);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  const std::string& Name() const { return pty_.path; }

 private:
  testsupport::PtyMaster pty_;
};

}  // namespace apptest
