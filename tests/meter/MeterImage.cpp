/*
 * Plays the meter's side of the line: each request frame is answered from flash, RAM and signal
 * bytes held in memory. Respond picks the action by the command in byte 2, collects a payload,
 * cuts it if short reads are armed, and wraps it with DataReply; writes and other commands get the
 * single byte 0x01. One mutex covers all state and is taken once by each public call, so private
 * helpers run with it already held.
 */
#include "MeterImage.h"

namespace testpeer {

namespace {
uint32_t U32(const Bytes& f, size_t at) {
  return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<uint32_t>(f[at + 3]) << 24);
}
uint16_t U16(const Bytes& f, size_t at) { return static_cast<uint16_t>(f[at] | (f[at + 1] << 8)); }
}  // namespace

void MeterImage::SetFlash(uint32_t address, const Bytes& bytes) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < bytes.size(); ++i) flash_[address + static_cast<uint32_t>(i)] = bytes[i];
}

void MeterImage::SetFlash32(uint32_t address, uint32_t value) {
  // Takes no lock of its own: SetFlash locks, and a std::mutex must not be locked twice by one
  // thread.
  SetFlash(address, Bytes{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                          static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

void MeterImage::SetRAM(uint16_t address, const Bytes& bytes) {
  std::lock_guard lock(mutex_);
  // Addresses wrap at 64 KiB, so the byte after 0xFFFF lands at 0.
  for (size_t i = 0; i < bytes.size(); ++i) ram_[(address + i) & 0xFFFF] = bytes[i];
}

void MeterImage::SetArchiveStride(uint32_t stride) {
  std::lock_guard lock(mutex_);
  stride_ = stride;
}

void MeterImage::ShortenNextReads(int count, uint8_t bytes) {
  std::lock_guard lock(mutex_);
  shortReads_ = count;
  shortBy_ = bytes;
}

void MeterImage::SetSignal(const Bytes& signal) {
  std::lock_guard lock(mutex_);
  signal_ = signal;
  signalAt_ = 0;
}

uint8_t MeterImage::Flash(uint32_t address) const {
  std::lock_guard lock(mutex_);
  auto it = flash_.find(address);
  // An address never written reads as 0xFF, like erased flash.
  return it == flash_.end() ? 0xFF : it->second;
}

std::vector<Bytes> MeterImage::RamWrites() const {
  std::lock_guard lock(mutex_);
  return ramWrites_;
}

// The caller must hold mutex_.
Bytes MeterImage::ReadFlash(uint32_t address, size_t length) const {
  Bytes out;
  for (size_t i = 0; i < length; ++i) {
    auto it = flash_.find(address + static_cast<uint32_t>(i));
    out.push_back(it == flash_.end() ? 0xFF : it->second);
  }
  return out;
}

Bytes MeterImage::Respond(const Bytes& f) {
  std::lock_guard lock(mutex_);
  Bytes payload;
  switch (f[2]) {
    case 0x31:
      payload = ReadFlash(U32(f, 3), f[7]);
      break;
    case 0x10:
      for (size_t i = 0; i < f[5]; ++i) payload.push_back(ram_[(U16(f, 3) + i) & 0xFFFF]);
      break;
    case 0x90: {
      uint32_t address = U32(f, 3);
      uint8_t element = f[8];
      // Byte 7 is the total length and byte 8 the element size: 12 and 4 with a stride of 256 read
      // 4 bytes each at address, +256 and +512.
      for (size_t k = 0; k < f[7] / element; ++k) {
        Bytes e = ReadFlash(address + static_cast<uint32_t>(k * stride_), element);
        payload.insert(payload.end(), e.begin(), e.end());
      }
      break;
    }
    case 0x82:
      // The position carries over between requests; once the signal runs out the reply is shorter,
      // down to empty.
      for (size_t i = 0; i < f[5] && signalAt_ < signal_.size(); ++i)
        payload.push_back(signal_[signalAt_++]);
      break;
    case 0x41: {
      uint32_t address = U32(f, 3);
      for (size_t i = 0; i < f[7]; ++i) flash_[address + static_cast<uint32_t>(i)] = f[8 + i];
      return Bytes{0x01};
    }
    case 0x20:
      // Only the frame is kept; ram_ does not change, so a later read still returns the old bytes.
      ramWrites_.push_back(f);
      return Bytes{0x01};
    default:
      return Bytes{0x01};  // every control command is acknowledged
  }
  // A payload no longer than the cut is sent whole and does not use up the count.
  if (shortReads_ > 0 && payload.size() > shortBy_) {
    --shortReads_;
    payload.resize(payload.size() - shortBy_);
  }
  return DataReply(kMaster, payload);
}

}  // namespace testpeer
