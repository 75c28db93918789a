#include "app/DeviceThreadRetirement.h"

#include <vector>

#include "platform/DeviceThread.h"

namespace {

std::vector<std::function<void()>>& Retired() {
  static auto* retired = new std::vector<std::function<void()>>;
  return *retired;
}

}  // namespace

void RetireUntilDeviceThreadStops(std::function<void()> release) {
  Retired().push_back(std::move(release));
}

void StopDeviceThreadAndRelease() {
  platform::DeviceThread::Instance().Stop();
  std::vector<std::function<void()>> releases;
  releases.swap(Retired());
  for (auto& release : releases) release();
  // A port or timer deleted above may have asked the device thread for its last clean-up.
  platform::DeviceThread::Instance().Stop();
}
