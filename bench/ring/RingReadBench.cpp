// Whole hour rings read from the simulated meter over a pseudo-terminal whose line is paced at
// 9600 Bd or 115200 Bd, with the line echoing every frame, TimePackage 1 as the reader forms
// set it. "line_limit_s" is the time the line itself needs for every request, echo and reply
// byte at 10 bits a byte; "line_share" = limit / measured time (1.0: the line never waits).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "devcom/readers/NewNetGk_6x6_2618.h"
#include "devcom/readers/RingRead.h"
#include "platform/DeviceThread.h"
#include "tests/sim/Sim.h"

namespace {

void OnDevice(const std::function<void()>& work) {
  std::promise<void> done;
  platform::PostToDevice([&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

struct Done {
  std::mutex mutex;
  std::condition_variable cv;
  int32_t count = -1;
  template <typename E>
  void Take(int32_t n, const E*) {
    std::lock_guard lock(mutex);
    count = n;
    cv.notify_all();
  }
  int32_t Wait() {
    std::unique_lock lock(mutex);
    cv.wait(lock, [&] { return count >= 0; });
    return count;
  }
};

struct Case {
  sim::RingLayout layout;
  RingSpec spec;
  uint8_t requestBytes;  // frame length of one chunk request
  bool v2618;
};

// Line bytes of the whole read: request + echo + reply (payload + 5) per chunk.
double LineSeconds(const Case& c, uint32_t counter, uint32_t from, uint32_t baud) {
  uint64_t bytes = 0;
  for (const RingChunk& chunk :
       ChunkPlan(c.spec, c.layout.base, PlanRing(c.spec, counter, from, 0)))
    bytes += 2u * c.requestBytes + chunk.request.length + 5u;
  return static_cast<double>(bytes) * 10.0 / baud;
}

void ReadRing(benchmark::State& state, const Case& c) {
  const uint32_t baud = static_cast<uint32_t>(state.range(0));
  const uint32_t counter = 5 * c.layout.records, from = 3 * c.layout.records;
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, c.v2618 ? 0x1801 : 0x1405, 1, 240);
  meter.SetArchiveCounters(0, counter, 0);
  meter.PlaceRing(c.layout, counter, [](uint32_t k) { return k; });
  net.SetEcho(sim::Echo::Frames);
  net.SetBaud(baud);
  auto line = net.OpenPty();
  std::unique_ptr<TNewDevCom> port;
  std::unique_ptr<TNewNetGk_6x6_2618> reader;
  Done done;
  OnDevice([&] {
    port = std::make_unique<TNewDevCom>();
    port->SetCommNet(line->Path());
    port->SetBaudRate(baud == 9600 ? br9600 : br115200);
    port->SetOpen(true);
    reader = std::make_unique<TNewNetGk_6x6_2618>();
    reader->SetDeviceComm(port.get());
    reader->SetReceiving_back(true);
    reader->SetTimePackage(1);
    reader->SetTimeOut(3000);
    reader->SendNullByte = false;
    reader->Arhives.Word[1] = counter;
    reader->OnArhivesHourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&Done::Take<int32_t>>(&done);
    reader->OnArhivesV2HourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&Done::Take<int32_t>>(&done);
  });
  double seconds = 0;
  for (auto _ : state) {
    {
      std::lock_guard lock(done.mutex);
      done.count = -1;
    }
    auto start = std::chrono::steady_clock::now();
    OnDevice([&] {
      if (c.v2618)
        reader->GetArrayHourLongV22618(c.layout.base, from, static_cast<int32_t>(c.layout.stride), 0);
      else
        reader->GetArrayHourLong(c.layout.base, from, 0);
    });
    int32_t n = done.Wait();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    if (n != static_cast<int32_t>(c.layout.records)) state.SkipWithError("short ring");
  }
  const double limit = LineSeconds(c, counter, from, baud);
  state.counters["values"] = c.layout.records;
  state.counters["line_limit_s"] = limit;
  state.counters["line_share"] = limit * state.iterations() / seconds;
  OnDevice([&] {
    reader.reset();
    port->SetOpen(false);
    port.reset();
  });
}

// 1080 four-byte values (command 0x31), and the 18xx ring of 2160 (command 0x90, stride 256).
const Case kHour1080{sim::ContiguousRing(0x7BC0, 1080, 4),
                     RingSpec{1080, 4, 0, RingLayout::Contiguous, RingStart::Oldest}, 11, false};
const Case kHour2160{sim::HourRing2618(sim::V2FieldStop(0), 4),
                     RingSpec{2160, 4, 256, RingLayout::Strided, RingStart::Oldest}, 12, true};

void HourRing1080(benchmark::State& state) { ReadRing(state, kHour1080); }
void HourRing2160(benchmark::State& state) { ReadRing(state, kHour2160); }

BENCHMARK(HourRing1080)->Arg(9600)->Arg(115200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(HourRing2160)->Arg(9600)->Arg(115200)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::DeviceThread::Instance().Stop();
  return 0;
}
