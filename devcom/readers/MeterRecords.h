#pragma once
// Records the meter readers keep: raw little-endian images of device memory, handed unchanged
// to the data readers, which interpret them. Counters and heads the components use themselves
// are decoded into words. Plain values: any thread.

#include <cstddef>
#include <cstdint>

#include "components/LittleEndian.h"

template <size_t N>
struct RawRecord {
  static constexpr size_t kSize = N;
  uint8_t Bytes[N] = {};
};

// The pointer block in flash: 16-bit RAM addresses of the current-data records.
struct SPointerRAM : RawRecord<400> {
  static constexpr int kWords = 200;
  uint16_t Word(int k) const { return LoadLE16(Bytes + 2 * k); }
};
// The 18xx generation's whole 94-byte pointer block.
struct SPointerRAM_2618 : RawRecord<94> {
  static constexpr int kWords = 47;
  uint16_t Word(int k) const { return LoadLE16(Bytes + 2 * k); }
};

struct SDeviceFlagsDWord : RawRecord<24> {};
struct UModuleSumHoure : RawRecord<248> {};
struct SLastMeasure : RawRecord<152> {};
struct SAllSumm : RawRecord<560> {};
struct SModuleSumALLM : RawRecord<248> {};
struct SStopTimeHour : RawRecord<16> {};
// 14 one-byte fields read out of 16 bytes; the two bytes behind them stay 0.
struct S6x6FlagsByte : RawRecord<16> {
  static constexpr size_t kFields = 14;
};

// Error archive blocks: 16 entries {32-bit, 32-bit} (V2: {32-bit, 32-bit, 16-bit}).
struct SErrorRecord : RawRecord<128> {
  static constexpr int kEntries = 16;
  static constexpr size_t kEntrySize = 8;
  const uint8_t* Entry(int i) const { return Bytes + kEntrySize * i; }
};
struct SErrorRecordV2 : RawRecord<160> {
  static constexpr int kEntries = 16;
  static constexpr size_t kEntrySize = 10;
  const uint8_t* Entry(int i) const { return Bytes + kEntrySize * i; }
};
// Parameter-change (event) archive blocks: 16 entries of four bytes and three 32-bit values
// (V2: and one 16-bit value).
struct SEventRecord : RawRecord<256> {
  static constexpr int kEntries = 16;
  static constexpr size_t kEntrySize = 16;
  const uint8_t* Entry(int i) const { return Bytes + kEntrySize * i; }
};
struct SEventRecordV2 : RawRecord<288> {
  static constexpr int kEntries = 16;
  static constexpr size_t kEntrySize = 18;
  const uint8_t* Entry(int i) const { return Bytes + kEntrySize * i; }
};

// Archive counters: word 1 hour records written so far, word 2 day records (running counts).
struct SArhives {
  static constexpr size_t kSize = 12;
  static constexpr int kHourWord = 1;
  static constexpr int kDayWord = 2;
  uint32_t Word[3] = {};
};

// A head of 16-bit words: the error head (8 words) or a channel head (6 words, V2: 5; the
// words behind them are 0).
struct SHead {
  static constexpr int kWords = 8;
  uint16_t Word[kWords] = {};
};

// The descriptor of a module stored in the logging adapter: 26 offsets, a base, and the
// offsets of the error and event archives.
struct SDevR88 : RawRecord<128> {
  static constexpr int kOffsets = 26;
  static constexpr size_t kOffBase = 104;
  static constexpr size_t kOffErrorArchive = 116;
  static constexpr size_t kOffEventArchive = 118;
  uint32_t W(int k) const { return LoadLE32(Bytes + 4 * k); }
  uint32_t Base() const { return LoadLE32(Bytes + kOffBase); }
  uint16_t ErrorArchive() const { return LoadLE16(Bytes + kOffErrorArchive); }
  uint16_t EventArchive() const { return LoadLE16(Bytes + kOffEventArchive); }
};

// The 44-byte block of analog FIFO parameters, written to the device unchanged.
struct SAnalogParametrFifo : RawRecord<44> {};
