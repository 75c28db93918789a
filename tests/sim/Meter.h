#pragma once
// A meter of the 10xx, 14xx or 18xx family (types 0x10xx, 0x14xx, 0x18xx, 0x19xx, 0x1Axx) and
// the builder of its memory image: everything is placed where the master's built-in flash map
// looks for it. A real 18xx-generation device identifies as 0x1800, 0x1900 or 0x1A00 (its
// module types are in its block), and only those reach the family that reads the 476-byte
// block after a search; other type words of the generation suit tests that read a module
// directly.
//
// Fresh meter: identity as given; pointer block at 0x10 (70 bytes, 94 in the 18xx generation)
// whose words point at the RAM records below; the information block at 0x100 (402 bytes, 476
// in the 18xx generation; DefaultInfoBlock); archive counters at 0x2900 all 0; everything else 0.
//
// Commands answered besides identity and memory (Device): 0x08 module counter (6-byte reply),
// 0x5A write to address 202, 0x55, 0x50, 0x51, 0x53 (acknowledged), 0x54 data, 0x07 and 0x0A
// (16-bit sum of flash bytes), 0x80..0x8A control and analog FIFO, 0x91, boot loader 0xE0..0xE7.
//
// Threads and ownership: as Device.

#include "tests/sim/Device.h"

namespace sim {

class Meter : public Device {
 public:
  // Pointer-block words that address RAM records, and where a fresh meter keeps the records.
  static constexpr int kWordDeviceFlags = 2, kWordFlagsByte = 3, kWordLast = 6,
                       kWordAnalogParameters = 8, kWordSums = 10, kWordEVh = 15,
                       kWordStopTime = 16;
  static constexpr uint16_t kRamDeviceFlags = 0x0200;     // SDeviceFlagsDWord, 24 bytes
  static constexpr uint16_t kRamFlagsByte = 0x0220;       // S6x6FlagsByte, 16 bytes
  static constexpr uint16_t kRamLast = 0x0300;            // SLastMeasure, 152 bytes
  static constexpr uint16_t kRamAnalogParameters = 0x0400;  // 44 bytes
  static constexpr uint16_t kRamSums = 0x0500;            // module sums, 248 bytes
  static constexpr uint16_t kRamEVh = 0x0600;             // 12 x 32-bit
  static constexpr uint16_t kRamStopTime = 0x0640;        // 16 bytes
  static constexpr size_t kPointerBlockSize = 70, kPointerBlockSize2618 = 94;

  Meter(std::recursive_mutex& lock, uint8_t address, const Identity& identity);

  Family GetFamily() const { return family_; }
  bool Is2618() const { return family_ == Family::F1800; }
  // Error and event archive bases of this generation (0x72568/0x74458, 18xx 0xD5000/0xE0000).
  uint32_t ErrorBase() const;
  uint32_t EventBase() const;

  // Pointer block word k (a RAM address).
  void SetPointerWord(int k, uint16_t ramAddress);
  uint16_t PointerWord(int k) const;
  // Writes `data` into RAM at pointer word k.
  void SetRamRecord(int k, const Bytes& data);
  void SetLastMeasure(const Bytes& data152) { SetRamRecord(kWordLast, data152); }
  void SetDeviceFlags(const Bytes& data24) { SetRamRecord(kWordDeviceFlags, data24); }
  void SetFlagsByte(const Bytes& data16) { SetRamRecord(kWordFlagsByte, data16); }
  void SetModuleSums(const Bytes& data248) { SetRamRecord(kWordSums, data248); }
  void SetStopTime(const Bytes& data16) { SetRamRecord(kWordStopTime, data16); }
  void SetEVh(const Bytes& data48) { SetRamRecord(kWordEVh, data48); }

  // The information block at 0x100, in this generation's layout.
  void SetInfoBlock(const InfoBlock& block);
  // Archive counters at 0x2900: word 0, hour records written, day records written.
  void SetArchiveCounters(uint32_t word0, uint32_t hours, uint32_t days);
  void SetAllSums(const Bytes& data560) { WriteFlash(kAllSumsAddress, data560); }
  void SetDaySums(const Bytes& data328) { WriteFlash(kDaySumsAddress, data328); }
  void SetEditCounters(const Bytes& data28) { WriteFlash(kEditCountersAddress, data28); }

  // Archive rings where this meter keeps them. The 14xx and 18xx generations keep hour and day
  // records (V2 layout, 256/264-byte records by firmware version; 18xx: 2160/1100 records of
  // 256 bytes): `field` is the byte offset in a record (V2Field...). The 10xx generation keeps
  // contiguous rings at flash-map slots: 38 + channel hour values, 98 + channel day values, 156
  // hour times, 157 day times (4-byte elements; `records` and `element` as the reader uses them).
  RingLayout HourRing(uint32_t field, uint32_t element) const;
  RingLayout DayRing(uint32_t field, uint32_t element) const;
  static RingLayout SlotRing(int slot, uint32_t records, uint32_t element) {
    return ContiguousRing(DefaultFlashSlot(slot), records, element);
  }

  // Error and parameter-change pages of this meter's bases.
  PageLayout ErrorPageAt(PageGeneration g, uint32_t i) const { return ErrorPage(g, ErrorBase(), i); }
  PageLayout ErrorChannelPageAt(PageGeneration g, uint32_t a, uint32_t b) const {
    return ErrorChannelPage(g, ErrorBase(), a, b);
  }
  PageLayout EventPageAt(PageGeneration g, uint32_t i) const { return EventPage(g, EventBase(), i); }

  // Module counter answer (command 0x08); default 1.
  void SetModuleCount(int8_t count);
  // The analog signal that 0x82 reads after 0x81 (at most `chunkLimit` bytes per reply, 0: as
  // asked), and the answer byte of 0x86 with a parameter.
  void SetAnalogSignal(const Bytes& signal, size_t chunkLimit = 0);
  void SetAnalogCommandAnswer(uint8_t value);
  // Last parameters of the commands that only set something (0x50, 0x51, 0x53).
  Bytes LastParameters(uint8_t code) const;

 protected:
  Reply Answer(const Request& request) override;

 private:
  Reply AnswerControl(const Request& request);

  Family family_;
  int8_t moduleCount_ = 1;
  Bytes analogSignal_;
  size_t analogChunkLimit_ = 0;
  size_t analogPosition_ = 0;
  uint8_t analogAnswer_ = 0;
  std::map<uint8_t, Bytes> lastParameters_;
};

}  // namespace sim
