// One update of a module with full rings by its built reader plug-in, loaded by name, from
// the simulated meter on a pseudo-terminal paced at 9600 Bd with an echoing line, then a second
// update of the unchanged meter; one benchmark per row of kModules (a 1005 with the 10xx rings,
// 1080 hours and 550 days; a 1405 with as many whole V2 records).
//
// Baseline, measured in the same run: "line_limit_s", the time the line itself needs for every
// byte exchanged (requests, echoes, replies, the wake-up byte) at 10 bits a byte.
// "line_share" = line limit / measured time of the first update (1.0: the line never waits;
// goal 0.85 or more). "payload_share" = reply payload bytes / all bytes exchanged.
// "second_bytes_share" = bytes of the second update / bytes of the first (goal below 0.02).
// The run checks that the first update stored every hour and day record of the rings and the
// second none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>

#include "bench/support/OnDevice.h"
#include "app/register/DataModule.h"
#include "app/register/PluginExports.h"
#include "components/VqCustomTable.h"
#include "devcom/port/NewDevCom.h"
#include "platform/DeviceThread.h"
#include "bench/support/BenchSupport.h"
#include "platform/Library.h"
#include "tests/sim/Sim.h"

namespace {

using benchsupport::OnDevice;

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

// Reply payload of the requests the meter accepted: reads of flash (0x30, 0x31), RAM (0x10),
// archive elements (0x90) and the identity.
uint64_t PayloadBytes(const std::vector<sim::Request>& requests) {
  uint64_t bytes = 0;
  for (const sim::Request& r : requests) {
    if (r.code == 0x31 && r.parameters.size() == 5) bytes += r.parameters[4];
    if (r.code == 0x90 && r.parameters.size() == 6) bytes += r.parameters[4];
    if ((r.code == 0x10 || r.code == 0x30) && r.parameters.size() == 3) bytes += r.parameters[2];
    if (r.code == 0x0F) bytes += 14;
  }
  return bytes;
}

// A module type the benchmark updates: the meter it sits in, how its rings are filled and the
// tables (in the device folder, else the module folder) that must hold `rows` records after the
// first update.
struct TableRows {
  bool deviceTable;
  const char* table;
  int32_t rows;
};
struct BenchModule {
  const char* reader;  // "1005": gkdata1005.so
  uint16_t type;
  uint16_t version;
  void (*fill)(sim::Meter& meter);
  std::vector<TableRows> first;
};

void Fill1005(sim::Meter& meter) {
  sim::Module10xx spec;
  sim::PlaceModule10xx(meter, spec);
  sim::PlaceArchives10xx(meter, spec, sim::kHourRecords, sim::kDayRecords);
}

void Fill1405(sim::Meter& meter) {
  sim::PlaceModule14xx(meter, sim::Module14xx{});
  sim::PlaceArchives14xx(meter, sim::kHourRecords, sim::kDayRecords);
}

void Fill1805(sim::Meter& meter) {
  sim::PlaceModule18xx(meter, sim::Module18xx{});
  sim::PlaceArchives18xx(meter, sim::kHourRecords2618, sim::kDayRecords2618);
}

// The date and volume tables of a V2 module after the first update.
std::vector<TableRows> V2Rows(int32_t hours, int32_t days) {
  return {{true, "V2DateHour", hours}, {false, "V2UAHour", hours},
          {true, "V2DateDay", days}, {false, "V2StopDay", days}};
}

constexpr int32_t kHours = sim::kHourRecords, kDays = sim::kDayRecords;
const BenchModule kModules[] = {
    {"1005", 0x1005, 200, Fill1005,
     {{true, "DateHour", kHours}, {false, "UBHour", kHours}, {true, "DateDay", kDays}, {false, "StopDay", kDays}}},
    // A full 14xx ring read into empty tables leaves its oldest slot, which the meter writes next.
    {"1405", 0x1405, 240, Fill1405, V2Rows(kHours - 1, kDays - 1)},
    {"1805", 0x1805, 480, Fill1805, V2Rows(sim::kHourRecords2618, sim::kDayRecords2618)},
};

void UpdateModule(benchmark::State& state, const BenchModule& row) {
  constexpr uint32_t kBaud = 9600;
  sim::Network net;
  sim::Meter& meter = net.AddMeter(7, row.type, 9, row.version);
  row.fill(meter);
  net.SetEcho(sim::Echo::Frames);
  net.SetBaud(kBaud);
  auto line = net.OpenPty();

  const benchsupport::ScratchFolder scratch;
  const std::string deviceFolder = scratch.path() + "/9&7", moduleFolder = deviceFolder + "/#0";
  std::filesystem::create_directories(moduleFolder);
  TR88V_DataModule module(deviceFolder, moduleFolder, NETR_LIB_DIR, nullptr, 0);
  module.ModuleNumber = 0;
  module.TSA = 0, module.TSB = 1, module.FSA = 0, module.FSB = 1;
  module.NetAddress = 7;
  module.IDDevice = meter.GetIdentity().id;
  module.SerialDevice = 9;
  module.Version = static_cast<int16_t>(row.version);
  module.TypeDevice = static_cast<int16_t>(row.type);
  module.ReadDataTimeOut = 2000;

  auto entry = reinterpret_cast<TReaderUpDadaBaza>(platform::FindExport(
      platform::LoadLibrary(std::string(NETR_LIB_DIR) + "/gkdata" + row.reader + ".so"), kUpDadaBazaExport));
  if (!entry) {
    state.SkipWithError("reader not loaded");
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
    // The first table whose row count is not the ring's, or "".
    const auto misstored = [&] {
      for (const TableRows& t : row.first) {
        const int32_t rows = Rows(t.deviceTable ? deviceFolder : moduleFolder, t.table);
        if (rows != t.rows) return std::string(t.table) + " has " + std::to_string(rows) + " rows";
      }
      return std::string();
    };
    if (const std::string wrong = misstored(); !wrong.empty())
      state.SkipWithError(("the first update did not store the whole rings: " + wrong).c_str());
    const auto [seconds2, bytes2] = update(2);
    if (const std::string wrong = misstored(); !wrong.empty())
      state.SkipWithError(("the second update stored rows: " + wrong).c_str());
    const double limit = static_cast<double>(bytes) * 10.0 / kBaud;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["line_limit_s"] = limit;
    state.counters["line_share"] = limit / seconds;
    state.counters["payload_share"] = static_cast<double>(payload) / static_cast<double>(bytes);
    state.counters["second_s"] = seconds2;
    state.counters["second_bytes_share"] = static_cast<double>(bytes2) / static_cast<double>(bytes);
    std::printf("Update%s: line_limit_s / measured = %.1f s / %.1f s = %.3f (goal at least 0.85: %s)\n",
                row.reader, limit, seconds, limit / seconds, limit / seconds >= 0.85 ? "met" : "MISSED");
  }

  OnDevice([&] {
    port->SetOpen(false);
    port.reset();
  });
}


}  // namespace

int main(int argc, char** argv) {
  for (const BenchModule& row : kModules)
    benchmark::RegisterBenchmark((std::string("Update") + row.reader).c_str(), UpdateModule, row)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::DeviceThread::Instance().Stop();
  return 0;
}
