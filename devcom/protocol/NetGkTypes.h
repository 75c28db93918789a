#pragma once
// Records and enumerations of the protocol engine's base command set. Plain values: any
// thread.

#include <cstdint>

enum TWorkType : uint8_t { wtNet4800, wtNet115200, wtIrDA, wtModem, wtNet9600 };

// The 14-byte identity a device answers with (little-endian on the wire).
struct SIDDevice {
  static constexpr int kSize = 14;
  static constexpr int kOffTypeDevice = 0;
  static constexpr int kOffVersion = 2;
  static constexpr int kOffIDDevice = 4;
  static constexpr int kOffSerialDevice = 8;
  static constexpr int kOffCondition = 12;

  uint16_t TypeDevice = 0;    // high byte: family and type text
  uint16_t Version = 0;       // program version x 100
  uint32_t IDDevice = 0;      // identity number
  uint32_t SerialDevice = 0;  // serial number
  uint16_t Condition = 0;     // high byte: condition text

  // Decodes the 14 bytes at `p`.
  static SIDDevice FromBytes(const uint8_t* p);
};

// Five 32-bit fields sent unchanged by SetTime.
struct SNextTime {
  static constexpr int kFields = 5;
  uint32_t Field[kFields] = {};
};
