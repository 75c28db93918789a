// A stub plug-in for the program's tests: built once per library name, it records each call
// of its exports (which export, the record, the thread, the record's port) for the test to
// read through `StubCalls`. Built with STUB_NO_EXPORTS it has no plug-in export at all.
#include <mutex>
#include <vector>

#include "app/register/DataDevice.h"
#include "app/register/DataModule.h"
#include "platform/DeviceThread.h"
#include "platform/Method.h"
#include "platform/WindowThread.h"
#include "tests/app/StubCall.h"

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::mutex mutex;
std::vector<StubCall> calls;

[[maybe_unused]] void Record(StubCall call) {
  call.onDeviceThread = platform::OnDeviceThread();
  call.onWindowThread = platform::OnWindowThread();
  std::lock_guard lock(mutex);
  calls.push_back(call);
}
}  // namespace

STUB_EXPORT void StubCalls(std::vector<StubCall>* out) {
  std::lock_guard lock(mutex);
  *out = calls;
}

#ifndef STUB_NO_EXPORTS
STUB_EXPORT void _UpDadaBaza(TR88V_DataDevice* device, TNotification notify) {
  Record({"_UpDadaBaza", device, device->Port, device->TypeDevice, notify});
}

STUB_EXPORT void _ViewBaza(TR88V_DataModule* module, TNotification notify) {
  Record({"_ViewBaza", module, module->Port, module->TypeDevice, notify});
}
#endif
