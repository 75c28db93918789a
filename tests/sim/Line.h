#pragma once
// The far side of a line: a thread that reads what the master sends from a pseudo-terminal's
// master side (or one end of an in-process socket pair), hands it to the network and writes the
// network's answers back, paced at the network's baud rate. Waits block in poll().
//
// Threads: created and destroyed on any one thread; Path(), TakeClient() and Wake() from any
// thread. The line borrows the network, which must outlive it.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "tests/sim/Port.h"

namespace sim {

class Network;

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

 private:
  Line(Network& network, int fd, std::string path, int clientFd);
  void Run();

  Network& network_;
  int fd_;
  int wakeFd_;
  std::string path_;
  int clientFd_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace sim
