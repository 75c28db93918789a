// The netr-sim command starts a described network on a pseudo-terminal and prints its path.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/sim/SimTestHelpers.h"

using namespace simtest;
using namespace std::chrono_literals;

namespace {

// The command as a child process whose first output line is read; ended with SIGTERM.
class Command {
 public:
  // Forks a child whose standard output is a pipe and runs NETR_SIM_COMMAND in it with the
  // arguments; out_ keeps the read end. If pipe() fails, pid_ stays -1 and there is no child.
  explicit Command(std::vector<std::string> args) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // execv takes mutable pointers closed by a null one. They point into args, which is taken by
    // value and outlives the call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(NETR_SIM_COMMAND));
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execv(NETR_SIM_COMMAND, argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = sim::Port(fds[0]);
  }
  // The guard matters: kill() with -1 would signal every process this user may signal.
  ~Command() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // The 5 s limit holds for each byte, not for the line. A timeout returns what has been read so
  // far, perhaps an empty string.
  std::string FirstLine() {
    std::string line;
    for (;;) {
      const sim::Bytes b = out_.Read(1, 5s);
      if (b.empty() || b[0] == '\n') return line;
      line += static_cast<char>(b[0]);
    }
  }
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // The child is reaped here, so the destructor must neither signal nor wait for it again.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  sim::Port out_;
};

TEST(SimCommandTest, PrintsThePathOfATerminalWhereTheDescribedMetersAnswer) {
  Command command({"--meter", "7:0x1405:4242:240", "--echo", "frames"});
  const std::string path = command.FirstLine();
  ASSERT_EQ(path.rfind("/dev/pts/", 0), 0u) << path;
  sim::Port port = sim::Port::OpenTerminal(path);
  ASSERT_TRUE(port.Valid());
  const sim::Bytes request = Hex("07 01 0F F0 07 01");
  ASSERT_TRUE(port.Write(request));
  // 6 echoed request bytes plus the 19-byte reply.
  const sim::Bytes out = port.Read(25, 5s);
  ASSERT_EQ(out.size(), 25u);
  EXPECT_EQ(sim::Bytes(out.begin(), out.begin() + 6), request);
  const sim::Bytes identity = Payload(sim::Bytes(out.begin() + 6, out.end()));
  EXPECT_EQ(sim::GetLE(&identity[0], 2), 0x1405u);
  EXPECT_EQ(sim::GetLE(&identity[8], 4), 4242u);
}

TEST(SimCommandTest, DemoNetworkHoldsMetersAndTheAdapter) {
  Command command({"--demo"});
  sim::Port port = sim::Port::OpenTerminal(command.FirstLine());
  ASSERT_TRUE(port.Valid());
  for (uint8_t address : {5, 7, 9, 203}) {
    ASSERT_TRUE(port.Write(sim::BuildRequest(address, 0x0F, {})));
    EXPECT_EQ(port.Read(19, 5s).size(), 19u) << int{address};
  }
}

// Meter addresses end at 238, so 300 makes the command print its usage and exit with 2 before it
// opens a terminal. Wait() needs a command that ends by itself.
TEST(SimCommandTest, RefusesAnInvalidDescription) {
  Command command({"--meter", "300:0x1405:1"});
  EXPECT_EQ(command.Wait(), 2);
}

}  // namespace
