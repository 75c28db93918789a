// A stub family plug-in for the connection tests: built as gkdata1000 and gkdata1800, it
// records each call with the connect record's fields and answers at once: _GetDeviceInfo
// reports 10 through the first notification (or keeps it, while held, until released),
// _UpDadaBaza reports 0 (or keeps its report, while readings are held, until the test ends
// that reading).
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/register/DataDevice.h"
#include "app/register/DeviceConnectInfo.h"
#include "platform/DeviceThread.h"
#include "platform/Method.h"
#include "tests/connect/StubRecord.h"

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::mutex mutex;
std::vector<ConnectStubCall> calls;
bool holdReports = false;
std::vector<TNotification> heldReports;
bool holdReadings = false;
std::vector<std::pair<std::string, TNotification>> heldReadings;  // by device folder
void (*readingStarts)(void*, const TR88V_DataDevice*) = nullptr;
void* readingContext = nullptr;

void Record(ConnectStubCall call) {
  call.library = STUB_NAME;
  call.onDeviceThread = platform::OnDeviceThread();
  std::lock_guard lock(mutex);
  calls.push_back(call);
}
}  // namespace

STUB_EXPORT void StubConnectCalls(std::vector<ConnectStubCall>* out) {
  std::lock_guard lock(mutex);
  *out = calls;
}

STUB_EXPORT void StubConnectClear() {
  std::lock_guard lock(mutex);
  calls.clear();
  holdReports = false;
  heldReports.clear();
  holdReadings = false;
  heldReadings.clear();
  readingStarts = nullptr;
}

// While held, _UpDadaBaza keeps its report: `starts`, if given, is told of every device it is
// handed (on the device thread, before it returns); the folders of the readings kept, oldest
// first; ending one sends its report (device thread).
STUB_EXPORT void StubConnectHoldReadings(bool hold, void (*starts)(void*, const TR88V_DataDevice*),
                                         void* context) {
  std::lock_guard lock(mutex);
  holdReadings = hold;
  readingStarts = starts;
  readingContext = context;
}

STUB_EXPORT void StubConnectHeldReadings(std::vector<std::string>* folders) {
  std::lock_guard lock(mutex);
  folders->clear();
  for (const auto& held : heldReadings) folders->push_back(held.first);
}

STUB_EXPORT bool StubConnectEndReading(size_t index) {
  TNotification report;
  {
    std::lock_guard lock(mutex);
    if (index >= heldReadings.size()) return false;
    report = heldReadings[index].second;
    heldReadings.erase(heldReadings.begin() + static_cast<std::ptrdiff_t>(index));
  }
  report(0);
  return true;
}

// While held, _GetDeviceInfo keeps its report; release sends the kept ones (device thread).
STUB_EXPORT void StubConnectHoldReports(bool hold) {
  std::lock_guard lock(mutex);
  holdReports = hold;
}

STUB_EXPORT void StubConnectReleaseReports() {
  std::vector<TNotification> kept;
  {
    std::lock_guard lock(mutex);
    kept.swap(heldReports);
  }
  for (const TNotification& report : kept) report(10);
}

STUB_EXPORT void _GetDeviceInfo(TDeviceConnectInfo* info, TNotification first, TNotification) {
  ConnectStubCall call;
  call.exportName = "_GetDeviceInfo";
  call.loger = info->Loger;
  call.directLink = info->DirectLink != nullptr;
  call.adapterLink = info->AdapterLink != nullptr;
  call.statusLabel = info->StatusLabel != nullptr;
  call.baseFolder = info->BaseFolder;
  call.language = info->Language;
  call.modem = info->Modem;
  call.irda = info->IrDA;
  call.telephonNumber = info->TelephonNumber;
  call.portName = info->PortName;
  call.netAddress = info->NetAddress;
  call.portNumber = info->PortNumber;
  call.adapterModuleCounter = info->AdapterModuleCounter;
  call.adapterVersion = info->AdapterVersion;
  Record(call);
  {
    std::lock_guard lock(mutex);
    if (holdReports) {
      heldReports.push_back(first);
      return;
    }
  }
  first(10);
}

STUB_EXPORT void _UpDadaBaza(TR88V_DataDevice* device, TNotification notify) {
  ConnectStubCall call;
  call.exportName = "_UpDadaBaza";
  call.deviceFolder = device->DeviceFolder;
  call.port = device->Port;
  Record(call);
  void (*starts)(void*, const TR88V_DataDevice*) = nullptr;
  void* context = nullptr;
  bool held = false;
  {
    std::lock_guard lock(mutex);
    held = holdReadings;
    if (held) {
      heldReadings.emplace_back(device->DeviceFolder, notify);
      starts = readingStarts;
      context = readingContext;
    }
  }
  if (!held)
    notify(0);
  else if (starts)
    starts(context, device);
}
