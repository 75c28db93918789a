#include "devcom/VqMMTimer.h"

#include <chrono>

#include "platform/DeviceThread.h"

TVqMMTimer::TVqMMTimer() : section_(std::make_shared<Section>()) { section_->timer = this; }

TVqMMTimer::~TVqMMTimer() {
  std::lock_guard lock(section_->mutex);
  if (section_->eventId != 0) platform::DeviceThread::Instance().StopTimer(section_->eventId);
  section_->eventId = 0;
  section_->timer = nullptr;
}

uint32_t TVqMMTimer::GetInterval() const {
  std::lock_guard lock(section_->mutex);
  return Interval;
}

void TVqMMTimer::SetInterval(uint32_t ms) {
  std::lock_guard lock(section_->mutex);
  if (ms == Interval) return;
  Interval = ms;
  UpdateTimer();
}

bool TVqMMTimer::GetEnabled() const {
  std::lock_guard lock(section_->mutex);
  return Enabled;
}

void TVqMMTimer::SetEnabled(bool enabled) {
  std::lock_guard lock(section_->mutex);
  if (enabled == Enabled) return;
  Enabled = enabled;
  UpdateTimer();
}

uint32_t TVqMMTimer::GetResolution() const {
  std::lock_guard lock(section_->mutex);
  return Resolution;
}

void TVqMMTimer::SetResolution(uint32_t ms) {
  std::lock_guard lock(section_->mutex);
  Resolution = ms;
}

TNotifyEvent TVqMMTimer::GetOnTimer() const {
  std::lock_guard lock(section_->mutex);
  return OnTimer;
}

void TVqMMTimer::SetOnTimer(TNotifyEvent handler) {
  std::lock_guard lock(section_->mutex);
  if (handler == OnTimer) return;
  OnTimer = handler;
  UpdateTimer();
}

void TVqMMTimer::UpdateTimer() {
  std::lock_guard lock(section_->mutex);
  auto& thread = platform::DeviceThread::Instance();
  if (section_->eventId != 0) {
    thread.StopTimer(section_->eventId);
    section_->eventId = 0;
  }
  if (Interval != 0 && Enabled) {
    // The id is known only after StartTimer returns; the tick reads it under the section,
    // which this thread holds, so the first tick cannot see a stale id.
    auto section = section_;
    auto id = std::make_shared<uint64_t>(0);
    section_->eventId = thread.StartTimer(std::chrono::milliseconds(Interval), true,
                                          [section, id] { TimerProc(section, id); });
    *id = section_->eventId;
  }
}

void TVqMMTimer::TimerProc(const std::shared_ptr<Section>& section,
                           const std::shared_ptr<uint64_t>& id) {
  std::lock_guard lock(section->mutex);
  uint64_t eventId = *id;
  // A tick of an event that was replaced or killed, or of a destroyed timer, is dropped.
  if (eventId == 0 || section->eventId != eventId || !section->timer) return;
  section->timer->DoTimer();
}

void TVqMMTimer::DoTimer() {
  // Entered from TimerProc, inside the section. The handler may destroy this timer: nothing
  // of `this` is touched after it returns.
  TNotifyEvent handler = OnTimer;
  if (handler) handler(this);
}
