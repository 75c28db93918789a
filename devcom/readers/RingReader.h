#pragma once
// TRingReader: the protocol engine with what the meter reader (TNewNetGk_6x6) and the logging
// adapter's reader (TAdapterReader) share: the V2 archive read (0x90), the result arrays and
// the archive ring reads that fill them, and the runner of multi-part record reads.
//
// A multi-part read is a list of parts, each one request whose reply lands in Scratch at its
// place; it saves the caller's OnReceiveExecuted, installs its own reply step and issues the
// parts one after the other. A reply shorter than its part counts as none (the time-out
// resends the part). After the last part the caller's handler is back and the read's finish
// runs (it fires the record event, and may start the next read at once).
//
// A ring read saves the caller's OnReceiveExecuted, installs its own reply step and fetches
// the member's plan chunk by chunk (0x31 or 0x90 by the member's transport) into the array of
// its element size, showing the records still to come on StatusLabel. Then it fires the
// member's array event and puts the caller's handler back afterwards, so that event's handler
// starts the next request from a timer, not directly. A read that ends in OnTimeOut leaves
// its step installed.
//
// Threads: device thread only (as TNewNetGk). Ownership: StatusLabel is the caller's and must
// outlive the ring reads that use it; the arrays are the component's, and an array event's
// pointer is valid until the next ring read.

#include <cstdint>

#include "devcom/readers/MeterRecords.h"
#include "devcom/protocol/NewNetGk.h"
#include "devcom/readers/RingRead.h"

class TVqLabel;

// The ring members: sizes, layout, transport and event of each ring read.
enum class RingEventId : uint8_t {
  HourLong, DayLong, HourShort, DayShort, V2HourShort, V2DayShort,
  V2HourLong, V2DayLong, V2HourDLong, V2DayDLong
};
enum class RingTransport : uint8_t { FlashLarge, ArchiveV2 };
struct RingMember {
  RingSpec spec;  // stride filled in by the request
  RingTransport transport;
  int counterWord;  // SArhives word holding the ring's record count
  RingEventId event;
};

class TRingReader : public TNewNetGk {
 public:
  template <typename Record>
  using TRecordEvent = TMethod<const Record*>;
  using TLongArrayEvent = TMethod<int32_t, const int32_t*>;    // cout, Arrray
  using TShortArrayEvent = TMethod<int32_t, const int16_t*>;
  using TDLongArrayEvent = TMethod<int32_t, const int64_t*>;
  using THeadWordEvent = TMethod<const uint16_t*>;

  static constexpr int kArraySize = 2160;  // a whole 18xx hour ring

  explicit TRingReader(void* owner = nullptr) : TNewNetGk(owner) {}

  // 0x90: the data reply goes to OnReceiveExecuted; a length above 252 is refused.
  bool ReadArhiveV2(uint32_t address, uint8_t length, uint8_t elementSize);

  // The V2 ring events: the records read, then the array they are in.
  TShortArrayEvent OnArhivesV2HourShort;
  TLongArrayEvent OnArhivesV2HourLong, OnArhivesV2DayLong;
  TDLongArrayEvent OnArhivesV2HourDLong, OnArhivesV2DayDLong;
  TShortArrayEvent OnArhivesV2DayShort;

  TVqLabel* StatusLabel = nullptr;  // ring read progress; null: none
  int32_t RingStride = 0;           // the stride of the last strided ring read
  RingChunkDriver Ring;  // RingBase, RingOffset, RingFirst, RingSecond, RingTotal, RingChunk
  int32_t LongArray[kArraySize] = {};
  int64_t DLongArray[kArraySize] = {};
  int16_t ShortArray[kArraySize] = {};
  TReceiveExecutedEvent SavedReceiveExecuted;  // the caller's handler during a read

 protected:
  // Calls a copy of the event: the handler may replace the event it runs from.
  template <typename Event, typename... Args>
  static void Fire(const Event& event, Args... args) {
    Event copy = event;
    copy(args...);
  }
  static bool InRange(int i, int count) { return i >= 0 && i < count; }
  // The first `words` little-endian words of `bytes`; the rest of the head 0.
  static void DecodeHead(SHead& head, const uint8_t* bytes, int words);

  // The caller's handler back in place.
  void RestoreHandler() { OnReceiveExecuted = SavedReceiveExecuted; }

  // Multi-part reads.
  enum class PartKind : uint8_t {
    Flash,             // 0x31 at address
    RAM,               // RAM at address
    RAMAtScratchWord,  // RAM at the address in Scratch word `address`
    ZeroWrite,         // zeros written to flash at address; acknowledged
    Command,           // command code `address`, no parameters; acknowledged
    DataCommand,       // command code `address` with one `parameter` byte; data reply
  };
  struct SequencePart {
    PartKind kind;
    uint32_t address;
    uint8_t length;
    uint16_t at;  // where the reply goes in Scratch
    uint8_t parameter;
  };
  using SequenceFinish = void (*)(TRingReader* self);
  static constexpr int kMaxParts = 36;
  static constexpr int kScratchSize = 600;

  void BeginSequence(SequenceFinish finish);
  void AddPart(PartKind kind, uint32_t address, uint8_t length, uint16_t at = 0,
               uint8_t parameter = 0);
  // Saves the caller's handler, installs the sequence's step and issues the first part.
  // Nothing happens without a port or parts.
  void RunSequence();

  SequencePart Parts[kMaxParts] = {};
  int PartCount = 0;
  int32_t Step = 0;
  uint8_t LastAck = 0;  // the acknowledgement of the last acknowledged part
  uint8_t Scratch[kScratchSize] = {};
  uint8_t ZeroBlock[1000] = {};

  // Reads `member` of the ring whose element 0 is at `base` (a negative stride counts as 0):
  // `counter` records written so far, `from` of them the caller has, count 0 = every new
  // record, at most `capacity` elements stored; `keepStride` puts `stride` in RingStride.
  // Nothing happens without a port.
  void StartRingRead(RingMember member, uint32_t base, uint32_t counter, uint32_t from,
                     int32_t stride, int32_t count, uint32_t capacity, bool keepStride);
  // Fires the array event of `event` with the records read; a reader with more ring events
  // than the V2 ones extends it.
  virtual void FireRingEvent(RingEventId event, int32_t records);

 private:
  bool IssueRingRequest(const RingRequest& request);
  bool IssuePart(const SequencePart& part);
  void SequenceReply(int16_t length, const uint8_t* buffer);
  void RingReply(int16_t length, const uint8_t* buffer);
  RingArray ArrayFor(uint32_t elementSize, uint32_t capacity);

  RingMember ringMember_{};
  SequenceFinish sequenceFinish_ = nullptr;
};
