// Whole hour rings read from the simulated meter over a pseudo-terminal paced at 9600 Bd or
// 115200 Bd, with and without the line echoing every frame, TimePackage 1 as the reader forms
// set it. Every read is checked: it must deliver the ring's records oldest first, each holding
// its running number.
//
// The baseline, LineCapacity, measures the paced line itself in the same run: bytes echoed
// one by one, per second. The figure of each ring read is its payload share: payload bytes per
// second (the ring's values, no framing) divided by that capacity. framing_ceiling is the share
// 160-byte chunks could reach on a line that never waits (payload / every request, echo and
// reply byte); of_ceiling = payload_share / framing_ceiling is what the reader's own pauses
// leave of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "bench/support/OnDevice.h"
#include "devcom/readers/NewNetGk_6x6_2618.h"
#include "devcom/readers/RingRead.h"
#include "platform/DeviceThread.h"
#include "tests/sim/Sim.h"

namespace {

using Clock = std::chrono::steady_clock;

using benchsupport::OnDevice;

// The line's bytes per second at `baud`: a block sent to a byte-echoing line with no device on
// it, timed from its first byte back to its last (so the reply latency is not counted).
// Measured once per baud rate and kept.
double LineBytesPerSecond(uint32_t baud) {
  static std::map<uint32_t, double> measured;
  if (auto it = measured.find(baud); it != measured.end()) return it->second;
  sim::Network net;
  net.SetEcho(sim::Echo::Bytes);
  net.SetBaud(baud);
  auto line = net.OpenPty();
  sim::Port port = line->TakeClient();
  // Half a second of bytes at either rate; 0x55 starts no frame.
  const size_t count = baud / 20;
  port.Write(sim::Bytes(count, 0x55));
  const sim::Bytes first = port.Read(1, std::chrono::seconds(5));
  const auto start = Clock::now();
  const sim::Bytes rest = port.Read(count - 1, std::chrono::seconds(10));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double rate = first.size() + rest.size() == count ? (count - 1) / seconds : 0.0;
  measured[baud] = rate;
  return rate;
}

void LineCapacity(benchmark::State& state) {
  const uint32_t baud = static_cast<uint32_t>(state.range(0));
  double rate = 0;
  for (auto _ : state) {
    rate = LineBytesPerSecond(baud);
    state.SetIterationTime(rate > 0 ? (baud / 20) / rate : 0);
  }
  if (rate == 0) state.SkipWithError("the echoed block did not come back whole");
  state.counters["line_Bps"] = rate;
  state.counters["of_nominal"] = rate / (baud / 10.0);
}

struct Done {
  std::mutex mutex;
  std::condition_variable cv;
  int32_t count = -1;
  std::vector<int32_t> values;
  void Take(int32_t n, const int32_t* array) {
    std::lock_guard lock(mutex);
    count = n;
    values.assign(array, array + (n > 0 ? n : 0));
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
  uint32_t counter;  // records written
  uint32_t from;     // records the reader has
};

// Line bytes of the whole read: request (+ echo) + reply (payload + 5) per chunk.
uint64_t LineBytes(const Case& c, bool echo) {
  uint64_t bytes = 0;
  for (const RingChunk& chunk :
       ChunkPlan(c.spec, c.layout.base, PlanRing(c.spec, c.counter, c.from, 0)))
    bytes += (echo ? 2u : 1u) * c.requestBytes + chunk.request.length + 5u;
  return bytes;
}

// The values a whole read delivers: running numbers from the oldest record still in the ring
// (or the first one the reader lacks) up to the counter.
bool ValuesRight(const Case& c, const std::vector<int32_t>& values) {
  const uint32_t records = c.layout.records;
  const uint32_t oldest = c.counter - c.from >= records ? c.counter - records + 1 : c.from + 1;
  if (values.size() != c.counter - oldest + 1) return false;
  for (size_t i = 0; i < values.size(); ++i)
    if (static_cast<uint32_t>(values[i]) != oldest + i) return false;
  return true;
}

void ReadRing(benchmark::State& state, const Case& c) {
  const uint32_t baud = static_cast<uint32_t>(state.range(0));
  const bool echo = state.range(1) != 0;
  const double lineRate = LineBytesPerSecond(baud);
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, c.v2618 ? 0x1801 : 0x1405, 1, 240);
  meter.SetArchiveCounters(0, c.counter, 0);
  meter.PlaceRing(c.layout, c.counter, [](uint32_t k) { return k; });
  net.SetEcho(echo ? sim::Echo::Frames : sim::Echo::None);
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
    reader->SetReceiving_back(echo);
    reader->SetTimePackage(1);
    reader->SetTimeOut(3000);
    reader->SendNullByte = false;
    reader->Arhives.Word[1] = c.counter;
    reader->OnArhivesHourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&Done::Take>(&done);
    reader->OnArhivesV2HourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&Done::Take>(&done);
  });
  double seconds = 0;
  for (auto _ : state) {
    {
      std::lock_guard lock(done.mutex);
      done.count = -1;
    }
    auto start = Clock::now();
    OnDevice([&] {
      if (c.v2618)
        reader->GetArrayHourLongV22618(c.layout.base, c.from, static_cast<int32_t>(c.layout.stride), 0);
      else
        reader->GetArrayHourLong(c.layout.base, c.from, 0);
    });
    done.Wait();
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    std::lock_guard lock(done.mutex);
    if (!ValuesRight(c, done.values)) state.SkipWithError("the ring read delivered wrong values");
  }
  const double payload =
      static_cast<double>(PlanRing(c.spec, c.counter, c.from, 0).Total()) * c.spec.elementSize;
  const double payloadRate = payload * state.iterations() / seconds;
  const double ceiling = payload / static_cast<double>(LineBytes(c, echo));
  state.counters["payload_Bps"] = payloadRate;
  state.counters["payload_share"] = lineRate > 0 ? payloadRate / lineRate : 0;
  state.counters["framing_ceiling"] = ceiling;
  state.counters["of_ceiling"] = lineRate > 0 ? payloadRate / lineRate / ceiling : 0;
  OnDevice([&] {
    reader.reset();
    port->SetOpen(false);
    port.reset();
  });
}

