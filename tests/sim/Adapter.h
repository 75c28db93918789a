#pragma once
// The logging adapter (net address 203 by default): its identity, the slot table (command 0x80
// counts the slots in a fixed 6-byte reply, 0x81 sends one 20-byte slot record) and the device
// images it keeps in flash, read with 0x31 and 0x90 like a meter's memory.
//
// Image of a device at pFlash (its pointer block; the archive base at byte 104 is pFlash itself,
// so offsets from pFlash and from the base agree):
//   +0     pointer block, 128 bytes: words 0..25 archive group offsets (from the base), base,
//          16-bit offsets: 108 information block, 110 flags byte, 112 sums, 114 last measurement,
//          116 error archive, 118 event archive, 120 archive counters, 122 device flags,
//          124 hour sums, 126 stop time
//   +128   information block (first 402 bytes)     +532  flags byte (16)     +548  sums (560)
//   +1108  last measurement (152)            +1260 archive counters (12)
//   +1272  device flags (12)                 +1284 hour sums (248)     +1532 stop time (16)
//   +0x0800 error archive (second generation pages), +0x2800 event archive
//   archive group w at +0x4000 + w * 0x40000; rings inside a group are contiguous arrays, one
//   per channel at the channel step the readers use (4488/2376 for 4-byte, 8976/4752 for
//   8-byte values).
// Slot record (20 bytes): 0-1 type, 2-3 version, 4-7 identity, 8-11 serial, 12-13 0,
// 14-17 pFlash, 18-19 0. A slot nobody filled reads as empty: serial 0, identity 0xFFFFFFFF.
//
// Threads and ownership: as Device.

#include <memory>

#include "tests/sim/Device.h"

namespace sim {

class Adapter;

// One stored device image; a handle into the adapter's flash (valid for the network's life).
class AdapterImage {
 public:
  static constexpr uint32_t kPointerBlock = 0, kInfoBlock = 128, kFlagsByte = 532, kSums = 548,
                            kLast = 1108, kCounters = 1260, kDeviceFlags = 1272,
                            kHourSums = 1284, kStopTime = 1532, kErrorArchive = 0x0800,
                            kEventArchive = 0x2800, kGroups = 0x4000, kGroupSize = 0x40000;
  static constexpr uint32_t kHourStep4 = 4488, kDayStep4 = 2376, kHourStep8 = 8976,
                            kDayStep8 = 4752;

  uint32_t PFlash() const { return pFlash_; }
  int Slot() const { return slot_; }

  void SetInfoBlock(const InfoBlock& block);  // its first 402 bytes, in the device's layout
  void SetFlagsByte(const Bytes& data16);
  void SetSums(const Bytes& data);            // SAllSumm (560) or SModuleSumALLM (248)
  void SetLastMeasure(const Bytes& data152);
  void SetArchiveCounters(uint32_t word0, uint32_t hours, uint32_t days);
  void SetDeviceFlags(const Bytes& data12);
  void SetHourSums(const Bytes& data248);
  void SetStopTime(const Bytes& data16);

  // Flash address of archive group w (0..25).
  uint32_t GroupAddress(int w) const { return pFlash_ + kGroups + kGroupSize * static_cast<uint32_t>(w); }
  // The contiguous ring of channel `channel` in group w.
  RingLayout Ring(int w, uint32_t channel, uint32_t channelStep, uint32_t records,
                  uint32_t element) const {
    return ContiguousRing(GroupAddress(w) + channel * channelStep, records, element);
  }
  PageLayout ErrorPageAt(uint32_t i) const {
    return ErrorPage(PageGeneration::V2, pFlash_ + kErrorArchive, i);
  }
  PageLayout ErrorChannelPageAt(uint32_t a, uint32_t b) const {
    return ErrorChannelPage(PageGeneration::V2, pFlash_ + kErrorArchive, a, b);
  }
  PageLayout EventPageAt(uint32_t i) const {
    return EventPage(PageGeneration::V2, pFlash_ + kEventArchive, i);
  }

 private:
  friend class Adapter;
  AdapterImage(Adapter& adapter, uint32_t pFlash, int slot)
      : adapter_(adapter), pFlash_(pFlash), slot_(slot) {}
  void Put(uint32_t offset, const Bytes& data, size_t size);

  Adapter& adapter_;
  uint32_t pFlash_;
  int slot_;
};

class Adapter : public Device {
 public:
  static constexpr uint32_t kFirstImage = 0x100000, kImageSpacing = 0x800000;
  static constexpr size_t kSlotRecordSize = 20;

  Adapter(std::recursive_mutex& lock, uint8_t address, const Identity& identity);

  // Stores a device image in the next slot and returns it; the slot record carries the block's
  // type, version, identity, serial and the image's pFlash.
  AdapterImage& AddImage(const InfoBlock& block);
  AdapterImage& Image(int index);
  size_t ImageCount() const;
  // Replaces a slot record (for empty or odd slots).
  void SetSlotRecord(int slot, const Bytes& record20);
  void SetEmptySlot(int slot);
  // The 0x80 answer; by default the number of images.
  void SetModuleCounter(uint8_t count);

 protected:
  Reply Answer(const Request& request) override;

 private:
  Bytes SlotRecord(int slot) const;

  std::vector<std::unique_ptr<AdapterImage>> images_;
  std::map<int, Bytes> slots_;
  std::optional<uint8_t> moduleCounter_;
};

}  // namespace sim
