// The adapter's devices read one after the other, on a port of the reading's own.
#include "app/connect/LogerReading.h"

#include <utility>

#include "app/MainTexts.h"
#include "app/connect/ConnectSupport.h"
#include "app/connect/PortClaims.h"
#include "app/register/DataDevice.h"
#include "app/register/Globals.h"
#include "devcom/VqLabel.h"
#include "platform/DeviceThread.h"
#include "platform/MessageService.h"
#include "platform/WindowThread.h"

TLogerReading::TLogerReading(std::vector<std::string> folders, int32_t moduleCounter,
                             int32_t first, TR88V_DataDevice* const* devices,
                             TNewDevCom* const* ports)
    : folders_(std::move(folders)),
      moduleCounter_(moduleCounter),
      walkIndex_(first),
      devices_(devices),
      ports_(ports) {}

std::shared_ptr<TLogerReading> TLogerReading::Start(std::vector<std::string> folders,
                                                    int32_t moduleCounter, int32_t first,
                                                    TR88V_DataDevice* const* devices,
                                                    TNewDevCom* const* ports) {
  // The reading must belong to a shared_ptr before its first step, because ReadNextLogerDevice and
  // End call shared_from_this; that is why the constructor starts nothing.
  auto reading =
      std::make_shared<TLogerReading>(std::move(folders), moduleCounter, first, devices, ports);
  reading->ReadNextLogerDevice();
  return reading;
}

void TLogerReading::ReadNextLogerDevice() {
  if (walkIndex_ < 0 || walkIndex_ >= static_cast<int32_t>(folders_.size()) || !devices_)
    return End();
  const std::string& folder = folders_[static_cast<size_t>(walkIndex_)];
  TR88V_DataDevice* device = nullptr;
  // The search stops at the first null entry, so a device behind a gap in the table would not be
  // found.
  for (int32_t i = 0; i < kMaxDevices && devices_[i]; ++i)
    if (devices_[i]->DeviceFolder == folder) {
      device = devices_[i];
      break;
    }
  if (!device) return End();  // the plug-in made no such folder
  auto entry = reinterpret_cast<TFamilyUpDadaBaza>(connect_support::LoadFamilyExport(
      connect_support::AdapterFamilyPath(), kUpDadaBazaExport, &device->FamilyLibrary));
  if (!entry) return End();
  if (device->PortNumber < 0 || device->PortNumber >= kPortSlotCount || !ports_) {
    // The register names no port slot the program has: said as the view command does.
    platform::ShowMessage(kCommunicationErrorText, kCommunicationErrorCaption);
    return End();
  }
  device->Port = ports_[device->PortNumber];
  // The captured pointer keeps the reading alive until Begin runs on the device thread, where
  // ports are claimed.
  platform::PostToDevice(
      [self = shared_from_this(), entry, device] { self->Begin(entry, device); });
}

void TLogerReading::Begin(TFamilyUpDadaBaza entry, TR88V_DataDevice* device) {
  if (!Hold(device->Port)) {
    if (device->StatusLabel) device->StatusLabel->SetCaption(LanguageText(kPortBusyRow));
    // End sets over_, which belongs to the window thread, so it is posted there instead of being
    // called here.
    platform::PostToWindow([self = shared_from_this()] { self->End(); });
    return;
  }
  // Set before the call because the report may come before entry returns; DeviceDone would drop it
  // as a repeated one and the walk would stop.
  running_ = shared_from_this();
  entry(device, TNotification::Of<&TLogerReading::DeviceDone>(this));
}

bool TLogerReading::Hold(TNewDevCom* port) {
  // A port already held keeps its claim between two devices, so no other work can take it in the
  // gap.
  if (port == held_) return true;
  // The old port is freed before the new one is claimed, so a refused claim leaves the reading
  // holding nothing.
  Free();
  if (port && !ClaimPort(port)) return false;
  held_ = port;
  return true;
}

void TLogerReading::Free() {
  if (held_) ReleasePort(held_);
  held_ = nullptr;
}

void TLogerReading::DeviceDone(int32_t code) {
  // Moving empties running_, which is how a second report is recognised, while the local pointer
  // keeps the object alive until the post has its own copy.
  std::shared_ptr<TLogerReading> self = std::move(running_);
  if (!self) return;  // a second report of one device
  platform::PostToWindow([self, code] { self->OnLogerDeviceDone(code); });
}

void TLogerReading::OnLogerDeviceDone(int32_t) {
  ++walkIndex_;
  // Both limits count: with five folders, moduleCounter_ 3 and a start at 0, entries 0, 1 and 2
  // are read, and the third report makes the index 3 and ends the walk.
  if (walkIndex_ < moduleCounter_ && walkIndex_ < static_cast<int32_t>(folders_.size()))
    ReadNextLogerDevice();
  else
    End();
}

void TLogerReading::End() {
  over_ = true;
  // The port is released later, on the device thread, so Over can be true while the port is still
  // claimed.
  platform::PostToDevice([self = shared_from_this()] { self->Free(); });
}
