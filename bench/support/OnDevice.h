#pragma once
// Runs work on the device thread and waits for it: the benchmarks' way onto the one thread that
// owns ports, links and timers. Any thread but the device thread.

#include <functional>
#include <future>

#include "platform/DeviceThread.h"

namespace benchsupport {

inline void OnDevice(const std::function<void()>& work) {
  std::promise<void> done;
  platform::PostToDevice([&] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}

}  // namespace benchsupport
