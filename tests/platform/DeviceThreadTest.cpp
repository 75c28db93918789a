/*
 * Checks that posted work runs on the device thread in posting order, that descriptor watches and
 * timers deliver until cancelled, and that work can be passed on to the window thread. The tests
 * share one DeviceThread instance, so a watch is removed before its pipe is closed. Callbacks
 * report through atomics, which the test polls with WaitUntil.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/DeviceThread.h"
#include "platform/WindowThread.h"
#include "tests/support/TestSupport.h"

using platform::DeviceThread;
using testsupport::WaitUntil;

TEST(DeviceThread, RunsPostedWorkOnItsOwnThreadInOrder) {
  std::vector<int> order;
  std::atomic<bool> onDevice{false};
  std::atomic<bool> done{false};
  for (int i = 0; i < 5; ++i)
    platform::PostToDevice([&, i] {
      order.push_back(i);
      if (i == 4) {
        onDevice = platform::OnDeviceThread() && !platform::OnWindowThread();
        // Stored last: once the test sees done, the writes to the plain vector are visible to it
        // too.
        done = true;
      }
    });
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(onDevice);
  EXPECT_FALSE(platform::OnDeviceThread());
}

TEST(DeviceThread, DeliversDescriptorReadinessUntilUnwatched) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::atomic<int> bytes{0};
  auto& thread = DeviceThread::Instance();
  auto id = thread.Watch(fds[0], POLLIN, [&](short) {
    char buf[16];
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) bytes += static_cast<int>(n);
  });
  ASSERT_EQ(::write(fds[1], "abc", 3), 3);
  ASSERT_TRUE(WaitUntil([&] { return bytes.load() == 3; }));
  thread.Unwatch(id);
  // Nobody reads these two bytes, so the count has to stay at 3.
  ASSERT_EQ(::write(fds[1], "de", 2), 2);
  testsupport::Pump(std::chrono::milliseconds(30));
  EXPECT_EQ(bytes.load(), 3);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(DeviceThread, OneShotAndPeriodicTimers) {
  auto& thread = DeviceThread::Instance();
  std::atomic<int> once{0}, periodic{0};
  thread.StartTimer(std::chrono::milliseconds(5), false, [&] { ++once; });
  auto id = thread.StartTimer(std::chrono::milliseconds(2), true, [&] { ++periodic; });
  ASSERT_TRUE(WaitUntil([&] { return periodic.load() >= 5; }));
  thread.StopTimer(id);
  testsupport::Pump(std::chrono::milliseconds(20));
  int after = periodic.load();
  testsupport::Pump(std::chrono::milliseconds(20));
  // Allows for one tick around the moment of stopping.
  EXPECT_LE(periodic.load(), after + 1);
  EXPECT_EQ(once.load(), 1);
}

// The posted work keeps the loop busy for 60 ms, while the byte is written at once and the timer
// is due after 20 ms. Both are pending when the loop resumes, and the bytes must win, or a
// time-out could fire although the reply had already come.
TEST(DeviceThread, BytesThatCameBeforeATimerWasDueAreHandedOverBeforeIt) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  auto& thread = DeviceThread::Instance();
  std::vector<std::string> order;  // device thread only until `done`
  std::atomic<bool> done{false};
  auto id = thread.Watch(fds[0], POLLIN, [&](short) {
    char buf[16];
    if (::read(fds[0], buf, sizeof buf) > 0) order.push_back("bytes");
  });
  platform::PostToDevice([&] {
    // A long turn of the loop: the byte arrives, then the timer comes due, both meanwhile.
    thread.StartTimer(std::chrono::milliseconds(20), false, [&] {
      order.push_back("timer");
      done = true;
    });
    ASSERT_EQ(::write(fds[1], "x", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  });
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  thread.Unwatch(id);
  EXPECT_EQ(order, (std::vector<std::string>{"bytes", "timer"}));
  ::close(fds[0]);
  ::close(fds[1]);
}

// Two hops: the outer work runs on the device thread and does no more than queue the inner one.
TEST(WindowThread, PostFromDeviceThreadRunsOnWindowThread) {
  std::atomic<bool> ranOnWindow{false};
  platform::PostToDevice([&] {
    platform::PostToWindow([&] { ranOnWindow = platform::OnWindowThread(); });
  });
  EXPECT_TRUE(WaitUntil([&] { return ranOnWindow.load(); }));
}
