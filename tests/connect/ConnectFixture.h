#pragma once
// Shared set-up of the connection dialog tests: the program's folders in a temp folder, the
// stub family plug-ins, and one port component opened on a simulated network's line in a
// chosen slot of a 16-slot table.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/connect/LogerReading.h"
#include "app/connect/PortClaims.h"
#include "app/connect/VqModemConnectThr.h"
#include "app/register/DataDevice.h"
#include "app/register/Globals.h"
#include "devcom/port/NewDevCom.h"
#include "devcom/port/VqRS232_Modem.h"
#include "devcom/serial/SerialLine.h"
#include "platform/Library.h"
#include "platform/PluginNames.h"
#include "tests/connect/StubRecord.h"
#include "tests/sim/Sim.h"
#include "tests/support/TestSupport.h"

namespace connecttest {

using testsupport::Messages;
using testsupport::RunOnDevice;
using testsupport::WaitUntil;

constexpr uint8_t kIdentifyCode = 0x0F;

// A 20-byte adapter slot record: type, version, identity, serial, pFlash.
inline sim::Bytes SlotRecord(uint32_t identity, uint32_t serial) {
  sim::Bytes record(20, 0);
  const auto put = [&record](size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) record[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put(0, 0x1405, 2);
  put(2, 240, 2);
  put(4, identity, 4);
  put(8, serial, 4);
  put(14, 0x10000, 4);
  return record;
}

// An adapter on `net`, without echo, whose slots 0, 1, ... hold the devices {identity, serial}
// given; its module counter is their number.
inline sim::Adapter& AddListingAdapter(sim::Network& net,
                                       std::initializer_list<std::pair<uint32_t, uint32_t>> devices) {
  net.SetEcho(sim::Echo::None);
  sim::Adapter& adapter = net.AddAdapter();
  adapter.SetModuleCounter(static_cast<int>(devices.size()));
  int slot = 0;
  for (const auto& [identity, serial] : devices) adapter.SetSlotRecord(slot++, SlotRecord(identity, serial));
  return adapter;
}

// The stub gkdata1000's device readings (StubFamily.cpp): while held, each keeps its end report
// until the test ends it.
class StubReadings {
 public:
  using Starts = void (*)(void* context, const TR88V_DataDevice* device);
  StubReadings() {
    void* stub = platform::LoadLibrary(platform::JoinPath(CONNECT_STUB_DIR, "gkdata1000.so"));
    hold_ = reinterpret_cast<void (*)(bool, Starts, void*)>(
        platform::FindExport(stub, "StubConnectHoldReadings"));
    held_ = reinterpret_cast<void (*)(std::vector<std::string>*)>(
        platform::FindExport(stub, "StubConnectHeldReadings"));
    end_ = reinterpret_cast<bool (*)(size_t)>(platform::FindExport(stub, "StubConnectEndReading"));
  }
  bool Found() const { return hold_ && held_ && end_; }
  // From now on readings are held; `starts` is told of each device handed over (device thread).
  void Hold(Starts starts = nullptr, void* context = nullptr) const { hold_(true, starts, context); }
  // The folders of the devices being read, oldest first.
  std::vector<std::string> Held() const {
    std::vector<std::string> folders;
    held_(&folders);
    return folders;
  }
  // The reading of Held()[index] ends (its report runs on the device thread).
  void End(size_t index) const {
    testsupport::RunOnDevice([&] { end_(index); });
  }

 private:
  void (*hold_)(bool, Starts, void*) = nullptr;
  void (*held_)(std::vector<std::string>*) = nullptr;
  bool (*end_)(size_t) = nullptr;
};

// The main window's device records of listed adapter devices: each folder is registered on a
// port slot and gets a record once; the table ends at the first null entry.
class ListedDevices {
 public:
  void Register(const std::vector<std::string>& folders, int slot) {
    for (const std::string& folder : folders) {
      if (byFolder_.contains(folder)) continue;
      std::filesystem::create_directories(folder);
      testsupport::WriteFile(folder + "/R88VDeviceReestr.ini",
                             "[DeviceConnect]\nPortNumber=" + std::to_string(slot) + "\n");
      owned_.push_back(std::make_unique<TR88V_DataDevice>(PathBazaLoger, 0, nullptr, PathLib, folder));
      table_[owned_.size() - 1] = owned_.back().get();
      byFolder_[folder] = owned_.back().get();
    }
  }
  TR88V_DataDevice* const* Table() const { return table_.data(); }
  TR88V_DataDevice* Of(const std::string& folder) const { return byFolder_.at(folder); }

 private:
  std::vector<std::unique_ptr<TR88V_DataDevice>> owned_;
  std::array<TR88V_DataDevice*, TLogerReading::kMaxDevices> table_{};
  std::map<std::string, TR88V_DataDevice*> byFolder_;
};

class ConnectFixture : public testing::Test {
 protected:
  void SetUp() override {
    PathLib = CONNECT_STUB_DIR;
    PathBazaNet = baza.path();
    PathBazaLoger = loger.path();
    Language = 1;
    for (const char* name : {"gkdata1000.so", "gkdata1800.so"}) ClearStub(name);
  }

  // After the test's dialog is gone: the port goes on the device thread, behind the release the
  // dialog posted there, and the device thread has run both before the next test (also when
  // no port was opened).
  void TearDown() override {
    RunOnDevice([this] {
      for (TNewDevCom*& opened : ports) {
        delete opened;
        opened = nullptr;
      }
    });
    port = nullptr;
  }

  // Opens a port component on `path` in `slot`, with a short read-out wait for ClearBuf and
  // through `opener` when given; the first port opened is `port`.
  TNewDevCom* OpenPort(const std::string& path, int slot, SerialLineOpener opener = {}) {
    auto* opened = new TNewDevCom;
    ports[static_cast<size_t>(slot)] = opened;
    if (!port) port = opened;
    RunOnDevice([opened, path, opener] {
      if (opener) opened->GetComm()->SetLineOpener(opener);
      opened->GetComm()->GetBuffers()->InputTimeout = 1;
      opened->SetCommNet(path);
      opened->SetOpen(true);
      opened->SetDTR(true);
      opened->SetRTS(true);
      opened->SetTransmitEnabled(true);
    });
    return opened;
  }

  static void* Stub(const std::string& name) {
    return platform::LoadLibrary(platform::JoinPath(CONNECT_STUB_DIR, name));
  }
  static void ClearStub(const std::string& name) {
    auto clear = reinterpret_cast<void (*)()>(platform::FindExport(Stub(name), "StubConnectClear"));
    ASSERT_NE(clear, nullptr) << name;
    clear();
  }
  static std::vector<ConnectStubCall> StubCalls(const std::string& name) {
    std::vector<ConnectStubCall> calls;
    auto read = reinterpret_cast<void (*)(std::vector<ConnectStubCall>*)>(
        platform::FindExport(Stub(name), "StubConnectCalls"));
    if (read) read(&calls);
    return calls;
  }

  // Device thread: no work holds the port (the test's first one) busy.
  bool PortIsFree(TNewDevCom* which = nullptr) {
    TNewDevCom* const target = which ? which : port;
    bool free = false;
    RunOnDevice([&] {
      free = ClaimPort(target);
      if (free) ReleasePort(target);
    });
    return free;
  }

  // After a close: a request already on the line arrives, then nothing more is sent.
  static void ExpectNothingMoreSent(const sim::Network& net) {
    testsupport::Pump(std::chrono::milliseconds(100));
    const size_t sent = net.Frames().size();
    testsupport::Pump(std::chrono::milliseconds(300));
    EXPECT_EQ(net.Frames().size(), sent);
  }

  // Starts a dial of `number` on `on` that frees itself when it ends; `onEnd` is its end handler.
  static TVqModemConnectThr* StartDial(TNewDevCom* on, const std::string& number, TNotifyEvent onEnd) {
    auto* thread = new TVqModemConnectThr(true);
    thread->SetPort(on);
    thread->Number = number;
    thread->FreeOnTerminate = true;
    thread->OnTerminate = onEnd;
    thread->Start();
    return thread;
  }

  // Identity requests the network saw, by destination address.
  static std::map<int, int> IdentityRequests(const sim::Network& net) {
    std::map<int, int> count;
    for (const sim::Bytes& frame : net.Frames())
      if (frame.size() > 2 && frame[2] == kIdentifyCode) ++count[frame[0]];
    return count;
  }

  testsupport::TempDir baza;
  testsupport::TempDir loger;
  std::array<TNewDevCom*, kPortSlotCount> ports{};
  TNewDevCom* port = nullptr;
};

}  // namespace connecttest
