// Whole archive rings read from a scripted meter over a pseudo-terminal whose far side paces
// the line at 9600 Bd or 115200 Bd (every request, echo and reply byte at 10 bits). Reports
// the read's time against the line's own limit for the same bytes: "line_share" is
// limit / time (1.0 = the line never waits for the reader).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>

#include "devcom/NewNetGk_6x6_2618.h"
#include "platform/DeviceThread.h"
#include "tests/meter/MeterImage.h"
#include "tests/protocol/PtyPeer.h"

namespace {

using testpeer::Bytes;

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
  void Take(int32_t n, const int32_t*) {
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

// Counts the line bytes of every exchange (request, echo, reply).
struct LineBytes {
  std::mutex mutex;
  uint64_t bytes = 0;
};

enum class Ring { Hour1080, Hour2618 };

void ReadRing(benchmark::State& state, Ring ring) {
  const uint32_t baud = static_cast<uint32_t>(state.range(0));
  const uint32_t records = ring == Ring::Hour1080 ? 1080 : 2160;
  const uint32_t stride = 264;
  const uint32_t base = 0x100000;
  testpeer::PtyPeer peer;
  testpeer::MeterImage image;
  LineBytes line;
  image.SetArchiveStride(stride);
  for (uint32_t k = 0; k < records; ++k)
    image.SetFlash32(base + k * (ring == Ring::Hour1080 ? 4 : stride), k);
  peer.SetEcho(true);
  peer.SetPace(baud);
  peer.SetResponder([&](const Bytes& frame) {
    Bytes reply = image.Respond(frame);
    std::lock_guard lock(line.mutex);
    line.bytes += 2 * frame.size() + reply.size();
    return reply;
  });
  std::unique_ptr<TNewDevCom> port;
  std::unique_ptr<TNewNetGk_6x6_2618> reader;
  Done done;
  OnDevice([&] {
    port = std::make_unique<TNewDevCom>();
    port->SetCommNet(peer.SlavePath());
    port->SetBaudRate(br115200);
    port->SetOpen(true);
    reader = std::make_unique<TNewNetGk_6x6_2618>();
    reader->SetDeviceComm(port.get());
    reader->SetReceiving_back(true);
    reader->SetTimePackage(1);
    reader->SetTimeOut(3000);
    reader->SendNullByte = false;
    reader->Arhives.Word[1] = 5 * records;
    reader->OnArhivesHourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&Done::Take>(&done);
    reader->OnArhivesV2HourLong = TNewNetGk_6x6::TLongArrayEvent::Of<&Done::Take>(&done);
  });
  double seconds = 0, limit = 0;
  for (auto _ : state) {
    {
      std::lock_guard lock(done.mutex);
      done.count = -1;
    }
    {
      std::lock_guard lock(line.mutex);
      line.bytes = 0;
    }
    auto start = std::chrono::steady_clock::now();
    OnDevice([&] {
      if (ring == Ring::Hour1080)
        reader->GetArrayHourLong(base, 3 * records, 0);
      else
        reader->GetArrayHourLongV22618(base, 3 * records, stride, 0);
    });
    int32_t n = done.Wait();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    if (n != static_cast<int32_t>(records)) state.SkipWithError("short ring");
    seconds += elapsed;
    std::lock_guard lock(line.mutex);
    limit += static_cast<double>(line.bytes) * 10.0 / baud;
  }
  state.counters["values"] = records;
  state.counters["line_limit_s"] = limit / state.iterations();
  state.counters["line_share"] = limit / seconds;
  OnDevice([&] {
    reader.reset();
    port->SetOpen(false);
    port.reset();
  });
}

void HourRing1080(benchmark::State& state) { ReadRing(state, Ring::Hour1080); }
void HourRing2160(benchmark::State& state) { ReadRing(state, Ring::Hour2618); }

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
