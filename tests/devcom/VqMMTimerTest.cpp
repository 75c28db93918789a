/*
 * Exercises TVqMMTimer against the real clock: its defaults, when a period restarts, and what
 * happens when it is stopped or destroyed. Ticks arrive on the device thread and are recorded
 * there, while the test thread changes the timer and polls the record. Time limits are kept loose
 * on the upper side so that a busy machine does not fail them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "devcom/VqMMTimer.h"
#include "platform/DeviceThread.h"
#include "tests/support/TestSupport.h"

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// Records tick times; the handler body is a std::function so each test shapes it.
struct TickLog {
  std::mutex mutex;
  std::vector<Clock::time_point> ticks;
  std::function<void(TVqMMTimer*)> body;
  std::atomic<bool> onDevice{true};

  void OnTick(void* sender) {
    onDevice = onDevice && platform::OnDeviceThread();
    {
      std::lock_guard lock(mutex);
      ticks.push_back(Clock::now());
    }
    // Runs after the lock is released, because the bodies call Count(), which takes the same
    // non-recursive mutex. The tick is already recorded, so Count() is 1 during the first tick.
    if (body) body(static_cast<TVqMMTimer*>(sender));
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return ticks.size();
  }
  std::vector<Clock::time_point> Ticks() {
    std::lock_guard lock(mutex);
    return ticks;
  }
};

TEST(VqMMTimer, DefaultsAreStoppedOneSecond) {
  TVqMMTimer timer;
  EXPECT_EQ(timer.GetInterval(), 1000u);
  EXPECT_FALSE(timer.GetEnabled());
  EXPECT_EQ(timer.GetResolution(), 1u);
  EXPECT_FALSE(timer.GetOnTimer());
}

TEST(VqMMTimer, HandlerSettingIntervalChoosesTheDelayToItsNextTick) {
  TickLog log;
  TVqMMTimer timer;
  log.body = [&](TVqMMTimer* t) {
    // The timer starts at 1 ms, so a gap of about 60 ms can only come from the interval set inside
    // the first tick. The check allows 5 ms of slack below that.
    if (log.Count() == 1) t->SetInterval(60);
    if (log.Count() == 2) t->SetEnabled(false);
  };
  timer.SetInterval(1);
  timer.SetOnTimer(TNotifyEvent::Of<&TickLog::OnTick>(&log));
  timer.SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return log.Count() >= 2; }));
  auto ticks = log.Ticks();
  auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(ticks[1] - ticks[0]);
  EXPECT_GE(gap.count(), 55);
  EXPECT_LT(gap.count(), 1000);
  EXPECT_TRUE(log.onDevice.load());
  Pump(100ms);
  EXPECT_EQ(log.Count(), 2u);  // disabled in the second tick
}

TEST(VqMMTimer, ZeroIntervalNeverTicks) {
  TickLog log;
  TVqMMTimer timer;
  timer.SetOnTimer(TNotifyEvent::Of<&TickLog::OnTick>(&log));
  timer.SetInterval(0);
  timer.SetEnabled(true);
  Pump(50ms);
  EXPECT_EQ(log.Count(), 0u);
}

TEST(VqMMTimer, SettingTheSameValueDoesNotRestartThePeriod) {
  TickLog log;
  TVqMMTimer timer;
  timer.SetOnTimer(TNotifyEvent::Of<&TickLog::OnTick>(&log));
  timer.SetInterval(100);
  auto start = Clock::now();
  timer.SetEnabled(true);
  // Re-setting every 10 ms would push the first tick out forever if it restarted the period.
  while (log.Count() == 0 && Clock::now() - start < 2s) {
    // With a 100 ms period and a call every 10 ms, a restart on each call would keep the tick away
    // until the 2 s limit ends the loop. The 400 ms bound then checks that the first tick came
    // near its proper time.
    timer.SetEnabled(true);
    timer.SetInterval(100);
    Pump(10ms);
  }
  ASSERT_EQ(log.Count() > 0, true);
  auto first = std::chrono::duration_cast<std::chrono::milliseconds>(log.Ticks()[0] - start);
  EXPECT_LT(first.count(), 400);
}

TEST(VqMMTimer, ChangingTheIntervalRestartsThePeriod) {
  TickLog log;
  TVqMMTimer timer;
  timer.SetOnTimer(TNotifyEvent::Of<&TickLog::OnTick>(&log));
  timer.SetInterval(80);
  timer.SetEnabled(true);
  Pump(50ms);
  // Ticks of the old period may still land until SetInterval holds the section; every tick
  // after it returns belongs to the new period, which starts no earlier than `before`.
  auto before = Clock::now();
  timer.SetInterval(81);
  auto after = Clock::now();
  // Finds the first tick recorded later than `after`, or nothing while none has arrived, so ticks
  // of the old period are skipped.
  auto firstAfter = [&]() -> std::optional<Clock::time_point> {
    for (auto t : log.Ticks())
      if (t > after) return t;
    return std::nullopt;
  };
  ASSERT_TRUE(WaitUntil([&] { return firstAfter().has_value(); }));
  // Measured from `before`, the earliest moment the new period can start, so an 81 ms period must
  // show at least 80 ms here. A tick left from the old period would come about 30 ms after the
  // change.
  auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(*firstAfter() - before);
  EXPECT_GE(gap.count(), 80);
}

struct SelfDeleting {
  std::atomic<TVqMMTimer*> timer{nullptr};
  std::atomic<bool> senderWasTimer{false};
  std::atomic<int> ticks{0};
  void OnTick(void* sender) {
    // Taking the pointer out leaves null behind, so an unexpected second tick would not delete the
    // timer twice.
    TVqMMTimer* own = timer.exchange(nullptr);
    senderWasTimer = sender == own;
    delete own;
    // Counted last, so a test that sees the count knows that the deletion is over and
    // senderWasTimer is set. It touches only this object, never the deleted timer.
    ++ticks;
  }
};

TEST(VqMMTimer, HandlerMayDestroyItsOwnTimer) {
  SelfDeleting s;
  auto* timer = new TVqMMTimer;
  s.timer = timer;
  timer->SetInterval(1);
  timer->SetOnTimer(TNotifyEvent::Of<&SelfDeleting::OnTick>(&s));
  timer->SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return s.ticks.load() >= 1; }));
  Pump(20ms);
  EXPECT_EQ(s.ticks.load(), 1);
  EXPECT_TRUE(s.senderWasTimer.load());
}

TEST(VqMMTimer, SetterOnAnotherThreadWaitsForTheRunningHandler) {
  TickLog log;
  std::atomic<bool> inHandler{false};
  std::atomic<bool> handlerDone{false};
  TVqMMTimer timer;
  log.body = [&](TVqMMTimer*) {
    // Only the first tick sleeps; later ones return at once.
    if (log.Count() != 1) return;
    inHandler = true;
    std::this_thread::sleep_for(50ms);
    handlerDone = true;
  };
  timer.SetInterval(1);
  timer.SetOnTimer(TNotifyEvent::Of<&TickLog::OnTick>(&log));
  timer.SetEnabled(true);
  // Waits until the handler is inside its 50 ms sleep, so that the next call really meets a
  // running handler.
  ASSERT_TRUE(WaitUntil([&] { return inHandler.load(); }));
  timer.SetEnabled(false);  // must wait for the handler, never deadlock
  EXPECT_TRUE(handlerDone.load());
  size_t count = log.Count();
  Pump(20ms);
  EXPECT_EQ(log.Count(), count);
}

TEST(VqMMTimer, DestroyingARunningTimerStopsItsTicks) {
  TickLog log;
  auto* timer = new TVqMMTimer;
  timer->SetInterval(1);
  timer->SetOnTimer(TNotifyEvent::Of<&TickLog::OnTick>(&log));
  timer->SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return log.Count() >= 3; }));
  delete timer;
  // Read after the delete has returned; any tick beyond this number would come from a destroyed
  // timer.
  size_t count = log.Count();
  Pump(20ms);
  EXPECT_EQ(log.Count(), count);
}

}  // namespace
