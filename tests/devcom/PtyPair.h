#pragma once
// A pseudo-terminal pair for serial tests: the port opens SlavePath(); the test is the far
// side on the master. The master is closed with the object.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/PtyMaster.h"

class PtyPair {
 public:
  PtyPair() {
    testsupport::PtyMaster pty = testsupport::OpenPtyMaster(O_NONBLOCK, /*raw=*/false);
    master_ = pty.fd;
    slave_ = pty.path;
  }
  ~PtyPair() {
    if (master_ >= 0) ::close(master_);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool Ok() const { return master_ >= 0 && !slave_.empty(); }
  const std::string& SlavePath() const { return slave_; }

  void Write(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else {
        pollfd p{master_, POLLOUT, 0};
        if (::poll(&p, 1, 1000) <= 0) return;
      }
    }
  }
  void Write(const std::string& text) { Write(std::vector<uint8_t>(text.begin(), text.end())); }

  // Up to `count` bytes the port sent, waiting up to `timeout`.
  std::vector<uint8_t> Read(size_t count,
                            std::chrono::milliseconds timeout = std::chrono::seconds(2)) {
    std::vector<uint8_t> out;
    auto end = std::chrono::steady_clock::now() + timeout;
    while (out.size() < count) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() < 0) break;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      uint8_t chunk[1024];
      ssize_t n = ::read(master_, chunk, std::min(sizeof chunk, count - out.size()));
      if (n <= 0) break;
      out.insert(out.end(), chunk, chunk + n);
    }
    return out;
  }

 private:
  int master_ = -1;
  std::string slave_;
};
