#pragma once
// The device information block: how a meter describes itself and its measuring modules. The
// 10xx and 14xx generations keep 402 bytes, the 18xx generation 476 bytes; both start alike
// and differ in the module descriptors and the tail. Offsets are little-endian byte offsets.
// Pure functions over a caller's buffer; any thread.

#include <cstddef>
#include <cstdint>

#include "components/LittleEndian.h"

namespace family {

// Offsets shared by both layouts.
inline constexpr size_t kBlockTypeOffset = 0;         // 16-bit device type
inline constexpr size_t kBlockVersionOffset = 2;      // 16-bit firmware version x 100
inline constexpr size_t kBlockIdentityOffset = 4;     // 32-bit identity
inline constexpr size_t kBlockSerialOffset = 8;       // 32-bit serial number
inline constexpr size_t kBlockDescriptorCount = 35;   // descriptors in use
inline constexpr size_t kBlockHasExtraTemp = 36;      // not 0: extra temperature module
inline constexpr size_t kBlockHasExtraPressure = 37;  // not 0: extra pressure module
inline constexpr size_t kBlockModuleCount = 38;       // modules, extra ones included
inline constexpr size_t kBlockDescriptorBase = 52;
inline constexpr size_t kBlockDescriptorPlaces = 6;

inline constexpr size_t kBlockSize402 = 402;
inline constexpr size_t kBlockSize476 = 476;
// An adapter slot whose block carries this identity holds no device.
inline constexpr uint32_t kEmptySlotIdentity = 0xC3C3C3C3u;

// Offsets within a module descriptor shared by both layouts.
inline constexpr size_t kDescModuleType = 0;  // 16-bit
inline constexpr size_t kDescFlowA = 12;      // flow channels A, B, C at 12, 13, 14
inline constexpr size_t kDescTempA = 15;      // temperature channels A, B, C (D in 476) from 15

// 402-byte descriptor: three pressure floats.
inline constexpr size_t kDesc402PressureA = 30;  // floats at 30, 34, 38
// 476-byte descriptor: constants and pressure channels.
inline constexpr size_t kDesc476TempConstA = 20;      // floats at 20, 24, 28, 32
inline constexpr size_t kDesc476PressureConstA = 36;  // floats at 36, 40, 44, 48
inline constexpr size_t kDesc476PressureChanA = 52;   // bytes 52..55

// Per-module byte tables at the block's tail, indexed by module number.
inline constexpr size_t kBlock402Energy = 392;
inline constexpr size_t kBlock476Energy = 440;
inline constexpr size_t kBlock476ErrorEnergy = 450;
inline constexpr size_t kBlock476SecondEnergy = 456;
inline constexpr size_t kBlock476Energy1_2 = 462;
inline constexpr size_t kBlock476V03M = 468;

// Where the parts that differ between the two generations lie.
struct TBlockLayout {
  size_t size;
  size_t descriptorSize;
  size_t extraTempType;         // 16-bit module type of the extra temperature module
  size_t extraTempChannels;     // its six channels A..F
  size_t extraPressureType;     // 16-bit module type of the extra pressure module
  size_t extraPressureChannels; // its two channels A, B
};

inline constexpr TBlockLayout kLayout402{kBlockSize402, 50, 352, 362, 368, 378};
inline constexpr TBlockLayout kLayout476{kBlockSize476, 58, 400, 410, 416, 426};

inline uint32_t BlockSerial(const uint8_t* block) { return LoadLE32(block + kBlockSerialOffset); }
inline uint32_t BlockIdentity(const uint8_t* block) {
  return LoadLE32(block + kBlockIdentityOffset);
}
inline uint16_t BlockType(const uint8_t* block) { return LoadLE16(block + kBlockTypeOffset); }
inline uint16_t BlockVersion(const uint8_t* block) {
  return LoadLE16(block + kBlockVersionOffset);
}

// Descriptors in use, at most the block's six places (a larger count is outside the format).
size_t BlockDescriptorsInUse(const uint8_t* block);

// Descriptor i of a block laid out as `layout`.
inline const uint8_t* BlockDescriptor(const uint8_t* block, const TBlockLayout& layout, size_t i) {
  return block + kBlockDescriptorBase + layout.descriptorSize * i;
}

}  // namespace family
