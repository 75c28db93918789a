// Protocol components on several simulated lines at once: every port and timer shares the one
// device thread, so nothing one port does may hold up another's replies or timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "../meter/SimRig.h"
#include "devcom/VqMMTimer.h"
#include "devcom/port/VqRS232_Modem.h"
#include "devcom/protocol/NewNetGk.h"
#include "tests/sim/Sim.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testsupport::Messages;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;

constexpr uint16_t kRamAt = 0x10;
const sim::Bytes kRamBytes{0x11, 0x22, 0x33, 0x44};

// One engine on its own port, on its own simulated line with one meter at address 7.
class SimLink : public testpeer::SimRig<TNewNetGk> {
 public:
  explicit SimLink(int32_t timeOut) : meter(net.AddMeter(7, 0x1405, 123456)) {
    meter.WriteRam(kRamAt, kRamBytes);
    OpenReader(timeOut);
  }
  std::chrono::milliseconds ClearOut() {
    uint16_t ms = 0;
    RunOnDevice([&] { ms = port->GetComm()->GetBuffers()->InputTimeout; });
    return std::chrono::milliseconds(ms);
  }

  sim::Meter& meter;
};

// A periodic timer on the device thread that notes when it ticked.
class Ticker {
 public:
  explicit Ticker(uint32_t periodMs) {
    RunOnDevice([&] {
      timer_ = std::make_unique<TVqMMTimer>();
      timer_->SetInterval(periodMs);
      timer_->SetOnTimer(TNotifyEvent::Of<&Ticker::Tick>(this));
      timer_->SetEnabled(true);
    });
  }
  ~Ticker() {
    RunOnDevice([&] { timer_.reset(); });
  }
  // The longest time between two ticks inside [from, to].
  Clock::duration LongestGap(Clock::time_point from, Clock::time_point to) {
    std::lock_guard lock(mutex_);
    Clock::duration longest{};
    Clock::time_point previous = from;
    for (Clock::time_point at : ticks_) {
      if (at < from) continue;
      longest = std::max(longest, std::min(at, to) - previous);
      if (at > to) return longest;
      previous = at;
    }
    return std::max(longest, to - previous);
  }

 private:
  void Tick(void*) {
    std::lock_guard lock(mutex_);
    ticks_.push_back(Clock::now());
  }
  std::unique_ptr<TVqMMTimer> timer_;
  std::mutex mutex_;
  std::vector<Clock::time_point> ticks_;
};

TEST(SharedDeviceThread, AReplyInsideItsTimeOutIsTakenFirstTimeWhileAnotherPortResends) {
  // The silent port times out first; the other's reply comes 200 ms after its request, well
  // inside its 400 ms time-out, and after the silent port's time-out has begun its clear-out.
  SimLink silent(100);
  SimLink answering(400);
  silent.meter.AddFault(sim::Fault::Silent(1000));
  answering.meter.AddFault(sim::Fault::Delay(200));
  RunOnDevice([&] {
    silent.reader->ReadRAM(kRamAt, 4);
    answering.reader->ReadRAM(kRamAt, 4);
  });
  ASSERT_TRUE(WaitUntil([&] { return answering.fired.Replies().size() == 1; }, 3s));
  EXPECT_EQ(answering.fired.Replies()[0], kRamBytes);
  EXPECT_TRUE(answering.fired.Repetitions().empty());
  EXPECT_EQ(answering.meter.Received().size(), 1u);
  EXPECT_FALSE(silent.fired.Repetitions().empty());
  silent.Do([](TNewNetGk& n) { n.BreakTransmit(); });
}

TEST(SharedDeviceThread, ABadSumIsResentAfterTheTimeOutAndTheClearOutWhileOtherTimersTick) {
  constexpr auto kTimeOut = 250ms;
  constexpr uint32_t kTickMs = 10;
  SimLink link(static_cast<int32_t>(kTimeOut.count()));
  const auto clearOut = link.ClearOut();
  Ticker ticker(kTickMs);
  link.meter.AddFault(sim::Fault::CorruptSum());
  link.Do([](TNewNetGk& n) { n.ReadRAM(kRamAt, 4); });
  ASSERT_TRUE(WaitUntil([&] { return link.fired.Replies().size() == 1; }, 5s));
  EXPECT_EQ(link.fired.Replies()[0], kRamBytes);
  EXPECT_EQ(link.fired.Repetitions().size(), 1u);

  // On the line's own records: the last byte of the bad reply, the first byte of the resend.
  const auto frames = link.net.Frames();
  ASSERT_EQ(frames.size(), 2u);
  const size_t frame = frames[0].size();
  const auto received = link.line->Received();
  const auto sent = link.line->Sent();
  const size_t reply = 4 + 5;
  ASSERT_GE(received.size(), 2 * frame);
  ASSERT_GE(sent.size(), 2 * reply);
  const Clock::time_point badReply = sent[reply - 1].at;
  const Clock::time_point resend = received[frame].due;
  EXPECT_GE(resend - badReply, kTimeOut + clearOut);
  EXPECT_LT(resend - badReply, kTimeOut + clearOut + 200ms);  // one clear-out, not two
  // The device thread kept running the other timer meanwhile: a clear-out that held the thread
  // would leave a gap of the whole clear-out; half of it leaves room for a busy machine.
  EXPECT_LT(ticker.LongestGap(badReply, resend), clearOut / 2);
}

TEST(SharedDeviceThread, ARequestOnAClosedPortShowsOneBoxAndEndsInTheTimeOut) {
  SimLink link(100);
  RunOnDevice([&] { link.port->SetOpen(false); });
  Messages::Expect();
  link.Do([](TNewNetGk& n) { n.ReadRAM(kRamAt, 4); });
  ASSERT_TRUE(WaitUntil([&] { return link.fired.TimeOuts() == 1; }));
  // Room for several time-outs and resends: none comes.
  testsupport::Pump(1500ms);
  EXPECT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(link.fired.TimeOuts(), 1);
  EXPECT_TRUE(link.fired.Repetitions().empty());
  EXPECT_TRUE(link.net.Frames().empty());
}

}  // namespace
