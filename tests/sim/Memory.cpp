/*
 * Stores bytes in 4096-byte pages kept in a map. Writes go through At, which creates the page;
 * reads go through Get, which returns 0 for an absent page and creates none.
 */
#include "tests/sim/Memory.h"

namespace sim {

uint8_t& Memory::At(uint64_t address) {
  // The mask works as a modulo only for a power-of-two size: with 2^16, address 0x10005 becomes 5.
  // It is applied per byte, so a block running past the end continues at address 0.
  address &= mask_;
  auto [it, inserted] = pages_.try_emplace(address / kPage);
  if (inserted) it->second.fill(0);
  return it->second[address % kPage];
}

uint8_t Memory::Get(uint64_t address) const {
  address &= mask_;
  const auto it = pages_.find(address / kPage);
  return it == pages_.end() ? 0 : it->second[address % kPage];
}

void Memory::Write(uint32_t address, const uint8_t* data, size_t length) {
  for (size_t i = 0; i < length; ++i) At(uint64_t{address} + i) = data[i];
}

Bytes Memory::Read(uint32_t address, size_t length) const {
  Bytes out(length);
  for (size_t i = 0; i < length; ++i) out[i] = Get(uint64_t{address} + i);
  return out;
}

void Memory::Fill(uint32_t address, size_t length, uint8_t value) {
  for (size_t i = 0; i < length; ++i) At(uint64_t{address} + i) = value;
}

void Memory::PutLE(uint32_t address, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i) At(uint64_t{address} + i) = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t Memory::GetLE(uint32_t address, size_t width) const {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(Get(uint64_t{address} + i)) << (8 * i);
  return value;
}

}  // namespace sim
