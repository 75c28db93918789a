/*
 * Sets the write timers' delay and keeps each running module walk in a list until it ends.
 */
#include "plugins/family/FDeviceinfo.h"

#include <iterator>

TFDeviceinfo::TFDeviceinfo(const family::TFamilyTraits& traits) : Traits(traits) {
  for (TVqMMTimer* timer : {&WriteTimer, &WriteTimer18}) timer->SetInterval(kWriteDelayMs);
}

TFDeviceinfo::~TFDeviceinfo() = default;

void TFDeviceinfo::UpDadaBaza(TR88V_DataDevice* device, TNotification notify) {
  // The empty place comes first because the walk's end callback needs its iterator, which stays
  // valid while other walks come and go.
  Walks.push_back(nullptr);
  const auto at = std::prev(Walks.end());
  *at = std::make_unique<TModuleWalk>(Traits, device, notify, [this, at](TModuleWalk*) {
    Walks.erase(at);
  });
  (*at)->Start();
}
