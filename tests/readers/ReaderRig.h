#pragma once
// A data reader plug-in, loaded by name from the build's library folder as a family plug-in
// loads it, reading one module of a simulated meter over a real port on a pseudo-terminal.
// The module record is built over a device folder and a module folder in a temporary folder.
// The test's thread is the window thread; the export is called on the device thread.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/register/DataModule.h"
#include "app/register/PluginExports.h"
#include "devcom/VqLabel.h"
#include "devcom/port/NewDevCom.h"
#include "tests/family/FamilyPlugin.h"
#include "tests/fixtures/TableFolder.h"
#include "tests/sim/Sim.h"
#include "tests/support/TestSupport.h"

namespace readertest {

using namespace std::chrono_literals;

// The `_UpDadaBaza` of the reader of `moduleType` ("1005").
inline TReaderUpDadaBaza ReaderExport(const std::string& moduleType) {
  return reinterpret_cast<TReaderUpDadaBaza>(
      familytest::FamilyExport("gkdata" + moduleType, kUpDadaBazaExport));
}

// The device type 0x10xx of a reader's module type ("1005" -> 0x1005).
inline uint16_t TypeOf(const std::string& moduleType) {
  return static_cast<uint16_t>(std::stoul(moduleType, nullptr, 16));
}

// The captions a status relay was given; any thread.
class Captions {
 public:
  void Take(int32_t, const char* text) {
    std::lock_guard lock(mutex_);
    texts_.emplace_back(text);
  }
  std::vector<std::string> All() const {
    std::lock_guard lock(mutex_);
    return texts_;
  }
  bool Has(const std::string& text) const {
    std::lock_guard lock(mutex_);
    for (const std::string& t : texts_)
      if (t == text) return true;
    return false;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> texts_;
};

// A device folder "7&9" with module folders "#0".."#n" in a temporary folder.
class ModuleFolders {
 public:
  std::string Device() const { return base.File("7&9"); }
  std::string Module(int n) const { return Device() + "/#" + std::to_string(n); }
  // A module record over module folder `n` (created), reading the device at `address`.
  std::unique_ptr<TR88V_DataModule> MakeModule(int n, TVqLabel* label) {
    std::filesystem::create_directories(Module(n));
    auto m = std::make_unique<TR88V_DataModule>(Device(), Module(n), familytest::LibraryFolder(),
                                                label, 0);
    m->ModuleNumber = n;
    m->TSA = 0, m->TSB = 1, m->TSC = 2, m->TSD = 3, m->TSE = 4, m->TSF = 5;
    m->FSA = 0, m->FSB = 1, m->FSC = 2;
    m->PSA = 0, m->PSB = 1;
    return m;
  }
  testsupport::TempDir base;
};

// The simulated network on a pseudo-terminal with an echoing line, an open port on it and
// the reports of the readings.
class ReaderRig {
 public:
  ReaderRig() {
    net.SetEcho(sim::Echo::Frames);
    label.OnText = TVqLabel::TTextEvent::Of<&Captions::Take>(&captions);
  }
  ~ReaderRig() {
    // Readers still waiting on this port let go of it before it goes.
    for (const auto& [reader, module] : started_) {
      module->Port = nullptr;
      Call(reader, module, {}, {});
    }
    testsupport::RunOnDevice([&] {
      if (port) port->SetOpen(false);
      port.reset();
    });
  }
  ReaderRig(const ReaderRig&) = delete;
  ReaderRig& operator=(const ReaderRig&) = delete;

  // A meter of `type` at net address 7 with serial 9.
  sim::Meter& AddMeter(uint16_t type, uint16_t version) { return net.AddMeter(7, type, 9, version); }
  // A 10xx meter of `type` carrying the current records of `spec`, the line open, and the
  // record of module spec.module describing it.
  TR88V_DataModule& Module10xx(uint16_t type, uint16_t version, const sim::Module10xx& spec) {
    meter = &AddMeter(type, version);
    sim::PlaceModule10xx(*meter, spec);
    Open();
    return NewModule(spec.module, *meter);
  }

  // A 14xx meter of `type` carrying the current records of `spec`, the line open, and the
  // record of module spec.module describing it.
  TR88V_DataModule& Module14xx(uint16_t type, uint16_t version, const sim::Module14xx& spec) {
    meter = &AddMeter(type, version);
    sim::PlaceModule14xx(*meter, spec);
    Open();
    return NewModule(spec.module, *meter);
  }

  // An 18xx meter of `type` carrying the current records of `spec`, the line open, and the
  // record of module spec.module describing it.
  TR88V_DataModule& Module18xx(uint16_t type, uint16_t version, const sim::Module18xx& spec) {
    meter = &AddMeter(type, version);
    sim::PlaceModule18xx(*meter, spec);
    Open();
    return NewModule(spec.module, *meter);
  }

