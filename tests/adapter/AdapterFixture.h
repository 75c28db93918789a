#pragma once
// An adapter reader on a port whose far side is a scripted logging adapter: the meter image
// answers the flash and archive reads, this rig the slot count (0x80) and slot records (0x81).

#include <string>

#include "../meter/MeterFixture.h"
#include "devcom/readers/AdapterReader.h"

namespace testpeer {

constexpr uint8_t kAdapter = 203;
// A reply time-out no busy machine reaches by accident (ms).
constexpr int32_t kPatientTimeOut = 1000;

// Little-endian value of `size` bytes.
inline Bytes LE(uint64_t value, size_t size) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(value >> (8 * i));
  return b;
}

// The adapter's flash read as the reader sends it: [203][6][0x31][address][length][240][sum].
inline Bytes ReadFrame31(uint32_t address, uint8_t length) {
  Bytes f{kAdapter, 0x06, 0x31};
  Bytes a = LE(address, 4);
  f.insert(f.end(), a.begin(), a.end());
  f.push_back(length);
  f.push_back(MeterImage::kMaster);
  const uint16_t sum = PeerSum(f, f.size());
  f.push_back(static_cast<uint8_t>(sum));
  f.push_back(static_cast<uint8_t>(sum >> 8));
  return f;
}

// The bytes a record event delivered, whatever the record's type.
struct RecordBytes : Sink<Bytes> {
  template <typename Record>
  void Take(const Record* record) {
    TakeValue(Bytes(record->Bytes, record->Bytes + Record::kSize));
  }
};

// Captions a status relay showed.
struct CaptionLog : Sink<std::string> {
  void Text(int32_t, const char* text) { TakeValue(text); }
};

template <typename Reader>
class AdapterRig : public MeterRig<Reader> {
 public:
  AdapterRig() {
    this->peer.SetResponder([this](const Bytes& frame) { return Respond(frame); });
    // Tests count frames: a busy machine must not cause a resend.
    this->Do([](Reader& r) { r.SetTimeOut(kPatientTimeOut); });
  }
  // The peer's thread stops calling into this rig before its members go.
  ~AdapterRig() { this->peer.SetResponder(nullptr); }

  // The 0x80 answer: [master][1][count][0][two bytes the reader does not look at].
  void SetModuleCounterReply(const Bytes& reply) {
    std::lock_guard lock(mutex_);
    counterReply_ = reply;
  }
  void SetSlot(uint8_t index, const Bytes& record20) {
    std::lock_guard lock(mutex_);
    slots_[index] = record20;
  }

 private:
  Bytes Respond(const Bytes& frame) {
    {
      std::lock_guard lock(mutex_);
      if (frame[2] == 0x80) return counterReply_;
      if (frame[2] == 0x81) {
        auto it = slots_.find(frame[3]);
        return DataReply(MeterImage::kMaster, it == slots_.end() ? Bytes(20, 0) : it->second);
      }
    }
    return this->image.Respond(frame);
  }

  std::mutex mutex_;
  Bytes counterReply_;
  std::map<uint8_t, Bytes> slots_;
};

}  // namespace testpeer
