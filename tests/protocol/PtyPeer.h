#pragma once
// A scripted device on the far side of a pseudo-terminal: it splits what the component sends
// into wake-up bytes and frames ([destination][N] ... N + 5 bytes), optionally echoes every
// byte, and answers each frame with what the test's responder returns. It computes its sums on
// its own. Runs its own thread; every method may be called from any thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testpeer {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

uint16_t PeerSum(const Bytes& bytes, size_t length);
// [master][N][payload][0][sum low][sum high]
Bytes DataReply(uint8_t master, const Bytes& payload);

class PtyPeer {
 public:
  // Returns the answer to one frame (empty: silence).
  using Responder = std::function<Bytes(const Bytes& frame)>;

  PtyPeer();
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  const std::string& SlavePath() const { return slavePath_; }
  void SetResponder(Responder responder);
  void SetEcho(bool on);
  // Frames taken whole (no framing): every `length` bytes are one frame.
  void SetRawFrameLength(size_t length);

  struct Event {
    bool wakeUp;  // a lone 0x00 before a frame
    Bytes frame;
    Clock::time_point at;
  };
  std::vector<Event> Events() const;
  std::vector<Bytes> Frames() const;
  size_t FrameCount() const;
  bool WaitForFrames(size_t count, std::chrono::milliseconds timeout) const;
  // Writes bytes to the component now.
  void Send(const Bytes& bytes);

 private:
  void Run();
  void Take(const uint8_t* data, size_t n);

  int master_ = -1;
  int stopFd_ = -1;
  std::string slavePath_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  Responder responder_;
  bool echo_ = false;
  size_t rawLength_ = 0;
  Bytes pending_;
  std::vector<Event> events_;
  std::thread thread_;
};

}  // namespace testpeer