  // A logging adapter on a line of its own kind: no echo, any master.
  sim::Adapter& AddAdapter() {
    net.SetEcho(sim::Echo::None);
    net.SetMasterAddress(0);
    return net.AddAdapter();
  }
  // The record of module `n` of `meter`, read from its copy `image` in the adapter.
  TR88V_DataModule& AdapterModule(int n, const sim::Meter& meter, const sim::AdapterImage& image) {
    TR88V_DataModule& module = NewModule(n, meter);
    module.NetAddress = sim::kAdapterAddress;
    module.Loger = true;
    module.pFlash = static_cast<int32_t>(image.PFlash());
    return module;
  }

  // The record of module `n` of the device folder, kept by the rig, describing `meter`.
  TR88V_DataModule& NewModule(int n, const sim::Meter& meter) {
    TR88V_DataModule& module = *Own(folders.MakeModule(n, &label));
    Describe(module, meter);
    return module;
  }
  // Keeps a module record for the rig's life.
  TR88V_DataModule* Own(std::unique_ptr<TR88V_DataModule> module) {
    modules_.push_back(std::move(module));
    return modules_.back().get();
  }
  void Describe(TR88V_DataModule& module, const sim::Meter& meter) {
    const sim::Identity id = meter.GetIdentity();
    module.NetAddress = 7;
    module.IDDevice = id.id;
    module.SerialDevice = id.serial;
    module.Version = static_cast<int16_t>(id.version);
    module.TypeDevice = static_cast<int16_t>(id.type);
    module.ReadDataTimeOut = 300;
    module.Port = port.get();
    module.Language = 0;
  }

  void Open() {
    line = net.OpenPty();
    ASSERT_TRUE(line);
    testsupport::RunOnDevice([&] {
      port = std::make_unique<TNewDevCom>();
      port->SetCommNet(line->Path());
      port->SetBaudRate(br115200);
      port->SetOpen(true);
    });
  }

  // Starts reader `type` on `module` (on the device thread) without waiting.
  void Start(const std::string& type, TR88V_DataModule* module) {
    started_.push_back({type, module});
    Call(type, module, done.Notification(), error.Notification());
  }
  // Reads `module` with reader `type` and waits for its report; true when it reported.
  bool Read(const std::string& type, TR88V_DataModule* module,
            std::chrono::milliseconds timeout = 60s) {
    const size_t before = done.Codes().size() + error.Codes().size();
    Start(type, module);
    return testsupport::WaitUntil(
        [&] { return done.Codes().size() + error.Codes().size() > before; }, timeout);
  }

  void Call(const std::string& type, TR88V_DataModule* module, TNotification onDone,
            TNotification onError) {
    TReaderUpDadaBaza entry = ReaderExport(type);
    ASSERT_NE(entry, nullptr);
    testsupport::RunOnDevice([&] { entry(module, onDone, onError); });
  }

  sim::Network net;
  sim::Meter* meter = nullptr;  // set by Module10xx
  std::unique_ptr<sim::Line> line;
  std::unique_ptr<TNewDevCom> port;
  Captions captions;
  TVqLabel label;
  familytest::Reports done, error;
  ModuleFolders folders;

 private:
  std::vector<std::unique_ptr<TR88V_DataModule>> modules_;
  std::vector<std::pair<std::string, TR88V_DataModule*>> started_;
};

// NumberRecord (first four bytes of field 0) of every row of a table.
inline std::vector<uint32_t> Numbers(const std::string& folder, const std::string& table) {
  std::vector<uint32_t> out;
  for (const auto& row : fixtures::ReadRows(folder, table))
    out.push_back(sim::GetLE(reinterpret_cast<const uint8_t*>(row[0].data()), 4) & 0xFFFFFFFF);
  return out;
}

// Field `field` of every row as a little-endian number.
inline std::vector<uint64_t> Values(const std::string& folder, const std::string& table,
                                    int field = 1) {
  std::vector<uint64_t> out;
  for (const auto& row : fixtures::ReadRows(folder, table))
    out.push_back(sim::GetLE(reinterpret_cast<const uint8_t*>(row[field].data()),
                             std::min<size_t>(row[field].size(), 8)));
  return out;
}

// The rows of `table` after its first `stored` rows are numbered first..end (none when
// first > end) and hold value(k) each.
inline void ExpectNewRows(const std::string& folder, const std::string& table, size_t stored,
                          uint32_t first, uint32_t end,
                          const std::function<uint64_t(uint32_t)>& value) {
  auto numbers = Numbers(folder, table);
  auto values = Values(folder, table);
  ASSERT_GE(numbers.size(), stored);
  numbers.erase(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(stored));
  values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(stored));
  std::vector<uint32_t> expected;
  std::vector<uint64_t> expectedValues;
  for (uint32_t k = first; k <= end; ++k) {
    expected.push_back(k);
    expectedValues.push_back(value(k));
  }
  EXPECT_EQ(numbers, expected) << table;
  EXPECT_EQ(values, expectedValues) << table;
}

}  // namespace readertest
