#pragma once
// The memory of a scripted meter: sparse flash, 64 KiB of RAM, and the answers to the reads,
// writes and analog commands of the meter readers. Its Respond is a PtyPeer responder. Writes
// are recorded; flash writes change the image. Guarded by its own lock (the peer's thread
// answers, the test's thread fills and checks).

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "../protocol/PtyPeer.h"

namespace testpeer {

class MeterImage {
 public:
  static constexpr uint8_t kMaster = 0xF0;

  void SetFlash(uint32_t address, const Bytes& bytes);
  void SetFlash32(uint32_t address, uint32_t value);
  void SetRAM(uint16_t address, const Bytes& bytes);
  // The record size the meter's V2 archive reads step by.
  void SetArchiveStride(uint32_t stride);
  // The next `count` reads answer with `bytes` fewer bytes than asked.
  void ShortenNextReads(int count, uint8_t bytes);
  // Bytes the analog FIFO hands out, in order.
  void SetSignal(const Bytes& signal);

  Bytes Respond(const Bytes& frame);

  uint8_t Flash(uint32_t address) const;
  std::vector<Bytes> RamWrites() const;

 private:
  Bytes ReadFlash(uint32_t address, size_t length) const;

  mutable std::mutex mutex_;
  std::map<uint32_t, uint8_t> flash_;
  std::vector<uint8_t> ram_ = std::vector<uint8_t>(65536, 0);
  uint32_t stride_ = 256;
  int shortReads_ = 0;
  uint8_t shortBy_ = 0;
  Bytes signal_;
  size_t signalAt_ = 0;
  std::vector<Bytes> ramWrites_;
};

}  // namespace testpeer
