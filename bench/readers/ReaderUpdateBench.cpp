// One update of a 1005 module with full rings (1080 hours, 550 days) by the built gkdata1005
// reader, loaded by name, from the simulated meter on a pseudo-terminal paced at 9600 Bd with
// an echoing line, then a second update of the unchanged meter.
//
// Baseline, measured in the same run: "line_limit_s", the time the line itself needs for every
// byte exchanged (requests, echoes, replies, the wake-up byte) at 10 bits a byte.
// "line_share" = line limit / measured time of the first update (1.0: the line never waits;
// goal 0.85 or more). "payload_share" = reply payload bytes / all bytes exchanged.
// "second_bytes_share" = bytes of the second update / bytes of the first (goal below 0.02).
// The run checks that the first update stored 1080 hour and 550 day rows and the second none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>

#include "app/register/DataModule.h"
#include "app/register/PluginExports.h"
#include "components/VqCustomTable.h"
#include "devcom/port/NewDevCom.h"
#include "platform/DeviceThread.h"
#include "platform/Library.h"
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

struct Reports {
  std::mutex mutex;
  std::condition_variable cv;
  int count = 0;
  static void Take(void* self, int32_t) {
    auto* r = static_cast<Reports*>(self);
    std::lock_guard lock(r->mutex);
    ++r->count;
    r->cv.notify_all();
  }
  void WaitFor(int n) {
    std::unique_lock lock(mutex);
    cv.wait(lock, [&] { return count >= n; });
  }
};

int32_t Rows(const std::string& folder, const std::string& name) {
  TVqCustomTable table;
  table.SetReadOnly(true);
  table.SetPath(folder);
  table.SetTableName(name);
  table.SetActive(true);
  const int32_t rows = table.GetRecordsCount();
  table.SetActive(false);
  return rows;
}

// Reply payload of the requests the meter accepted: reads of flash (0x31), RAM (0x10) and the
// identity.
uint64_t PayloadBytes(const std::vector<sim::Request>& requests) {
  uint64_t bytes = 0;
  for (const sim::Request& r : requests) {
    if (r.code == 0x31 && r.parameters.size() == 5) bytes += r.parameters[4];
    if (r.code == 0x10 && r.parameters.size() == 3) bytes += r.parameters[2];
    if (r.code == 0x0F) bytes += 14;
  }
  return bytes;
}

void Update1005(benchmark::State& state) {
  constexpr uint32_t kBaud = 9600;
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, 0x1005, 9, 200);
  sim::Module10xx spec;
  sim::PlaceModule10xx(meter, spec);
  sim::PlaceArchives10xx(meter, spec, sim::kHourRecords, sim::kDayRecords);
  net.SetEcho(sim::Echo::Frames);
  net.SetBaud(kBaud);
  auto line = net.OpenPty();

  const std::string base = std::filesystem::temp_directory_path() / "netr-reader-bench";
  std::filesystem::remove_all(base);
  const std::string deviceFolder = base + "/9&7", moduleFolder = deviceFolder + "/#0";
  std::filesystem::create_directories(moduleFolder);
  TR88V_DataModule module(deviceFolder, moduleFolder, NETR_LIB_DIR, nullptr, 0);
  module.ModuleNumber = 0;
  module.TSA = 0, module.TSB = 1, module.FSA = 0, module.FSB = 1;
  module.NetAddress = 7;
  module.IDDevice = meter.GetIdentity().id;
  module.SerialDevice = 9;
  module.Version = 200;
  module.ReadDataTimeOut = 2000;

  auto entry = reinterpret_cast<TReaderUpDadaBaza>(platform::FindExport(
      platform::LoadLibrary(std::string(NETR_LIB_DIR) + "/gkdata1005.so"), kUpDadaBazaExport));
  if (!entry) {
    state.SkipWithError("gkdata1005.so not loaded");
    return;
  }
  std::unique_ptr<TNewDevCom> port;
  OnDevice([&] {
    port = std::make_unique<TNewDevCom>();
    port->SetCommNet(line->Path());
    port->SetBaudRate(br9600);
    port->SetOpen(true);
  });
  module.Port = port.get();

  Reports reports;
  const TNotification notify(&Reports::Take, &reports);
  const auto update = [&](int n) {
    const size_t before = line->Received().size() + line->Sent().size();
    meter.ClearReceived();
    const auto start = std::chrono::steady_clock::now();
    OnDevice([&] { entry(&module, notify, notify); });
    reports.WaitFor(n);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const size_t bytes = line->Received().size() + line->Sent().size() - before;
    return std::make_pair(seconds, bytes);
  };

  for (auto _ : state) {
    const auto [seconds, bytes] = update(1);
    const uint64_t payload = PayloadBytes(meter.Received());
    state.SetIterationTime(seconds);
    if (Rows(deviceFolder, "DateHour") != 1080 || Rows(moduleFolder, "UBHour") != 1080 ||
        Rows(deviceFolder, "DateDay") != 550 || Rows(moduleFolder, "StopDay") != 550)
      state.SkipWithError("the first update did not store the whole rings");
    const auto [seconds2, bytes2] = update(2);
    if (Rows(deviceFolder, "DateHour") != 1080 || Rows(moduleFolder, "StopDay") != 550)
      state.SkipWithError("the second update stored rows");
    const double limit = static_cast<double>(bytes) * 10.0 / kBaud;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["line_limit_s"] = limit;
    state.counters["line_share"] = limit / seconds;
    state.counters["payload_share"] = static_cast<double>(payload) / static_cast<double>(bytes);
    state.counters["second_s"] = seconds2;
    state.counters["second_bytes_share"] = static_cast<double>(bytes2) / static_cast<double>(bytes);
  }

  OnDevice([&] {
    port->SetOpen(false);
    port.reset();
  });
  std::filesystem::remove_all(base);
}

BENCHMARK(Update1005)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::DeviceThread::Instance().Stop();
  return 0;
}
