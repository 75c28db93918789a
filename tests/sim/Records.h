#pragma once
// Records a device keeps and sends: the 14-byte identity and the device information block
// (402 bytes for the 10xx and 14xx generations, 476 bytes for the 18xx generation).
// Plain values, any thread.

#include <array>
#include <cstdint>
#include <vector>

#include "tests/sim/Bytes.h"

namespace sim {

// Identity answer: type, version x 100, identity number, serial number, condition word.
struct Identity {
  uint16_t type = 0;
  uint16_t version = 0;
  uint32_t id = 0;
  uint32_t serial = 0;
  uint16_t condition = 0;

  static constexpr size_t kSize = 14;
  Bytes Encode() const;
};

// The family of a device type: 0x10xx, 0x14xx, or the 18xx generation (0x18xx, 0x19xx, 0x1Axx).
enum class Family { F1000, F1400, F1800, Other };
Family FamilyOf(uint16_t type);

constexpr uint8_t kNoChannel = 255;

// One module descriptor of the information block. Fields that exist only in the 476-byte layout
// are ignored by the 402-byte encoding, and the reverse.
struct ModuleDescriptor {
  uint16_t type = 0;
  std::array<uint8_t, 3> flow{kNoChannel, kNoChannel, kNoChannel};               // +12..+14
  std::array<uint8_t, 4> temperature{kNoChannel, kNoChannel, kNoChannel, kNoChannel};  // +15..
  std::array<float, 3> pressure402{};            // 402: floats at +30, +34, +38
  std::array<float, 4> temperatureConstants{};   // 476: floats at +20..+32
  std::array<float, 4> pressureConstants{};      // 476: floats at +36..+48
  std::array<uint8_t, 4> pressureChannels{kNoChannel, kNoChannel, kNoChannel, kNoChannel};  // 476: +52..
  uint8_t energy = kNoChannel;        // 402: byte 392 + i; 476: byte 440 + i
  uint8_t errorEnergy = kNoChannel;   // 476: byte 450 + i
  uint8_t secondEnergy = kNoChannel;  // 476: byte 456 + i
  uint8_t ev1_2 = 0;                  // 476: byte 462 + i
  uint8_t v03m = 0;                   // 476: byte 468 + i
};

struct InfoBlock {
  uint16_t type = 0;
  uint16_t version = 0;
  uint32_t id = 0;
  uint32_t serial = 0;
  std::vector<ModuleDescriptor> modules;  // at most 6 are encoded; byte 35 = their count
  bool extraTemperature = false;
  uint16_t extraTemperatureType = 0;
  std::array<uint8_t, 6> extraTemperatureChannels{kNoChannel, kNoChannel, kNoChannel,
                                                  kNoChannel, kNoChannel, kNoChannel};
  bool extraPressure = false;
  uint16_t extraPressureType = 0;
  std::array<uint8_t, 2> extraPressureChannels{kNoChannel, kNoChannel};
  int moduleCount = -1;  // byte 38; -1: modules plus extras

  static constexpr size_t kSize402 = 402, kSize476 = 476;
  // The block's bytes: 476-byte layout when `large`, else 402.
  Bytes Encode(bool large) const;
};

// The information block a fresh meter of this identity carries: one module whose type is the
// device type's low byte (1 when that is 0), flow channel A 0, temperature channels A 0 and
// B 1, energy channel 0.
InfoBlock DefaultInfoBlock(const Identity& identity);

}  // namespace sim
