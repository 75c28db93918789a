#pragma once
// TVqMMTimer: a periodic millisecond timer. Its handler runs on the device thread, inside the
// timer's own (re-entrant) critical section.
//
// Any thread may set Interval, Enabled and OnTimer; a setter called while the handler runs on
// another thread waits until the handler returns. A change while the timer runs restarts the
// period from the change; setting the stored value again changes nothing. Interval 0 gives no
// ticks. The handler may change or destroy its own timer. Owners that want one tick disable
// the timer in their handler.

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Method.h"

class TVqMMTimer {
 public:
  TVqMMTimer();
  ~TVqMMTimer();
  TVqMMTimer(const TVqMMTimer&) = delete;
  TVqMMTimer& operator=(const TVqMMTimer&) = delete;

  uint32_t GetInterval() const;
  void SetInterval(uint32_t ms);
  bool GetEnabled() const;
  void SetEnabled(bool enabled);
  uint32_t GetResolution() const;
  void SetResolution(uint32_t ms);
  // OnTimer's Sender is the timer.
  TNotifyEvent GetOnTimer() const;
  void SetOnTimer(TNotifyEvent handler);

 private:
  // What a scheduled tick needs after the timer may be gone: the section and which system
  // event is current. Kept alive by every pending tick.
  struct Section {
    std::recursive_mutex mutex;
    uint64_t eventId = 0;  // the running device-thread timer, 0 when none
    TVqMMTimer* timer = nullptr;
  };

  void UpdateTimer();
  static void TimerProc(const std::shared_ptr<Section>& section,
                        const std::shared_ptr<uint64_t>& id);
  void DoTimer();

  std::shared_ptr<Section> section_;
  uint32_t Interval = 1000;
  bool Enabled = false;
  uint32_t Resolution = 1;
  TNotifyEvent OnTimer;
};
