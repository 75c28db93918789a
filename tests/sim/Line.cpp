/*
 * Plays the far end of a serial line from one thread per Line. Each pass of Run hands the input
 * bytes that are due to the network, collects its replies, gives their bytes departure times,
 * writes those that are due, then sleeps in ppoll until the next due time, client traffic or a
 * Wake. The input and output queues belong to that thread alone; other threads reach it through
 * the stop flag and the eventfd, and read the logs under logMutex_.
 */
#include "tests/sim/Line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>

#include "tests/sim/Network.h"
#include "tests/support/PtyMaster.h"

namespace sim {
namespace {

// While no one holds the terminal open its master side reports a hang-up; look again this often.
constexpr auto kHangUpRetry = std::chrono::milliseconds(20);

struct TimedByte {
  Clock::time_point due;
  uint8_t byte;
};

}  // namespace

std::unique_ptr<Line> Line::OpenPty(Network& network) {
  testsupport::PtyMaster pty = testsupport::OpenPtyMaster(O_NONBLOCK, /*raw=*/true);
  if (pty.fd < 0) return nullptr;
  return std::unique_ptr<Line>(new Line(network, pty.fd, pty.path, -1));
}

std::unique_ptr<Line> Line::OpenPair(Network& network) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) {
    return nullptr;
  }
  return std::unique_ptr<Line>(new Line(network, fds[0], "", fds[1]));
}

// The thread starts last, in the body, so that Run finds the other members built and the line
// attached.
Line::Line(Network& network, int fd, std::string path, int clientFd)
    : network_(network),
      fd_(fd),
      wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      path_(std::move(path)),
      clientFd_(clientFd) {
  network_.Attach(this);
  thread_ = std::thread([this] { Run(); });
}

// Run uses the network and the descriptors until it returns, so it is joined before the line is
// detached and they are closed.
Line::~Line() {
  Stop();
  network_.Detach(this);
  ::close(fd_);
  ::close(wakeFd_);
  if (clientFd_ >= 0) ::close(clientFd_);
}

// The socket pair's descriptor passes to the Port, and -1 stays behind so the destructor leaves it
// alone; a second call gets Port(-1). A terminal is opened afresh on each call.
Port Line::TakeClient() {
  if (!path_.empty()) return Port::OpenTerminal(path_);
  const int fd = clientFd_;
  clientFd_ = -1;
  return Port(fd);
}

// The eventfd keeps its count until Run reads it, so a wake sent before ppoll is entered still
// ends that wait.
void Line::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void Line::Stop() {
  if (!stop_.exchange(true)) Wake();
  if (thread_.joinable()) thread_.join();
}

std::vector<LineByte> Line::Received() const {
  std::lock_guard log(logMutex_);
  return received_;
}

std::vector<LineByte> Line::Sent() const {
  std::lock_guard log(logMutex_);
  return sent_;
}

