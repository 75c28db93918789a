#pragma once
// The master's end of a simulated line for tests that speak raw bytes: a non-blocking file
// descriptor (socket end or terminal in raw mode) with timed reads. Owns the descriptor.
// One thread at a time.

#include <chrono>
#include <string>

#include "tests/sim/Bytes.h"

namespace sim {

class Port {
 public:
  Port() = default;
  explicit Port(int fd) : fd_(fd) {}
  ~Port();
  Port(Port&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Port& operator=(Port&& other) noexcept;
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  // Opens a terminal device read-write, non-blocking, raw mode.
  static Port OpenTerminal(const std::string& path);

  bool Valid() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  bool Write(const Bytes& bytes);
  // Reads until `count` bytes came or `timeout` passed; returns what came.
  Bytes Read(size_t count, std::chrono::milliseconds timeout);
  // Reads until nothing came for `quiet` (or `limit` passed).
  Bytes ReadUntilQuiet(std::chrono::milliseconds quiet,
                       std::chrono::milliseconds limit = std::chrono::seconds(5));

 private:
  int fd_ = -1;
};

}  // namespace sim
