// Four ports on the one device thread: four meter readers read whole hour rings (1080 four-byte
// records, command 0x31) at 9600 Bd at once, each from its own simulated line, and the meter
// on the fourth line corrupts the sum of every tenth reply. Baseline, measured in the same
// run: one clean read alone. "clean_ratio" = the slowest of the three clean reads at once /
// the read alone (goal <= 1.05: a port resending after a bad sum holds up no other port).
// Every array read is checked record by record, the faulted one included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "bench/support/OnDevice.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "platform/DeviceThread.h"
#include "tests/sim/Sim.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kBaud = 9600;
constexpr uint32_t kCounter = 5 * sim::kHourRecords;
constexpr uint32_t kBase = 0x7BC0;
constexpr int kFaultEvery = 10;
constexpr double kGoal = 1.05;

using benchsupport::OnDevice;

// A meter on its own paced line, and a reader on a port to it.
class Port {
 public:
  explicit Port(bool faulty) {
    sim::Meter& meter = net_.AddMeter(7, 0x1405, 1, 240);
    meter.SetArchiveCounters(0, kCounter, 0);
    meter.PlaceRing(sim::ContiguousRing(kBase, sim::kHourRecords, 4), kCounter,
                    [](uint32_t k) { return k; });
    if (faulty) meter.AddFault(sim::Fault::CorruptSumEvery(kFaultEvery));
    net_.SetBaud(kBaud);
    line_ = net_.OpenPty();
    OnDevice([&] {
      port_ = std::make_unique<TNewDevCom>();
      port_->SetCommNet(line_->Path());
      port_->SetBaudRate(br9600);
      port_->SetOpen(true);
      reader_ = std::make_unique<TNewNetGk_6x6>();
      reader_->SetDeviceComm(port_.get());
      reader_->SetTimePackage(1);
      reader_->SetTimeOut(1000);
      reader_->SendNullByte = false;
      reader_->Arhives.Word[1] = kCounter;
      reader_->OnArhivesHourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&Port::Done>(this);
    });
  }
  ~Port() {
    OnDevice([&] {
      reader_.reset();
      port_->SetOpen(false);
      port_.reset();
    });
  }

  // Device thread: starts the read of the whole ring.
  void Start() {
    started_ = Clock::now();
    values_.clear();
    ended_.reset();
    reader_->GetArrayHourLong(kBase, 0, 0);
  }
  // Waits for the read; its time in seconds.
  double Wait() {
    std::unique_lock lock(mutex_);
    ended_cv_.wait(lock, [&] { return ended_.has_value(); });
    return std::chrono::duration<double>(*ended_ - started_).count();
  }
  // Every record once, oldest first, with its value.
  bool Whole() {
    std::lock_guard lock(mutex_);
    if (values_.size() != sim::kHourRecords) return false;
    for (uint32_t i = 0; i < values_.size(); ++i)
      if (values_[i] != static_cast<int32_t>(kCounter - sim::kHourRecords + 1 + i)) return false;
    return true;
  }

 private:
  void Done(int32_t count, const int32_t* values) {
    std::lock_guard lock(mutex_);
    values_.assign(values, values + std::max(count, 0));
    ended_ = Clock::now();
    ended_cv_.notify_all();
  }

  sim::Network net_;
  std::unique_ptr<sim::Line> line_;
  std::unique_ptr<TNewDevCom> port_;
  std::unique_ptr<TNewNetGk_6x6> reader_;
  std::mutex mutex_;
  std::condition_variable ended_cv_;
  Clock::time_point started_;
  std::optional<Clock::time_point> ended_;
  std::vector<int32_t> values_;
};

void FourPortsAtOnce(benchmark::State& state) {
  state.SetLabel("slowest of 3 clean reads beside a faulted one / 1 read alone; goal <= 1.05");
  double alone = 0, clean = 0, faulted = 0;
  for (auto _ : state) {
    {
      Port single(false);
      OnDevice([&] { single.Start(); });
      alone = single.Wait();
      if (!single.Whole()) state.SkipWithError("the read alone lost records");
    }
    std::array<std::unique_ptr<Port>, 4> ports;
    for (size_t i = 0; i < ports.size(); ++i) ports[i] = std::make_unique<Port>(i == 3);
    OnDevice([&] {
      for (auto& port : ports) port->Start();
    });
    clean = 0;
    for (size_t i = 0; i < 3; ++i) clean = std::max(clean, ports[i]->Wait());
    faulted = ports[3]->Wait();
    for (auto& port : ports)
      if (!port->Whole()) state.SkipWithError("a read at once lost records");
    state.SetIterationTime(clean);
  }
  state.counters["alone_s"] = alone;
  state.counters["clean_s"] = clean;
  state.counters["faulted_s"] = faulted;
  state.counters["clean_ratio"] = clean / alone;
  state.counters["within_goal"] = clean / alone <= kGoal ? 1 : 0;
}

BENCHMARK(FourPortsAtOnce)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::DeviceThread::Instance().Stop();
  return 0;
}