void Line::Run() {
  std::deque<TimedByte> input, output;
  Clock::time_point inputFree{}, outputFree{};
  bool hungUp = false;
  bool clientHeard = false;  // a client has written since the last hang-up
  bool writeBlocked = false;  // the far end reads nothing: wait for POLLOUT, not a time
  while (!stop_.load()) {
    auto now = Clock::now();
    std::vector<Timed> produced;
    std::optional<Clock::time_point> deadline;
    std::chrono::nanoseconds byteTime{0};
    {
      // The network lock is taken before logMutex_ and released before the write to the client.
      // Code that took the two in the opposite order could deadlock with this thread.
      std::lock_guard guard(network_.Lock());
      Bytes batch;
      Network::Arrival arrival{};
      {
        std::lock_guard log(logMutex_);
        while (!input.empty() && input.front().due <= now) {
          if (batch.empty()) arrival.first = input.front().due;
          arrival.last = input.front().due;
          batch.push_back(input.front().byte);
          received_.push_back({input.front().byte, input.front().due, now});
          input.pop_front();
        }
      }
      if (!batch.empty()) network_.Receive(batch.data(), batch.size(), arrival, now, produced);
      network_.Tick(now, produced);
      deadline = network_.NextDeadline();
      byteTime = network_.ByteTime();
    }
    std::stable_sort(produced.begin(), produced.end(),
                     [](const Timed& a, const Timed& b) { return a.due < b.due; });
    for (const Timed& t : produced) {
      for (uint8_t b : t.bytes) {
        // A byte starts at its reply's due time or when the previous byte ends, whichever is
        // later, and is due when it ends: at 1 ms a byte, a reply due at 10 ms on an idle line
        // leaves at 11, 12 and 13 ms.
        const auto start = std::max(t.due, outputFree);
        outputFree = start + byteTime;
        output.push_back({outputFree, b});
      }
    }
    writeBlocked = false;
    Bytes ready;
    std::vector<Clock::time_point> readyDue;
    while (!output.empty() && output.front().due <= now) {
      ready.push_back(output.front().byte);
      readyDue.push_back(output.front().due);
      output.pop_front();
    }
    if (!ready.empty()) {
      // Logged under the lock the write is made in: whoever read a byte finds it in Sent().
      std::unique_lock log(logMutex_);
      const auto at = Clock::now();
      const ssize_t n = ::write(fd_, ready.data(), ready.size());
      const size_t written = n > 0 ? static_cast<size_t>(n) : 0;
      for (size_t i = 0; i < written; ++i) sent_.push_back({ready[i], readyDue[i], at});
      log.unlock();
      if (n < 0 && errno != EAGAIN && errno != EINTR) {
        ready.clear();  // no one listens: the bytes are lost on the line
      }
      // Unwritten bytes go back last first, so the queue keeps its order: of 5 bytes with 2
      // written, indexes 4, 3 and 2 are pushed to the front.
      for (size_t i = ready.size(); i > written; --i) {
        output.push_front({readyDue[i - 1], ready[i - 1]});
      }
      writeBlocked = written < ready.size();
    }

    std::optional<Clock::time_point> next = deadline;
    auto consider = [&next](Clock::time_point t) {
      if (!next || t < *next) next = t;
    };
    if (!input.empty()) consider(input.front().due);
    if (!output.empty() && !writeBlocked) {
      consider(std::max(output.front().due, now + std::chrono::microseconds(200)));
    }
    if (hungUp) consider(now + kHangUpRetry);

    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd_, 0, 0}};
    nfds_t count = 1;
    // After a hang-up the terminal is left out of one poll: POLLHUP is reported even when no
    // events are requested, so ppoll would return at once and the loop would spin.
    if (!hungUp) {
      fds[1].events = POLLIN;
      if (writeBlocked) {
        fds[1].events |= POLLOUT;
      }
      count = 2;
    }
    timespec timeout{};
    timespec* timeoutPtr = nullptr;
    if (next) {
      // A due time already past gives a zero wait; ppoll fails on a negative timeout.
      const auto wait = std::max(std::chrono::nanoseconds(0),
                                 std::chrono::duration_cast<std::chrono::nanoseconds>(*next - now));
      timeout.tv_sec = static_cast<time_t>(wait.count() / 1'000'000'000);
      timeout.tv_nsec = static_cast<long>(wait.count() % 1'000'000'000);
      timeoutPtr = &timeout;
    }
    hungUp = false;
    if (::ppoll(fds, count, timeoutPtr, nullptr) < 0) continue;
    if (fds[0].revents & POLLIN) {
      uint64_t value = 0;
      [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &value, sizeof value);
    }
    if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      uint8_t buffer[1024];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        clientHeard = true;
        now = Clock::now();
        for (ssize_t i = 0; i < n; ++i) {
          // Bytes read together still arrive one by one: on an idle line at 1 ms a byte, three
          // bytes read at 0 ms are due at 1, 2 and 3 ms.
          inputFree = std::max(now, inputFree) + byteTime;
          input.push_back({byteTime.count() == 0 ? now : inputFree, buffer[i]});
        }
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        // No one holds the line open: what was on its way is lost, nothing stale is left
        // for the next one to open it. Flushed once per client that was heard: while the line
        // waits for its first client a flush could take the request of one that has just opened.
        hungUp = true;
        output.clear();
        if (clientHeard && !path_.empty()) ::tcflush(fd_, TCIOFLUSH);
        if (clientHeard) network_.LineClosed();
        clientHeard = false;
      }
    }
  }
}

}  // namespace sim
