#pragma once
// A device memory: a sparse byte store over a 32-bit address space, zero where nothing was
// written. Addresses wrap modulo the store's size (2^16 for RAM, 2^32 for flash).
// Not locked: the owning device's lock guards it.

#include <array>
#include <cstdint>
#include <map>

#include "tests/sim/Bytes.h"

namespace sim {

class Memory {
 public:
  explicit Memory(uint64_t size) : mask_(size - 1) {}

  void Write(uint32_t address, const uint8_t* data, size_t length);
  void Write(uint32_t address, const Bytes& data) { Write(address, data.data(), data.size()); }
  Bytes Read(uint32_t address, size_t length) const;
  void Fill(uint32_t address, size_t length, uint8_t value);

  void PutLE(uint32_t address, uint64_t value, size_t width);
  uint64_t GetLE(uint32_t address, size_t width) const;

 private:
  static constexpr uint32_t kPage = 4096;
  uint8_t& At(uint64_t address);
  uint8_t Get(uint64_t address) const;

  uint64_t mask_;
  std::map<uint64_t, std::array<uint8_t, kPage>> pages_;
};

}  // namespace sim
