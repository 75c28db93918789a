#pragma once
// Records of the logging adapter: one slot of its device table, the pointer block at the head
// of a stored device image, and the device information block as the adapter keeps it. Raw
// little-endian images with accessors at named offsets. Plain values: any thread.

#include <cstddef>
#include <cstdint>

#include "components/LittleEndian.h"
#include "devcom/readers/MeterRecords.h"

// One slot of the adapter's device table (command 0x81).
struct SModuleInfoRAM : RawRecord<20> {
  static constexpr size_t kOffIDDevice = 4;
  static constexpr size_t kOffSerial = 8;
  static constexpr size_t kOffPFlash = 14;
  static constexpr uint32_t kEmptyIDDevice = 0xFFFFFFFF;

  uint32_t IDDevice() const { return LoadLE32(Bytes + kOffIDDevice); }
  uint32_t SerialDevice() const { return LoadLE32(Bytes + kOffSerial); }
  // Flash address of the device's image (its pointer block) in the adapter.
  uint32_t PFlash() const { return LoadLE32(Bytes + kOffPFlash); }
  // The adapter dialog's test for a slot nobody filled.
  bool Empty() const { return SerialDevice() == 0 && IDDevice() == kEmptyIDDevice; }
};

// The 128-byte head of a stored device image: 26 archive group offsets and the archive base
// (the meter readers' flash-map setter takes it as SDevR88), then 16-bit offsets from pFlash of
// the stored structures (error and event archive: from the base).
struct SPointerLoginFlash : SDevR88 {
  static constexpr size_t kOffDeviceStruct = 108;
  static constexpr size_t kOffFlagsByte = 110;
  static constexpr size_t kOffSums = 112;
  static constexpr size_t kOffLastMeasure = 114;
  static constexpr size_t kOffArchiveCounters = 120;
  static constexpr size_t kOffDeviceFlags = 122;
  static constexpr size_t kOffHourSums = 124;
  static constexpr size_t kOffStopTime = 126;

  uint16_t Offset(size_t at) const { return LoadLE16(Bytes + at); }
};

// The 402-byte device information block as the adapter keeps it.
struct SDeviceStructFIFO : RawRecord<402> {};

// Records of two adapter events that nothing fires; their layouts are not used.
struct SArrayEventError;
struct SArrayEdit;
