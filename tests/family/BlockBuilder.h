#pragma once
// Builds device information blocks and flags records for the family tests, byte by byte at
// the layout's offsets. Any thread.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "plugins/family/DeviceBlock.h"

namespace familytest {

class BlockBuilder {
 public:
  explicit BlockBuilder(const family::TBlockLayout& layout) : layout_(layout), bytes(layout.size) {}

  BlockBuilder& Type(uint16_t v) { return U16(family::kBlockTypeOffset, v); }
  BlockBuilder& Version(uint16_t v) { return U16(family::kBlockVersionOffset, v); }
  BlockBuilder& Identity(uint32_t v) { return U32(family::kBlockIdentityOffset, v); }
  BlockBuilder& Serial(uint32_t v) { return U32(family::kBlockSerialOffset, v); }
  BlockBuilder& Descriptors(uint8_t n) { return Byte(family::kBlockDescriptorCount, n); }
  BlockBuilder& ExtraTemp(uint8_t on) { return Byte(family::kBlockHasExtraTemp, on); }
  BlockBuilder& ExtraPressure(uint8_t on) { return Byte(family::kBlockHasExtraPressure, on); }
  BlockBuilder& Modules(uint8_t n) { return Byte(family::kBlockModuleCount, n); }

  // Byte, word or float at offset `at` of descriptor i.
  BlockBuilder& DescByte(size_t i, size_t at, uint8_t v) { return Byte(Desc(i) + at, v); }
  BlockBuilder& DescU16(size_t i, size_t at, uint16_t v) { return U16(Desc(i) + at, v); }
  BlockBuilder& DescFloat(size_t i, size_t at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(Desc(i) + at, bits);
  }

  BlockBuilder& Byte(size_t at, uint8_t v) {
    bytes.at(at) = v;
    return *this;
  }
  BlockBuilder& U16(size_t at, uint16_t v) {
    Byte(at, static_cast<uint8_t>(v));
    return Byte(at + 1, static_cast<uint8_t>(v >> 8));
  }
  BlockBuilder& U32(size_t at, uint32_t v) {
    U16(at, static_cast<uint16_t>(v));
    return U16(at + 2, static_cast<uint16_t>(v >> 16));
  }

  const family::TBlockLayout& layout_;
  std::vector<uint8_t> bytes;

 private:
  size_t Desc(size_t i) const { return family::kBlockDescriptorBase + layout_.descriptorSize * i; }
};

// A flags record with the unit flag (byte 9) and the volume-or-mass flag (byte 10).
inline std::array<uint8_t, 16> Flags(uint8_t siorSgs, uint8_t vorM) {
  std::array<uint8_t, 16> f{};
  f[9] = siorSgs;
  f[10] = vorM;
  return f;
}

}  // namespace familytest
