// The exports of one family plug-in; built once per family with NETR_FAMILY_INDEX naming its
// row of the traits table. Called from any thread: a call off the device thread is posted
// there. No exception leaves an export.
#include <exception>

#include "app/register/DataDevice.h"
#include "platform/DeviceThread.h"
#include "platform/Method.h"
#include "plugins/family/FDeviceinfo.h"
#include "plugins/family/FamilyTraits.h"

#define FAMILY_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The plug-in's state object, made by the first call on the device thread and kept.
TFDeviceinfo* FDeviceinfo = nullptr;

TFDeviceinfo& Form() {
  if (!FDeviceinfo) FDeviceinfo = new TFDeviceinfo(family::kFamilyTraits[NETR_FAMILY_INDEX]);
  return *FDeviceinfo;
}

template <typename Work>
void OnDevice(Work work) {
  if (!platform::OnDeviceThread()) {
    platform::PostToDevice([work] { OnDevice(work); });
    return;
  }
  try {
    work();
  } catch (const std::exception&) {
  } catch (...) {
  }
}

}  // namespace

FAMILY_EXPORT void _UpDadaBaza(TR88V_DataDevice* Device, TNotification Notify) {
  try {
    OnDevice([Device, Notify] { Form().UpDadaBaza(Device, Notify); });
  } catch (...) {
  }
}

FAMILY_EXPORT void _GetDeviceInfo(TDeviceConnectInfo* ConnectInfo, TNotification OnFinish,
                                  TNotification OnFault) {
  try {
    OnDevice([ConnectInfo, OnFinish, OnFault] {
      Form().GetDeviceInfo(ConnectInfo, OnFinish, OnFault);
    });
  } catch (...) {
  }
}
