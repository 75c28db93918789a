#pragma once
// Opens a pseudo-terminal for tests whose far side stands in for a serial device: the test
// keeps the master side, the code under test opens the terminal side by its path. POSIX only,
// no other test code: the device simulator uses it too.
//
// Any thread. The caller owns the returned descriptor and closes it.

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace testsupport {

struct PtyMaster {
  int fd = -1;       // the master side; -1: no terminal could be opened
  std::string path;  // the terminal side
};

// The master is opened O_RDWR | O_NOCTTY | O_CLOEXEC plus `flags`. `raw` puts the terminal
// side in raw mode, so the master's bytes pass unchanged until a port configures it.
inline PtyMaster OpenPtyMaster(int flags, bool raw) {
  PtyMaster pty;
  const int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | flags);
  if (fd < 0) return pty;
  char name[128];
  if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || ::ptsname_r(fd, name, sizeof name) != 0) {
    ::close(fd);
    return pty;
  }
  if (raw) {
    const int terminal = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal >= 0) {
      termios tio{};
      if (::tcgetattr(terminal, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(terminal, TCSANOW, &tio);
      }
      ::close(terminal);
    }
  }
  pty.fd = fd;
  pty.path = name;
  return pty;
}

}  // namespace testsupport