constexpr uint32_t kR1080 = 1080, kR2160 = 2160;
// 1080 four-byte values (command 0x31), from the ring's first slot.
const Case kHour1080{sim::ContiguousRing(0x7BC0, kR1080, 4),
                     RingSpec{kR1080, 4, 0, RingLayout::Contiguous, RingStart::Oldest}, 11, false,
                     5 * kR1080, 3 * kR1080};
// The same ring from slot 400 on, wrapping to slot 0 for the rest.
const Case kHour1080Wrap{kHour1080.layout, kHour1080.spec, 11, false, 5 * kR1080 + 400,
                         4 * kR1080 + 400};
// The 18xx ring of 2160 (command 0x90, stride 256).
const Case kHour2160{sim::HourRing2618(sim::V2FieldStop(0), 4),
                     RingSpec{kR2160, 4, 256, RingLayout::Strided, RingStart::Oldest}, 12, true,
                     5 * kR2160, 3 * kR2160};

void HourRing1080(benchmark::State& state) { ReadRing(state, kHour1080); }
void HourRing1080Wrapping(benchmark::State& state) { ReadRing(state, kHour1080Wrap); }
void HourRing2160(benchmark::State& state) { ReadRing(state, kHour2160); }

// Args: baud, echo (1: the line returns every frame).
void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"baud", "echo"});
  for (int64_t baud : {9600, 115200})
    for (int64_t echo : {0, 1}) b->Args({baud, echo});
  b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(LineCapacity)->ArgName("baud")->Arg(9600)->Arg(115200)->Iterations(1)->UseManualTime();
BENCHMARK(HourRing1080)->Apply(Cases);
BENCHMARK(HourRing1080Wrapping)->Apply(Cases);
BENCHMARK(HourRing2160)->Apply(Cases);

}  // namespace

int main(int argc, char** argv) {
  std::printf(
      "Ring reads from the simulated meter on a paced pseudo-terminal.\n"
      "Baseline LineCapacity: the line's own bytes per second, measured now (line_Bps).\n"
      "Figure payload_share: ring values read per second / line_Bps (1.0: every byte on the\n"
      "line a value). framing_ceiling: the most 160-byte chunks allow; of_ceiling: the share\n"
      "of that ceiling reached. Every read is checked for its values.\n\n");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::DeviceThread::Instance().Stop();
  return 0;
}
