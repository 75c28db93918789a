/*
 * Encodes identities and information blocks into the little-endian byte images that a simulated
 * device holds, and derives a family and a default block from an identity. The information block
 * has two layouts, 402 and 476 bytes, chosen by the caller through `large`; they share the header
 * and differ in descriptor size, the place of the extras and the per-module channel bytes.
 */
#include "tests/sim/Records.h"

#include <algorithm>

namespace sim {
namespace {

// Offsets of the information block.
constexpr size_t kType = 0, kVersion = 2, kId = 4, kSerial = 8;
constexpr size_t kDescriptorCount = 35, kHasExtraTemperature = 36, kHasExtraPressure = 37,
                 kModuleCount = 38;
constexpr size_t kDescriptors = 52;
constexpr size_t kDescriptorSize402 = 50, kDescriptorSize476 = 58;
constexpr size_t kMaxDescriptors = 6;

struct ExtraOffsets {
  size_t temperatureType, temperatureChannels, pressureType, pressureChannels;
};
// The extras begin right after six descriptors: 52 + 6 * 50 = 352 in the small layout and 52 + 6 *
// 58 = 400 in the large one.
constexpr ExtraOffsets kExtras402{352, 362, 368, 378};
constexpr ExtraOffsets kExtras476{400, 410, 416, 426};
constexpr size_t kEnergy402 = 392, kEnergy476 = 440, kErrorEnergy476 = 450,
                 kSecondEnergy476 = 456, kEv12_476 = 462, kV03m476 = 468;

}  // namespace

// The fields are packed without padding: 2 + 2 + 4 + 4 + 2 = 14 bytes.
Bytes Identity::Encode() const {
  Bytes out;
  AppendLE(out, type, 2);
  AppendLE(out, version, 2);
  AppendLE(out, id, 4);
  AppendLE(out, serial, 4);
  AppendLE(out, condition, 2);
  return out;
}

Family FamilyOf(uint16_t type) {
  // The high byte selects the family: 0x1405 gives 0x14 and so F1400, while 0x1500 falls to Other.
  switch (type >> 8) {
    case 0x10: return Family::F1000;
    case 0x14: return Family::F1400;
    case 0x18:
    case 0x19:
    case 0x1A: return Family::F1800;
    default: return Family::Other;
  }
}

Bytes InfoBlock::Encode(bool large) const {
  // Starts zeroed, so every byte not written below reads as 0.
  Bytes b(large ? kSize476 : kSize402, 0);
  PutLE(&b[kType], type, 2);
  PutLE(&b[kVersion], version, 2);
  PutLE(&b[kId], id, 4);
  PutLE(&b[kSerial], serial, 4);
  // Modules past the sixth are left out; a seventh descriptor would run into the extras.
  const size_t count = std::min(modules.size(), kMaxDescriptors);
  b[kDescriptorCount] = static_cast<uint8_t>(count);
  b[kHasExtraTemperature] = extraTemperature ? 1 : 0;
  b[kHasExtraPressure] = extraPressure ? 1 : 0;
  // A negative moduleCount asks for the derived number: two modules plus an extra temperature give
  // 3, while the descriptor count stays 2. Zero or more is written as given, which lets a test
  // store a count that disagrees with the list.
  b[kModuleCount] = static_cast<uint8_t>(
      moduleCount >= 0 ? moduleCount
                       : static_cast<int>(count) + (extraTemperature ? 1 : 0) + (extraPressure ? 1 : 0));
  for (size_t i = 0; i < count; ++i) {
    const ModuleDescriptor& m = modules[i];
    uint8_t* d = &b[kDescriptors + i * (large ? kDescriptorSize476 : kDescriptorSize402)];
    PutLE(d, m.type, 2);
    for (size_t c = 0; c < 3; ++c) d[12 + c] = m.flow[c];
    // The small layout has three temperature channels at 15..17, the large one a fourth at 18.
    for (size_t c = 0; c < (large ? 4u : 3u); ++c) d[15 + c] = m.temperature[c];
    if (large) {
      for (size_t c = 0; c < 4; ++c) {
        PutFloatLE(d + 20 + 4 * c, m.temperatureConstants[c]);
        PutFloatLE(d + 36 + 4 * c, m.pressureConstants[c]);
        d[52 + c] = m.pressureChannels[c];
      }
      // These arrays hold one byte per module, indexed like the descriptors but outside them.
      b[kEnergy476 + i] = m.energy;
      b[kErrorEnergy476 + i] = m.errorEnergy;
      b[kSecondEnergy476 + i] = m.secondEnergy;
      b[kEv12_476 + i] = m.ev1_2;
      b[kV03m476 + i] = m.v03m;
    } else {
      for (size_t c = 0; c < 3; ++c) PutFloatLE(d + 30 + 4 * c, m.pressure402[c]);
      b[kEnergy402 + i] = m.energy;
    }
  }
  const ExtraOffsets& x = large ? kExtras476 : kExtras402;
  // Types and channels of the extras are written even when their flags are 0.
  PutLE(&b[x.temperatureType], extraTemperatureType, 2);
  for (size_t c = 0; c < 6; ++c) b[x.temperatureChannels + c] = extraTemperatureChannels[c];
  PutLE(&b[x.pressureType], extraPressureType, 2);
  for (size_t c = 0; c < 2; ++c) b[x.pressureChannels + c] = extraPressureChannels[c];
  return b;
}

// One module with flow channel 0, temperatures 0 and 1 and energy channel 0; device type 0x1405
// gives module type 5, and 0x1400 gives 1.
InfoBlock DefaultInfoBlock(const Identity& identity) {
  InfoBlock block;
  block.type = identity.type;
  block.version = identity.version;
  block.id = identity.id;
  block.serial = identity.serial;
  ModuleDescriptor module;
  // Module types are small numbers within the family: the device type's variant, at least 1.
  module.type = static_cast<uint16_t>((identity.type & 0xFF) != 0 ? identity.type & 0xFF : 1);
  module.flow[0] = 0;
  module.temperature[0] = 0;
  module.temperature[1] = 1;
  module.energy = 0;
  block.modules.push_back(module);
  return block;
}

}  // namespace sim
