#pragma once
// A meter reader on a port whose far side is a scripted meter image.

#include <mutex>
#include <optional>
#include <vector>

#include "../protocol/EngineFixture.h"
#include "MeterImage.h"
#include "devcom/protocol/NewNetGk.h"

namespace testpeer {

// Keeps copies of what an event delivered (device thread writes, test thread reads).
template <typename T>
struct Sink {
  std::mutex mutex;
  std::vector<T> values;
  void Take(const T* value) {
    std::lock_guard lock(mutex);
    values.push_back(*value);
  }
  void TakeValue(T value) {
    std::lock_guard lock(mutex);
    values.push_back(value);
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return values.size();
  }
  T At(size_t i) {
    std::lock_guard lock(mutex);
    return values.at(i);
  }
};

// Keeps an array event's elements.
template <typename E>
struct ArraySink {
  std::mutex mutex;
  std::vector<std::vector<E>> arrays;
  void Take(int32_t count, const E* data) {
    std::lock_guard lock(mutex);
    arrays.emplace_back(data, data + count);
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return arrays.size();
  }
  std::vector<E> At(size_t i) {
    std::lock_guard lock(mutex);
    return arrays.at(i);
  }
};

template <typename Reader>
class MeterRig : public OnPeer<Reader> {
 public:
  MeterRig() {
    this->peer.SetResponder([this](const Bytes& frame) { return image.Respond(frame); });
    this->Do([&](Reader& r) { callerHandler = r.OnReceiveExecuted; });
  }
  // The image goes before the peer's thread: no answer may reach it after that.
  ~MeterRig() { this->peer.SetResponder(nullptr); }
  // True when the caller's OnReceiveExecuted is in place.
  bool HandlerRestored() {
    bool same = false;
    this->Do([&](Reader& r) { same = r.OnReceiveExecuted == callerHandler; });
    return same;
  }
  // Frames seen from `first` on.
  std::vector<Bytes> FramesFrom(size_t first) {
    auto frames = this->peer.Frames();
    return std::vector<Bytes>(frames.begin() + static_cast<long>(std::min(first, frames.size())),
                              frames.end());
  }

  MeterImage image;
  TNewNetGk::TReceiveExecutedEvent callerHandler;
};

template <typename Record>
Bytes BytesOf(const Record& record, size_t n) {
  return Bytes(record.Bytes, record.Bytes + n);
}

inline uint32_t FrameAddress32(const Bytes& f) {
  return f[3] | (f[4] << 8) | (f[5] << 16) | (static_cast<uint32_t>(f[6]) << 24);
}
inline uint16_t FrameAddress16(const Bytes& f) { return static_cast<uint16_t>(f[3] | (f[4] << 8)); }

}  // namespace testpeer
