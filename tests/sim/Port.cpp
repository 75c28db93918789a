/*
 * Wraps one non-blocking descriptor for tests that talk raw bytes, using poll to wait where a read
 * or write cannot proceed. Ownership moves with the object, and -1 marks a port that holds
 * nothing.
 */
#include "tests/sim/Port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace sim {

Port::~Port() {
  if (fd_ >= 0) ::close(fd_);
}

Port& Port::operator=(Port&& other) noexcept {
  // Without this check a self-move would close the descriptor and lose it.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Port Port::OpenTerminal(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Port();
  termios tio{};
  if (::tcgetattr(fd, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
  }
  return Port(fd);
}

bool Port::Write(const Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      // A write may take only part of the data; the loop continues from the first unsent byte.
      done += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      return false;
    }
  }
  return true;
}

Bytes Port::Read(size_t count, std::chrono::milliseconds timeout) {
  Bytes out;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (out.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() < 0) break;
    pollfd p{fd_, POLLIN, 0};
    // The remaining time is cut to whole milliseconds, so 0.4 ms becomes 0; adding one makes poll
    // wait instead of spinning.
    if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
    uint8_t buffer[512];
    const size_t want = std::min(sizeof buffer, count - out.size());
    const ssize_t n = ::read(fd_, buffer, want);
    if (n > 0) out.insert(out.end(), buffer, buffer + n);
    // Zero is end of file. A negative result, such as EAGAIN, tries again until the timeout.
    if (n == 0) break;
  }
  return out;
}

Bytes Port::ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  Bytes out;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) break;
    uint8_t buffer[512];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

}  // namespace sim
