/*
 * Plays the device end of a pseudo-terminal on a thread that the constructor starts and the
 * destructor stops. Run waits for input and hands what it reads to Take, which cuts pending_ into
 * events, records them and passes the answers to Send. The setters and the queries share
 * responder_, echo_, rawLength_ and events_ with that thread under mutex_. A changed setting
 * applies from the next frame cut, so a test makes its settings before the component sends.
 */
#include "PtyPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "tests/support/PtyMaster.h"

namespace testpeer {

uint16_t PeerSum(const Bytes& bytes, size_t length) {
  unsigned sum = 0;
  for (size_t i = 0; i < length; ++i) sum += bytes[i];
  return static_cast<uint16_t>(sum & 0xFFFF);
}

// The 5 extra bytes are master, N, the zero and the two sum bytes; the sum covers what stands
// before it. Master 4 with payload 01 02 gives 04 02 01 02 00, which adds up to 9, so 09 00
// follows. N is one byte, so a payload must stay within 255 bytes.
Bytes DataReply(uint8_t master, const Bytes& payload) {
  Bytes reply;
  reply.reserve(payload.size() + 5);
  reply.push_back(master);
  reply.push_back(static_cast<uint8_t>(payload.size()));
  for (uint8_t b : payload) reply.push_back(b);
  reply.push_back(0);
  uint16_t sum = PeerSum(reply, reply.size());
  reply.push_back(static_cast<uint8_t>(sum & 0xFF));
  reply.push_back(static_cast<uint8_t>(sum >> 8));
  return reply;
}

PtyPeer::PtyPeer() {
  // The far side is raw until the port configures its own end.
  const testsupport::PtyMaster pty = testsupport::OpenPtyMaster(O_NONBLOCK, true);
  master_ = pty.fd;
  slavePath_ = pty.path;
  stopFd_ = ::eventfd(0, EFD_NONBLOCK);
  thread_ = std::thread([this] { Run(); });
}

PtyPeer::~PtyPeer() {
  uint64_t one = 1;
  ssize_t r = ::write(stopFd_, &one, sizeof one);
  (void)r;
  // Join comes before the closes because Run polls and reads both descriptors until it sees the
  // stop event.
  thread_.join();
  ::close(stopFd_);
  ::close(master_);
}

void PtyPeer::SetResponder(Responder responder) {
  std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

void PtyPeer::SetEcho(bool on) {
  std::lock_guard lock(mutex_);
  echo_ = on;
}

void PtyPeer::SetRawFrameLength(size_t length) {
  std::lock_guard lock(mutex_);
  rawLength_ = length;
}

std::vector<PtyPeer::Event> PtyPeer::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<Bytes> PtyPeer::Frames() const {
  std::lock_guard lock(mutex_);
  std::vector<Bytes> frames;
  for (const auto& e : events_)
    if (!e.wakeUp) frames.push_back(e.frame);
  return frames;
}

size_t PtyPeer::FrameCount() const { return Frames().size(); }

bool PtyPeer::WaitForFrames(size_t count, std::chrono::milliseconds timeout) const {
  auto deadline = Clock::now() + timeout;
  while (FrameCount() < count) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void PtyPeer::Send(const Bytes& bytes) {
  size_t done = 0;
  // A write may take only part of the bytes, so the loop goes on from done and waits up to 100 ms
  // at a time for room.
  while (done < bytes.size()) {
    ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else {
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 100);
    }
  }
}

void PtyPeer::Run() {
  uint8_t buffer[512];
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents & POLLIN) return;
    if (fds[0].revents & POLLIN) {
      ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) Take(buffer, static_cast<size_t>(n));
    } else if (fds[0].revents & (POLLHUP | POLLERR)) {
      // No slave open yet (or it closed): wait a little and look again.
      ::poll(nullptr, 0, 5);
    }
  }
}

void PtyPeer::Take(const uint8_t* data, size_t n) {
  std::vector<Bytes> answers;  // echo and reply of each frame
  {
    std::lock_guard lock(mutex_);
    pending_.insert(pending_.end(), data, data + n);
    for (;;) {
      if (pending_.empty()) break;
      size_t length;
      bool wakeUp = false;
      // A raw length overrides the framing, so a leading 0x00 is then ordinary data and not a
      // wake-up byte.
      if (rawLength_ != 0) {
        length = rawLength_;
      } else if (pending_[0] == 0x00) {
        length = 1;
        wakeUp = true;
      } else {
        if (pending_.size() < 2) break;
        // N counts the payload alone: a second byte of 4 means a frame of 9 bytes. An incomplete
        // frame stays in pending_ for the next read.
        length = static_cast<size_t>(pending_[1]) + 5;
      }
      if (pending_.size() < length) break;
      Bytes frame(pending_.begin(), pending_.begin() + static_cast<long>(length));
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(length));
      events_.push_back(Event{wakeUp, frame, Clock::now()});
      Bytes answer;
      if (echo_) answer = frame;
      if (!wakeUp && responder_) {
        // The responder runs with mutex_ held, and the mutex is not recursive, so a responder must
        // not call the setters or the event queries of this peer.
        Bytes reply = responder_(frame);
        answer.insert(answer.end(), reply.begin(), reply.end());
      }
      answers.push_back(std::move(answer));
    }
  }
  changed_.notify_all();
  for (const auto& a : answers)
    if (!a.empty()) Send(a);
}

}  // namespace testpeer
