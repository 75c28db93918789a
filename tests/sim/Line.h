#pragma once
// The far side of a line: a thread that reads what the master sends from a pseudo-terminal's
// master side (or one end of an in-process socket pair), hands it to the network and writes the
// network's answers back, paced at the network's baud rate. Waits block in poll().
//
// Threads: created and destroyed on any one thread; Path(), TakeClient(), Wake(), Received()
// and Sent() from any thread. The line borrows the network, which must outlive it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/sim/Port.h"

namespace sim {

class Network;

// One byte on the line with its place in the paced schedule. Received: `due` is when the byte
// has fully arrived at the line's baud rate, `at` when the line handed it to the network.
// Sent: `due` is when the byte may leave (reply time, delays and pacing), `at` just before it
// was written to the master. A byte the master has read is already in Sent().
struct LineByte {
  uint8_t byte;
  std::chrono::steady_clock::time_point due;
  std::chrono::steady_clock::time_point at;
};

class Line {
 public:
  static std::unique_ptr<Line> OpenPty(Network& network);
  static std::unique_ptr<Line> OpenPair(Network& network);
  ~Line();
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  // The pseudo-terminal's device path ("" for a socket pair).
  const std::string& Path() const { return path_; }
  // The master's end: for a socket pair its other end (once); for a pseudo-terminal the device
  // opened in raw mode. An invalid Port on failure.
  Port TakeClient();

  void Wake();
  void Stop();

  // What the line has taken from and written to the master so far, in order: tests measure
  // the line's pacing and delays on its own schedule rather than on when they were woken.
  std::vector<LineByte> Received() const;
  std::vector<LineByte> Sent() const;

 private:
  Line(Network& network, int fd, std::string path, int clientFd);
  void Run();

  Network& network_;
  int fd_;
  int wakeFd_;
  std::string path_;
  int clientFd_;
  std::atomic<bool> stop_{false};
  mutable std::mutex logMutex_;
  std::vector<LineByte> received_;
  std::vector<LineByte> sent_;
  std::thread thread_;
};

}  // namespace sim
