/*
 * Gives a port a serial line made from one end of a Unix socket pair, while the test holds the
 * other end as the peer. The opener creates the pair, keeps the peer's descriptor in the FakeLine
 * and wraps the other in a FakeSerialLine, which shares ownership of the FakeLine. The port's
 * operations update that shared state and append entries to its log; the test reads the log, moves
 * bytes and sets modem lines through the FakeLine. Record takes no lock itself, so its callers
 * hold the mutex first.
 */
#include "tests/fakeline/FakeLine.h"

#include "devcom/serial/TermiosLine.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace fakeline {

namespace {
const char* OpName(Op op) {
  switch (op) {
    case Op::Open: return "Open";
    case Op::Close: return "Close";
    case Op::Configure: return "Configure";
    case Op::SetDTR: return "DTR";
    case Op::SetRTS: return "RTS";
    case Op::SetBreak: return "Break";
    case Op::SetXonXoff: return "XonXoff";
    case Op::Write: return "Write";
    case Op::FlushInput: return "FlushInput";
    case Op::FlushOutput: return "FlushOutput";
  }
  return "?";
}
}  // namespace

std::string Describe(const Entry& e) {
  std::string text = OpName(e.op);
  char buf[16];
  switch (e.op) {
    case Op::Configure: {
      // The parity value indexes this string and must lie in 0 to 4. With 9600 baud, 7 data bits,
      // parity 2 and a stop setting other than sb1 the text starts "Configure 9600 7E2".
      static const char kParity[] = "NOEMS";
      text += " " + std::to_string(e.config.baud) + " " + std::to_string(e.config.dataBits) +
              kParity[e.config.parity] + (e.config.stopBits == sb1 ? "1" : "2") + " DTR" +
              (e.config.dtr ? "1" : "0") + " RTS" + (e.config.rts ? "1" : "0");
      break;
    }
    case Op::SetDTR:
    case Op::SetRTS:
    case Op::SetBreak:
    case Op::SetXonXoff: text += e.on ? " 1" : " 0"; break;
    case Op::Write:
      for (uint8_t b : e.bytes) {
        std::snprintf(buf, sizeof buf, " %02X", b);
        text += buf;
      }
      break;
    default: break;
  }
  return text;
}

// The port's side of the line: one socket of the pair.
class FakeSerialLine final : public SerialLine {
 public:
  FakeSerialLine(std::shared_ptr<FakeLine> state, int fd) : state_(std::move(state)), fd_(fd) {}
  // Clearing open_ lets the opener hand out the line again. The peer's descriptor stays open here;
  // the next open or the FakeLine's destructor closes it.
  ~FakeSerialLine() override {
    std::lock_guard lock(state_->mutex_);
    state_->open_ = false;
    state_->Record({Clock::now(), Op::Close, {}, false, {}, state_->config_.baud});
    ::close(fd_);
  }

  int Fd() const override { return fd_; }

