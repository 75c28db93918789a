#pragma once
// The device thread: one per process. It runs every device-side step of the system: timer
// handlers (it plays the multimedia timer's thread) and the readiness of every registered file
// descriptor (it plays each serial port's event thread). Serialising all device work on one
// thread removes every race between ports, timers and protocol components.
//
// In each turn of its loop the thread runs the posted tasks, hands over what is ready on the
// watched descriptors, and then runs the timers that have come due; just before those timers it
// looks at the descriptors once more, so bytes that arrived before a timer came due are handed
// over before it runs. Nothing it runs may wait: one wait stalls every port and timer.
//
// Any thread may call every method. The thread starts on first use; `Stop()` ends it (the
// program and the test main call it before Qt goes away).

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/Export.h"

namespace platform {

class PLATFORM_API DeviceThread {
 public:
  using Task = std::function<void()>;
  using WatchId = uint64_t;
  using TimerId = uint64_t;

  // The process's device thread, started when first asked for.
  static DeviceThread& Instance();

  DeviceThread(const DeviceThread&) = delete;
  DeviceThread& operator=(const DeviceThread&) = delete;

  // Runs `task` on the device thread after the tasks already posted. Never runs it inline.
  void Post(Task task);

  // True when the caller is on the device thread.
  bool IsCurrent() const;

  // Watches `fd` for `events` (poll(2) flags). The watch is level-triggered: a watcher must
  // consume what made it ready or drop the event from its interest, or it is called again at
  // once. `onReady` runs on the device thread with the returned events.
  WatchId Watch(int fd, short events, std::function<void(short revents)> onReady);
  void SetWatchEvents(WatchId id, short events);
  // After Unwatch returns, `onReady` of that watch is not running and will not run again
  // (called off the device thread it waits for a running call to end). Unknown ids are ignored.
  void Unwatch(WatchId id);

  // Calls `onTick` on the device thread `period` after now, and again every `period` when
  // `periodic`. A period below 1 ms counts as 1 ms. A tick already taken from the queue when
  // StopTimer is called may still run once; owners guard against that (TVqMMTimer does).
  TimerId StartTimer(std::chrono::milliseconds period, bool periodic, Task onTick);
  void StopTimer(TimerId id);

  // Ends the thread after the task it runs now; pending tasks are dropped. Idempotent.
  // After Stop the instance may be started again by the next use.
  void Stop();

 private:
  DeviceThread();
  ~DeviceThread();
  struct Impl;
  Impl* impl_;
};

// Convenience: post to the device thread.
PLATFORM_API void PostToDevice(std::function<void()> task);
PLATFORM_API bool OnDeviceThread();

}  // namespace platform
