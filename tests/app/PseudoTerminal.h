#pragma once
// A pseudo-terminal for the program's tests: its far side stands in for a serial port.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace apptest {

// A pseudo-terminal whose far side stands in for a serial port.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
      name_ = ::ptsname(master_);
  }
  ~PseudoTerminal() {
    if (master_ >= 0) ::close(master_);
  }
  const std::string& Name() const { return name_; }

 private:
  int master_ = -1;
  std::string name_;
};

}  // namespace apptest