  // Does not block: an empty socket or an interrupted call counts as 0 bytes, and other errors
  // come back as a negative result.
  ptrdiff_t Read(uint8_t* to, size_t count) override {
    ssize_t n = ::recv(fd_, to, count, MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    return n;
  }

  // Can accept fewer bytes than asked for; the log gets just the accepted ones, so with 10 offered
  // and 6 taken the entry holds 6 and the result is 6. MSG_NOSIGNAL turns a closed peer into an
  // error result instead of a SIGPIPE that would end the test process.
  ptrdiff_t Write(const uint8_t* from, size_t count) override {
    ssize_t n = ::send(fd_, from, count, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    if (n > 0) {
      std::lock_guard lock(state_->mutex_);
      state_->Record({Clock::now(), Op::Write, {}, false,
                      std::vector<uint8_t>(from, from + n), state_->config_.baud});
    }
    return n;
  }

  uint32_t InputWaiting() override {
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<uint32_t>(n);
  }
  uint32_t OutputWaiting() override { return 0; }

  void FlushInput() override {
    uint8_t chunk[1024];
    while (::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT) > 0) {
    }
    Log(Op::FlushInput, false);
  }
  // Write has already handed its bytes to the socket, so a flush takes nothing back and the peer
  // can still read them.
  void FlushOutput() override { Log(Op::FlushOutput, false); }

  bool Configure(const SerialLineConfig& config) override {
    std::lock_guard lock(state_->mutex_);
    // Stored before the entry is made, so later entries carry the new rate. DTR and RTS change
    // here too, without SetDTR or SetRTS entries of their own.
    state_->config_ = config;
    state_->Record({Clock::now(), Op::Configure, config, false, {}, config.baud});
    state_->dtr_ = config.dtr;
    state_->rts_ = config.rts;
    return true;
  }

  LineResult SetDTR(bool on) override {
    std::lock_guard lock(state_->mutex_);
    // An unsupported call leaves both the level and the log as they were.
    if (!state_->linesSupported_) return LineResult::Unsupported;
    state_->dtr_ = on;
    state_->Record({Clock::now(), Op::SetDTR, {}, on, {}, state_->config_.baud});
    return LineResult::Ok;
  }
  LineResult SetRTS(bool on) override {
    std::lock_guard lock(state_->mutex_);
    if (!state_->linesSupported_) return LineResult::Unsupported;
    state_->rts_ = on;
    state_->Record({Clock::now(), Op::SetRTS, {}, on, {}, state_->config_.baud});
    return LineResult::Ok;
  }
  LineResult SetBreak(bool on) override {
    Log(Op::SetBreak, on);
    return LineResult::Ok;
  }
  LineResult SetXonXoff(bool on) override {
    Log(Op::SetXonXoff, on);
    return LineResult::Ok;
  }

  std::optional<uint32_t> ModemLines() override {
    std::lock_guard lock(state_->mutex_);
    // No value means the line has no modem lines, which differs from 0, where they exist and are
    // off.
    if (!state_->linesSupported_) return std::nullopt;
    return state_->lines_;
  }

 private:
  // Takes the mutex itself, so it must not be called with the mutex held: std::mutex is not
  // recursive.
  void Log(Op op, bool on) {
    std::lock_guard lock(state_->mutex_);
    state_->Record({Clock::now(), op, {}, on, {}, state_->config_.baud});
  }

  std::shared_ptr<FakeLine> state_;
  int fd_;
};

FakeLine::FakeLine(std::string name) : name_(std::move(name)) {}

FakeLine::~FakeLine() {
  if (peerFd_ >= 0) ::close(peerFd_);
}

std::shared_ptr<FakeLine> FakeLine::Create(const std::string& name) {
  return std::shared_ptr<FakeLine>(new FakeLine(name));
}

void FakeLine::Record(Entry entry) { log_.push_back(std::move(entry)); }

SerialLineOpener FakeLine::Opener() {
  // A weak pointer keeps a stored opener from prolonging the line's life; once the line is gone,
  // opening reports ENOENT.
  std::weak_ptr<FakeLine> weak = weak_from_this();
  return [weak](const std::string& name) -> std::unique_ptr<SerialLine> {
    auto self = weak.lock();
    if (!self || name != self->name_) {
      errno = ENOENT;
      return nullptr;
    }
    std::lock_guard lock(self->mutex_);
    if (self->openFails_ || self->open_) {
      errno = EBUSY;
      return nullptr;
    }
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
      return nullptr;
    // The previous peer end is kept until now so the test can read what was sent before a close.
    // Bytes still unread in it are dropped.
    if (self->peerFd_ >= 0) ::close(self->peerFd_);
    self->peerFd_ = pair[1];
    self->open_ = true;
    self->Record({Clock::now(), Op::Open, {}, false, {}, self->config_.baud});
    return std::make_unique<FakeSerialLine>(self, pair[0]);
  };
}

void FakeLine::Install() {
  SerialLineOpener mine = Opener();
  std::string name = name_;
  // The name is copied so it can be compared after the line is gone; asking for it then fails with
  // ENOENT and does not fall through to termios.
  SetDefaultSerialLineOpener([mine, name](const std::string& asked) {
    if (asked == name) return mine(asked);
    return OpenTermiosLine(asked);
  });
}

void FakeLine::Uninstall() { SetDefaultSerialLineOpener(nullptr); }

namespace {
void SetBit(uint32_t& lines, uint32_t bit, bool on) {
  if (on) lines |= bit;
  else lines &= ~bit;
}
}  // namespace

void FakeLine::SetDCD(bool on) {
  std::lock_guard lock(mutex_);
  SetBit(lines_, modemline::kDCD, on);
}
void FakeLine::SetDSR(bool on) {
  std::lock_guard lock(mutex_);
  SetBit(lines_, modemline::kDSR, on);
}
void FakeLine::SetCTS(bool on) {
  std::lock_guard lock(mutex_);
  SetBit(lines_, modemline::kCTS, on);
}
void FakeLine::SetRing(bool on) {
  std::lock_guard lock(mutex_);
  SetBit(lines_, modemline::kRing, on);
}
void FakeLine::SetModemLinesSupported(bool supported) {
  std::lock_guard lock(mutex_);
  linesSupported_ = supported;
}
void FakeLine::SetOpenFails(bool fails) {
  std::lock_guard lock(mutex_);
  openFails_ = fails;
}

void FakeLine::PeerWrite(const std::string& bytes) {
  PeerWrite(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void FakeLine::PeerWrite(const std::vector<uint8_t>& bytes) {
  int fd;
  {
    std::lock_guard lock(mutex_);
    fd = peerFd_;
  }
  size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

std::vector<uint8_t> FakeLine::PeerRead(size_t count, std::chrono::milliseconds timeout) {
  int fd;
  {
    std::lock_guard lock(mutex_);
    fd = peerFd_;
  }
  std::vector<uint8_t> out;
  if (fd < 0) return out;
  // One deadline covers the whole call, however many pieces the bytes arrive in.
  auto end = Clock::now() + timeout;
  while (out.size() < count) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    // Less than a millisecond left is cast to 0 and still polls once, so a zero timeout returns
    // bytes that are already waiting.
    if (left.count() < 0) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    uint8_t chunk[1024];
    // Capped at what is still missing: with 10 wanted and 4 read, at most 6 are taken and the rest
    // stay for the next call.
    ssize_t n = ::recv(fd, chunk, std::min(sizeof chunk, count - out.size()), MSG_DONTWAIT);
    if (n <= 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  return out;
}

std::vector<Entry> FakeLine::Log() const {
  std::lock_guard lock(mutex_);
  return log_;
}
void FakeLine::ClearLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}
bool FakeLine::IsOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}
bool FakeLine::DTR() const {
  std::lock_guard lock(mutex_);
  return dtr_;
}
bool FakeLine::RTS() const {
  std::lock_guard lock(mutex_);
  return rts_;
}
SerialLineConfig FakeLine::Config() const {
  std::lock_guard lock(mutex_);
  return config_;
}

}  // namespace fakeline
