/*
 * Maps a port name to a device path, opens and locks the device, and wraps the descriptor in a
 * line that works through read, write and ioctl. OpenTermiosLine hands the descriptor to
 * TermiosLine, whose destructor closes it and so frees the port. Opening leaves the rate and
 * character format as the device had them, so Configure has to succeed before bytes pass raw and
 * at the wanted speed. The modem-line calls translate between the kernel's bits and those of the
 * interface.
 */
#include "devcom/serial/TermiosLine.h"

// termios2 comes from the kernel headers, which clash with <termios.h> and <sys/ioctl.h>;
// this file uses the kernel's definitions only and declares ioctl itself.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern "C" int ioctl(int fd, unsigned long request, ...);

#ifndef TIOCM_DTR
#define TIOCM_DTR 0x002
#define TIOCM_RTS 0x004
#define TIOCM_CTS 0x020
#define TIOCM_CAR 0x040
#define TIOCM_RNG 0x080
#define TIOCM_DSR 0x100
#endif

std::string DevicePathOfPortName(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  if (name.size() > 3 && (name[0] == 'C' || name[0] == 'c') && (name[1] == 'O' || name[1] == 'o') &&
      (name[2] == 'M' || name[2] == 'm')) {
    bool digits = true;
    for (size_t i = 3; i < name.size(); ++i) digits = digits && name[i] >= '0' && name[i] <= '9';
    // At most three digits reach stoi, so it cannot overflow: COM3 gives /dev/ttyS2, while COM0
    // and COM1000 fall through to /dev/COM0 and /dev/COM1000.
    if (digits && name.size() <= 6) {
      int n = std::stoi(name.substr(3));
      if (n >= 1) return "/dev/ttyS" + std::to_string(n - 1);
    }
  }
  return "/dev/" + name;
}

namespace {

// The errno values taken to mean that the device has no such request; callers turn them into
// Unsupported and the rest into Failed.
bool NoModemLines(int error) { return error == ENOTTY || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

class TermiosLine final : public SerialLine {
 public:
  explicit TermiosLine(int fd) : fd_(fd) {}
  ~TermiosLine() override { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  TermiosLine(const TermiosLine&) = delete;
  TermiosLine& operator=(const TermiosLine&) = delete;

  int Fd() const override { return fd_; }

  ptrdiff_t Read(uint8_t* to, size_t count) override {
    ssize_t n = ::read(fd_, to, count);
    // A full wait or an interrupted call counts as 0 bytes, so neither is taken for a failed line.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    // A pseudo-terminal whose far side is closed reads EIO: nothing to read.
    if (n < 0 && errno == EIO) return 0;
    return n;
  }

  ptrdiff_t Write(const uint8_t* from, size_t count) override {
    ssize_t n = ::write(fd_, from, count);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    return n;
  }

  uint32_t InputWaiting() override {
    int n = 0;
    if (ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<uint32_t>(n);
  }

  uint32_t OutputWaiting() override {
    int n = 0;
    if (ioctl(fd_, TIOCOUTQ, &n) != 0 || n < 0) return 0;
    return static_cast<uint32_t>(n);
  }

  void FlushInput() override { ioctl(fd_, TCFLSH, TCIFLUSH); }
  void FlushOutput() override { ioctl(fd_, TCFLSH, TCOFLUSH); }

  bool Configure(const SerialLineConfig& c) override {
    struct termios2 t;
    // Starts from the device's present settings, so flags not named below keep their values.
    if (ioctl(fd_, TCGETS2, &t) != 0) return false;
    // Raw bytes, reads return what is there.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                   IXANY | INPCK | IGNPAR);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // CLOCAL makes the tty ignore carrier loss, and CREAD turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    // The range check also keeps the index inside the table: 8 picks kSizes[3], which is CS8.
    if (c.dataBits >= 5 && c.dataBits <= 8) {
      static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
      t.c_cflag = (t.c_cflag & ~CSIZE) | kSizes[c.dataBits - 5];
    }
    // Cleared first, since the code below only sets bits and a former parity or stop setting would
    // otherwise remain.
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    switch (c.parity) {
      case paNone: break;
      case paOdd: t.c_cflag |= PARENB | PARODD; break;
      case paEven: t.c_cflag |= PARENB; break;
      // CMSPAR makes the parity bit constant: 1 with PARODD (mark), 0 without it (space).
      case paMark: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
      case paSpace: t.c_cflag |= PARENB | CMSPAR; break;
    }
    // With IGNPAR and PARMRK cleared above, a byte that fails the check is read as 0.
    if (c.parityCheck && c.parity != paNone) t.c_iflag |= INPCK;
    if (c.stopBits != sb1) t.c_cflag |= CSTOPB;
    if (c.ctsRtsFlow) t.c_cflag |= CRTSCTS;
    if (c.xonOutput) t.c_iflag |= IXON;
    if (c.xonInput) t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(c.xonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(c.xoffChar);
    // BOTHER makes the kernel take the rate from the speed fields as a plain number instead of a
    // rate code.
    t.c_cflag = (t.c_cflag & ~CBAUD) | BOTHER;
    // A zero input-rate code makes the input speed follow the output speed.
    t.c_cflag &= ~(CBAUD << IBSHIFT);
    t.c_ispeed = c.baud;
    t.c_ospeed = c.baud;
    if (ioctl(fd_, TCSETS2, &t) != 0) return false;
    // These results do not count, so a device without modem lines still configures.
    SetDTR(c.dtr);
    SetRTS(c.rts);
    return true;
  }

  LineResult SetDTR(bool on) override { return SetBits(TIOCM_DTR, on); }
  LineResult SetRTS(bool on) override { return SetBits(TIOCM_RTS, on); }

  LineResult SetBreak(bool on) override {
    if (ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0) return LineResult::Ok;
    return NoModemLines(errno) ? LineResult::Unsupported : LineResult::Failed;
  }

  LineResult SetXonXoff(bool on) override {
    return ioctl(fd_, TCXONC, on ? TCOON : TCOOFF) == 0 ? LineResult::Ok : LineResult::Failed;
  }

  std::optional<uint32_t> ModemLines() override {
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) != 0) return std::nullopt;
    // The two encodings differ: CTS is 0x020 in the kernel's word and 0x10 in the interface's.
    uint32_t lines = 0;
    if (bits & TIOCM_CTS) lines |= modemline::kCTS;
    if (bits & TIOCM_DSR) lines |= modemline::kDSR;
    if (bits & TIOCM_RNG) lines |= modemline::kRing;
    if (bits & TIOCM_CAR) lines |= modemline::kDCD;
    return lines;
  }

 private:
  LineResult SetBits(int bit, bool on) {
    // These requests change only the bit passed, so DTR and RTS switch independently of each
    // other.
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0) return LineResult::Ok;
    return NoModemLines(errno) ? LineResult::Unsupported : LineResult::Failed;
  }

  int fd_;
};

}  // namespace

std::unique_ptr<SerialLine> OpenTermiosLine(const std::string& name) {
  std::string path = DevicePathOfPortName(name);
  // O_NONBLOCK keeps the open from waiting for carrier, and O_NOCTTY keeps the device from
  // becoming the controlling terminal.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // The exclusive-open flag does not hold against root: an advisory lock on the device keeps
  // a second open (of this program or another instance) off a port that is in use.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      (ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY)) {
    // close may change errno, so the cause of the refusal is kept and put back for the caller.
    int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  return std::make_unique<TermiosLine>(fd);
}
