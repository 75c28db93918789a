/*
 * Reads and clears the meter's records by building a list of parts, such as flash reads, RAM reads
 * and zero writes, and letting the inherited sequence run them. Data lands in the shared Scratch
 * buffer; a finish function then copies it into a member record and fires that record's event.
 * Fixed RAM records are found through RAMPointer, so a pointer read has to come first, and ring
 * reads likewise need the counters GetFArhives stores. The finish functions capture nothing, so
 * block indexes reach them through ReadIndex and ReadSubIndex.
 */
#include "devcom/readers/NewNetGk_6x6.h"

#include <cstring>

#include "devcom/readers/ArchiveLayout.h"
#include "devcom/protocol/NetParams.h"

// Copied from the built-in layout at startup and changed in place by SetFlashAddress, so a rebase
// through one object moves the addresses for the others that use this table.
TFlashAddress TNewNetGk_6x6::FlashAddress = flashmap::BuiltIn();

namespace {

constexpr uint8_t kCmdSaveData = 0x80;
constexpr uint8_t kCmdAnalogStart = 0x81;
constexpr uint8_t kCmdAnalogRead = 0x82;
constexpr uint8_t kCmdAnalogEnd = 0x83;
constexpr uint8_t kCmdStartFlowCalculation = 0x84;
constexpr uint8_t kCmdStartTermCalculation = 0x85;
constexpr uint8_t kCmdADCPressData = 0x86;
constexpr uint8_t kCmdTestArhiveV2 = 0x91;

// 70 bytes are 35 words. PointerRAM keeps them all, while RAMPointer takes just the first 17.
constexpr uint8_t kDefaultPointerBytes = 70;
constexpr int kPointerWordFlags = 2;
constexpr int kPointerWordFlagsByte = 3;
constexpr int kPointerWordLast = 6;
constexpr int kPointerWordSums = 10;
// Index 16 is the last word RAMPointer holds, so the pointer read must cover at least 34 bytes for
// GetStopTimeHour to use a current address.
constexpr int kPointerWordStopTime = 16;

using archive::kHeadBytes;
using archive::kV1;
using archive::kV2;
constexpr uint32_t kClearedChannelHeads = 33;  // the V1 and V2 channel heads together

constexpr uint16_t kHourRing = 1080, kDayRing = 550;
constexpr RingMember kRing(uint32_t records, uint32_t element, RingLayout layout, RingStart start,
                           RingTransport transport, int counter, RingEventId event) {
  return RingMember{RingSpec{records, element, 0, layout, start}, transport, counter, event};
}
constexpr auto C = RingLayout::Contiguous;
constexpr auto S = RingLayout::Strided;
constexpr auto Oldest = RingStart::Oldest;
constexpr auto Later = RingStart::OneLaterFromZero;
constexpr auto F31 = RingTransport::FlashLarge;
constexpr auto V2 = RingTransport::ArchiveV2;
constexpr int H = SArhives::kHourWord;
constexpr int D = SArhives::kDayWord;
constexpr RingMember kHourLong = kRing(kHourRing, 4, C, Oldest, F31, H, RingEventId::HourLong);
constexpr RingMember kDayLong = kRing(kDayRing, 4, C, Oldest, F31, D, RingEventId::DayLong);
constexpr RingMember kHourShort = kRing(kHourRing, 2, C, Oldest, F31, H, RingEventId::HourShort);
constexpr RingMember kDayShort = kRing(kDayRing, 2, C, Oldest, F31, D, RingEventId::DayShort);
// The six V2 rings are not interchangeable. The two short ones start at Oldest like the flash
// rings, while the four wider ones use OneLaterFromZero; and the short hour ring is the one marked
// contiguous, the other five being strided.
constexpr RingMember kHourShortV2 =
    kRing(kHourRing, 2, C, Oldest, V2, H, RingEventId::V2HourShort);
constexpr RingMember kDayShortV2 = kRing(kDayRing, 2, S, Oldest, V2, D, RingEventId::V2DayShort);
constexpr RingMember kHourLongV2 = kRing(kHourRing, 4, S, Later, V2, H, RingEventId::V2HourLong);
constexpr RingMember kDayLongV2 = kRing(kDayRing, 4, S, Later, V2, D, RingEventId::V2DayLong);
constexpr RingMember kHourDLongV2 =
    kRing(kHourRing, 8, S, Later, V2, H, RingEventId::V2HourDLong);
constexpr RingMember kDayDLongV2 = kRing(kDayRing, 8, S, Later, V2, D, RingEventId::V2DayDLong);

}  // namespace

TNewNetGk_6x6::TNewNetGk_6x6(void* owner)
    : TNewNetGk_6x6(owner, MeterGeneration{&FlashAddress, flashmap::kArchiveSlots6x6, false}) {}

// The generation decides which flash map and archive slots the shared code works on and how
// GetFPointerRAM reads, so a derived reader reuses these methods by passing its own.
TNewNetGk_6x6::TNewNetGk_6x6(void* owner, const MeterGeneration& generation)
    : TRingReader(owner), generation_(generation) {}

// ---- control commands ----------------------------------------------------------------------

void TNewNetGk_6x6::SaveData(uint8_t value) {
  Request(kCmdSaveData, &value, 1, ReplyKind::Acknowledge);
}
void TNewNetGk_6x6::AnalogStart(uint8_t value) {
  Request(kCmdAnalogStart, &value, 1, ReplyKind::Acknowledge);
}
bool TNewNetGk_6x6::AnalogRead(uint16_t address, uint8_t length) {
  // An overlong read is refused with false and nothing is sent; otherwise the result is that of
  // Request.
  if (length > kMaxReadLength) return false;
  NetParams p;
  p.U16(address).U8(length);
  return Request(kCmdAnalogRead, p.bytes, p.size, ReplyKind::Data);
}
void TNewNetGk_6x6::AnalogEnd() { Request(kCmdAnalogEnd, nullptr, 0, ReplyKind::Acknowledge); }
void TNewNetGk_6x6::StartFlowCalculation(uint8_t value) {
  Request(kCmdStartFlowCalculation, &value, 1, ReplyKind::Acknowledge);
}
void TNewNetGk_6x6::StartTermCalculation() {
  Request(kCmdStartTermCalculation, nullptr, 0, ReplyKind::Acknowledge);
}
void TNewNetGk_6x6::GetADCPressData() { Request(kCmdADCPressData, nullptr, 0, ReplyKind::Data); }
void TNewNetGk_6x6::TestArhiveV2(uint8_t a, uint32_t b, uint16_t c) {
  NetParams p;
  p.U8(a).U32(b).U16(c);
  Request(kCmdTestArhiveV2, p.bytes, p.size, ReplyKind::Data);
}

// ---- sequences -----------------------------------------------------------------------------

void TNewNetGk_6x6::BeginSequence(Finish finish) {
  // The base class calls back with a TRingReader pointer, so the typed finish function is kept
  // here and a small adapter casts back before calling it. There is one finish_ per object:
  // beginning another sequence replaces it. A null finish ends the sequence without an event.
  finish_ = finish;
  TRingReader::BeginSequence([](TRingReader* reader) {
    auto* self = static_cast<TNewNetGk_6x6*>(reader);
    if (self->finish_) self->finish_(self);
  });
}

// Copies the first bytes of Scratch into the member record, then hands the event a pointer to that
// member. The handler therefore sees the object's own copy, which stays until the same record is
// read again, while Scratch is reused by the next sequence.
template <typename Record>
void TNewNetGk_6x6::Deliver(Record& record, const TRecordEvent<Record>& event, size_t bytes) {
  std::memcpy(record.Bytes, Scratch, bytes);
  Fire(event, &record);
}

// ---- record reads --------------------------------------------------------------------------

void TNewNetGk_6x6::ReadPointerBlock(uint8_t n) {
  BeginSequence([](TNewNetGk_6x6* self) {
    // The lambda cannot capture n, so the length is taken back from the part that was queued
    // below.
    const uint8_t n = self->Parts[0].length;
    // Bytes from n onward keep what an earlier, longer read left there: a 4-byte read renews words
    // 0 and 1 only.
    std::memcpy(self->PointerRAM.Bytes, self->Scratch, n);
    // A word is decoded only when both its bytes were read, so n = 5 gives words 0 and 1 and
    // ignores the fifth byte.
    for (int k = 0; k < kPointerWords && 2 * k + 1 < n; ++k)
      self->RAMPointer[k] = LoadLE16(self->Scratch + 2 * k);
    Fire(self->OnPointerRAM, static_cast<const SPointerRAM*>(&self->PointerRAM));
  });
  AddPart(PartKind::Flash, static_cast<uint32_t>(Slot(flashmap::kPointerBlock)), n);
  RunSequence();
}

// Reads the RAM addresses that the record reads depend on. A generation with a fixed pointer block
// ignores n and reads 38 bytes; otherwise 0 means the default length, and a negative or too large
// n sends nothing.
void TNewNetGk_6x6::GetFPointerRAM(int n) {
  if (generation_.fixedPointerBlock) {
    constexpr uint8_t kFixedPointerBytes = 38;
    BeginSequence([](TNewNetGk_6x6* self) {
      std::memcpy(self->PointerRAM.Bytes, self->Scratch, kFixedPointerBytes);
      // The event gets this local copy, with words past the 17th left at 0, although PointerRAM
      // holds all 38 bytes. It exists only while the handler runs, so a handler that needs it
      // later must copy it.
      SPointerRAM words;  // exactly the 17 words of RAMPointer
      for (int k = 0; k < kPointerWords; ++k) {
        self->RAMPointer[k] = LoadLE16(self->Scratch + 2 * k);
        StoreLE16(words.Bytes + 2 * k, self->RAMPointer[k]);
      }
      Fire(self->OnPointerRAM, static_cast<const SPointerRAM*>(&words));
    });
    AddPart(PartKind::Flash, static_cast<uint32_t>(Slot(flashmap::kPointerBlock)),
            kFixedPointerBytes);
    RunSequence();
    return;
  }
  if (n == 0) n = kDefaultPointerBytes;
  // Checked while n is still an int, because the cast to uint8_t below would turn 256 into 0.
  if (n < 0 || n > kMaxReadLength) return;
  ReadPointerBlock(static_cast<uint8_t>(n));
}

void TNewNetGk_6x6::GetFArhives() {
  BeginSequence([](TNewNetGk_6x6* self) {
    // The three counters are little-endian 32-bit words. StartRing later picks the hour or the day
    // word from this copy, so it must be renewed before a ring read that should include new
    // records.
    for (int k = 0; k < 3; ++k) self->Arhives.Word[k] = LoadLE32(self->Scratch + 4 * k);
    Fire(self->OnArhives, static_cast<const SArhives*>(&self->Arhives));
  });
  AddPart(PartKind::Flash, static_cast<uint32_t>(Slot(flashmap::kArchiveCounters)),
          SArhives::kSize);
  RunSequence();
}

void TNewNetGk_6x6::GetDeviceFDW() {
  BeginSequence([](TNewNetGk_6x6* self) { self->Deliver(self->DeviceFDW, self->OnDeviceFDW); });
  // The address is taken from RAMPointer when the part is queued, so a pointer read started just
  // before has to finish first.
  AddPart(PartKind::RAM, RAMPointer[kPointerWordFlags], SDeviceFlagsDWord::kSize);
  RunSequence();
}

void TNewNetGk_6x6::GetFB_6x6() {
  BeginSequence([](TNewNetGk_6x6* self) {
    // 16 bytes are read but 14 are copied, so the last two bytes of the record are not touched by
    // the device's data.
    self->Deliver(self->FB6x6, self->OnFB6x6, S6x6FlagsByte::kFields);
  });
  AddPart(PartKind::RAM, RAMPointer[kPointerWordFlagsByte], S6x6FlagsByte::kSize);
  RunSequence();
}

void TNewNetGk_6x6::GetLast() {
  BeginSequence([](TNewNetGk_6x6* self) { self->Deliver(self->Last, self->OnLast); });
  AddPart(PartKind::RAM, RAMPointer[kPointerWordLast], SLastMeasure::kSize);
  RunSequence();
}

void TNewNetGk_6x6::GetModuleSumHour() {
  BeginSequence(
      [](TNewNetGk_6x6* self) { self->Deliver(self->ModuleSumHoure, self->OnModuleSumHoure); });
  const uint16_t w = RAMPointer[kPointerWordSums];
  // The last argument is the place in Scratch. The 248 bytes come as 160 and 88, and the second
  // part lands at 160 so that Deliver can copy one unbroken record.
  AddPart(PartKind::RAM, w, 160, 0);
  AddPart(PartKind::RAM, static_cast<uint16_t>(w + 160), 88, 160);
  RunSequence();
}

void TNewNetGk_6x6::V2GetAllSumm() {
  BeginSequence([](TNewNetGk_6x6* self) { self->Deliver(self->V2AllSumm, self->OnV2AllSumm); });
  const uint16_t w = RAMPointer[kPointerWordSums];
  // Starts at the same pointer word as GetModuleSumHour and also covers 248 bytes, but in parts of
  // 100, 100 and 48 and into a record and event of its own.
  AddPart(PartKind::RAM, w, 100, 0);
  AddPart(PartKind::RAM, static_cast<uint16_t>(w + 100), 100, 100);
  AddPart(PartKind::RAM, static_cast<uint16_t>(w + 200), 48, 200);
  RunSequence();
}

void TNewNetGk_6x6::GetStopTimeHour() {
  BeginSequence([](TNewNetGk_6x6* self) {
    std::memcpy(self->StopTimeHour.Bytes, self->Scratch, SStopTimeHour::kSize);
    Fire(self->OnStopTimeHour, static_cast<const void*>(self->StopTimeHour.Bytes));
  });
  AddPart(PartKind::RAM, RAMPointer[kPointerWordStopTime], SStopTimeHour::kSize);
  RunSequence();
}

void TNewNetGk_6x6::GetFAllSumm() {
  BeginSequence([](TNewNetGk_6x6* self) { self->Deliver(self->AllSumm, self->OnFAllSumm); });
  const uint32_t base = static_cast<uint32_t>(Slot(flashmap::kAllSums));
  // Five parts of 100 bytes and one of 60 make up the 560-byte record. The Scratch offset equals
  // the flash offset, which keeps the parts in order.
  for (uint16_t at = 0; at < 500; at += 100) AddPart(PartKind::Flash, base + at, 100, at);
  AddPart(PartKind::Flash, base + 500, 60, 500);
  RunSequence();
}

// ---- error and event archives --------------------------------------------------------------

void TNewNetGk_6x6::GetErrorH1() {
  BeginSequence([](TNewNetGk_6x6* self) {
    DecodeHead(self->ErrorHead, self->Scratch, SHead::kWords);
    Fire(self->OnErrorH1, static_cast<const SHead*>(&self->ErrorHead));
  });
  AddPart(PartKind::Flash, static_cast<uint32_t>(ErrorBase()), kHeadBytes);
  RunSequence();
}

// Reads the same 16 bytes as GetErrorH1, since the error head sits at the archive base in both
// layouts; only the destination and the event differ.
void TNewNetGk_6x6::GetErrorH1V2() {
  BeginSequence([](TNewNetGk_6x6* self) {
    DecodeHead(self->ErrorHeadV2, self->Scratch, SHead::kWords);
    Fire(self->OnErrorH1V2, static_cast<const SHead*>(&self->ErrorHeadV2));
  });
  AddPart(PartKind::Flash, static_cast<uint32_t>(ErrorBase()), kHeadBytes);
  RunSequence();
}

// The range check protects both the flash address and the array index used on completion. Block 2
// lies at E + 16 + 2 x 128 = E + 272, and eight blocks end at E + 1040, where the channel heads
// begin.
void TNewNetGk_6x6::GetErr1(int i) {
  if (!InRange(i, kErrorBlocks)) return;
  ReadIndex = i;
  BeginSequence([](TNewNetGk_6x6* self) {
    self->Deliver(self->ErrorBlock[self->ReadIndex], self->OnError1);
  });
  AddPart(PartKind::Flash, kV1.ErrorBlock(ErrorBase(), i), kV1.errorBlockSize);
  RunSequence();
}

void TNewNetGk_6x6::GetErr1V2(int i) {
  if (!InRange(i, kErrorBlocks)) return;
  ReadIndex = i;
  BeginSequence([](TNewNetGk_6x6* self) {
    self->Deliver(self->ErrorBlockV2[self->ReadIndex], self->OnError1V2);
  });
  // V2 records are 160 bytes long, so block 2 is at E + 336 here, not at E + 272.
  AddPart(PartKind::Flash, kV2.ErrorBlock(ErrorBase(), i), kV2.errorBlockSize);
  RunSequence();
}

void TNewNetGk_6x6::GetErrorH6(int i) {
  if (!InRange(i, kErrorBlocks)) return;
  ReadIndex = i;
  BeginSequence([](TNewNetGk_6x6* self) {
    SHead& head = self->ChannelHead[self->ReadIndex];
    // The layout gives the size in bytes and DecodeHead takes words: 12 bytes are 6 words here,
    // and 10 bytes are 5 in the V2 method.
    DecodeHead(head, self->Scratch, kV1.channelHeadSize / 2);
    Fire(self->OnErrorH6, static_cast<const SHead*>(&head));
  });
  AddPart(PartKind::Flash, kV1.ChannelHead(ErrorBase(), i), kV1.channelHeadSize);
  RunSequence();
}

void TNewNetGk_6x6::GetErrorH6V2(int i) {
  if (!InRange(i, kErrorBlocks)) return;
  ReadIndex = i;
  BeginSequence([](TNewNetGk_6x6* self) {
    SHead& head = self->ChannelHeadV2[self->ReadIndex];
    DecodeHead(head, self->Scratch, kV2.channelHeadSize / 2);
    Fire(self->OnErrorH6V2, static_cast<const SHead*>(&head));
  });
  AddPart(PartKind::Flash, kV2.ChannelHead(ErrorBase(), i), kV2.channelHeadSize);
  RunSequence();
}

// Channel a selects a run of 768 bytes, which is six blocks of 128, and b the block within it.
// Channel 1, block 2 is at E + 1136 + 768 + 256 = E + 2160. Both indexes are stored because the
// finish function needs them to find the destination.
void TNewNetGk_6x6::GetErr6(int a, int b) {
  if (!InRange(a, kErrorBlocks) || !InRange(b, kChannelBlocks)) return;
  ReadIndex = a;
  ReadSubIndex = b;
  BeginSequence([](TNewNetGk_6x6* self) {
    self->Deliver(self->ChannelBlock[self->ReadIndex][self->ReadSubIndex], self->OnError6);
  });
  AddPart(PartKind::Flash, kV1.ChannelBlock(ErrorBase(), a, b), kV1.errorBlockSize);
  RunSequence();
}

void TNewNetGk_6x6::GetErr6V2(int a, int b) {
  // A V2 channel spans 800 bytes, five blocks of 160, so b has its own limit here. Channel 1,
  // block 2 is at E + 1376 + 800 + 320 = E + 2496.
  if (!InRange(a, kErrorBlocks) || !InRange(b, kChannelBlocksV2)) return;
  ReadIndex = a;
  ReadSubIndex = b;
  BeginSequence([](TNewNetGk_6x6* self) {
    self->Deliver(self->ChannelBlockV2[self->ReadIndex][self->ReadSubIndex], self->OnError6V2);
  });
  AddPart(PartKind::Flash, kV2.ChannelBlock(ErrorBase(), a, b), kV2.errorBlockSize);
  RunSequence();
}

void TNewNetGk_6x6::GetEditH1(int i) {
  if (!InRange(i, kErrorBlocks)) return;
  ReadIndex = i;
  BeginSequence([](TNewNetGk_6x6* self) {
    uint16_t& word = self->EditHead[self->ReadIndex];
    word = LoadLE16(self->Scratch);
    Fire(self->OnEditH1, static_cast<const uint16_t*>(&word));
  });
  // The counters are packed two bytes apart from the event base, so counter 3 is at V + 6. The V2
  // method reads the same addresses into its own array.
  AddPart(PartKind::Flash, archive::EditCounter(EventBase(), i), archive::kEditCounterSize);
  RunSequence();
}

void TNewNetGk_6x6::GetEditH1V2(int i) {
  if (!InRange(i, kErrorBlocks)) return;
  ReadIndex = i;
  BeginSequence([](TNewNetGk_6x6* self) {
    uint16_t& word = self->EditHeadV2[self->ReadIndex];
    word = LoadLE16(self->Scratch);
    Fire(self->OnEditH1V2, static_cast<const uint16_t*>(&word));
  });
  AddPart(PartKind::Flash, archive::EditCounter(EventBase(), i), archive::kEditCounterSize);
  RunSequence();
}

void TNewNetGk_6x6::GetEdit(int i) {
  if (!InRange(i, kErrorBlocks)) return;
  ReadIndex = i;
  BeginSequence([](TNewNetGk_6x6* self) {
    self->Deliver(self->EditBlock[self->ReadIndex], self->OnReceiveEdit);
  });
  const uint32_t at = kV1.EditBlock(EventBase(), i);
  // A whole block of 256 bytes does not fit in uint8_t, so it is read as two halves of 128. Block
  // 1 comes from V + 272 and V + 400, and the halves join in Scratch at 0 and 128.
  constexpr uint8_t kHalf = kV1.editBlockSize / 2;
  AddPart(PartKind::Flash, at, kHalf, 0);
  AddPart(PartKind::Flash, at + kHalf, kHalf, kHalf);
  RunSequence();
}

void TNewNetGk_6x6::GetEditV2(int i) {
  if (!InRange(i, kErrorBlocks)) return;
  ReadIndex = i;
  BeginSequence([](TNewNetGk_6x6* self) {
    self->Deliver(self->EditBlockV2[self->ReadIndex], self->OnReceiveEditV2);
  });
  const uint32_t at = kV2.EditBlock(EventBase(), i);
  // Half of 288 is 144: block 1 comes from V + 304 and V + 448.
  constexpr uint8_t kHalf = kV2.editBlockSize / 2;
  AddPart(PartKind::Flash, at, kHalf, 0);
  AddPart(PartKind::Flash, at + kHalf, kHalf, kHalf);
  RunSequence();
}

// ---- clear commands ------------------------------------------------------------------------

void TNewNetGk_6x6::ClearAllSumm() {
  // The event reports a fixed -1, not a result from the device, so a handler learns just that the
  // sequence has finished.
  BeginSequence([](TNewNetGk_6x6* self) { Fire(self->OnClearAllSumm, int8_t{-1}); });
  const uint32_t base = static_cast<uint32_t>(Slot(flashmap::kAllSums));
  // Same pieces as GetFAllSumm, 5 x 100 + 60 bytes; if the size of SAllSumm changes, both must
  // follow.
  for (uint32_t at = 0; at < 500; at += 100) AddPart(PartKind::ZeroWrite, base + at, 100);
  AddPart(PartKind::ZeroWrite, base + 500, 60);
  RunSequence();
}

void TNewNetGk_6x6::ClearSummDay() {
  BeginSequence([](TNewNetGk_6x6* self) { Fire(self->OnClearSummDay, int8_t{-1}); });
  const uint32_t base = static_cast<uint32_t>(Slot(flashmap::kDaySums));
  // Three writes of 100 bytes and one of 28 clear 328 bytes from the day sums slot.
  for (uint32_t at = 0; at < 300; at += 100) AddPart(PartKind::ZeroWrite, base + at, 100);
  AddPart(PartKind::ZeroWrite, base + 300, 28);
  RunSequence();
}

// Zeroes the error head, a run of channel heads and the event head, then calls finish. The bases
// are parameters so that ClearHead can use the generation's archive and ClearHead_2618 another
// slot pair.
void TNewNetGk_6x6::ClearHeadsAt(uint32_t errorBase, uint32_t eventBase, Finish finish) {
  BeginSequence(finish);
  AddPart(PartKind::ZeroWrite, errorBase, kHeadBytes);
  // The heads are written at the V1 spacing of 12 bytes throughout: 33 of them cover E + 1040 to E
  // + 1435. That takes in the V1 heads (1040 to 1135), the V2 heads (1296 to 1375) and the bytes
  // between and just after them.
  for (uint32_t k = 0; k < kClearedChannelHeads; ++k)
    AddPart(PartKind::ZeroWrite, kV1.ChannelHead(errorBase, static_cast<int>(k)),
            kV1.channelHeadSize);
  AddPart(PartKind::ZeroWrite, eventBase, kHeadBytes);
  RunSequence();
}

void TNewNetGk_6x6::ClearHead() {
  ClearHeadsAt(ErrorBase(), EventBase(),
               [](TNewNetGk_6x6* self) { Fire(self->OnClearHead, int8_t{0}); });
}

void TNewNetGk_6x6::ClearSetChecEditCounter() {
  BeginSequence([](TNewNetGk_6x6* self) {
    // Unlike the other clear commands here, this event passes on LastAck, narrowed to int8_t.
    Fire(self->OnClearSetChecEditCounter, static_cast<int8_t>(self->LastAck));
  });
  AddPart(PartKind::ZeroWrite, static_cast<uint32_t>(Slot(flashmap::kEditCounters)), 28);
  RunSequence();
}

void TNewNetGk_6x6::GetADCData() {
  // Scratch is divided up so that nothing overlaps: 34 bytes of pointers, then 32 bytes at 34 and
  // 32 more at 66, ending at 98.
  constexpr uint16_t kPointers = 0, kF = 34, kUL = 66;
  BeginSequence([](TNewNetGk_6x6* self) {
    for (int k = 0; k < 16; ++k) self->ADCPointer[k] = LoadLE16(self->Scratch + 2 * k);
    std::memcpy(self->ADCValues, self->Scratch + kF, sizeof self->ADCValues);
    // The 64 bytes go out through the general OnReceiveExecuted event, so a caller must know that
    // this read is the one it is waiting for.
    Fire(self->OnReceiveExecuted, int16_t{64}, static_cast<const uint8_t*>(self->ADCValues));
  });
  AddPart(PartKind::Flash, static_cast<uint32_t>(Slot(flashmap::kPointerBlock)), 34, kPointers);
  AddPart(PartKind::Command, kCmdStartTermCalculation, 0);
  // These two parts take their RAM address from words 6 and 14 of the pointers just read, so the
  // pointer part must stay first and its bytes must not be overwritten before both are done.
  AddPart(PartKind::RAMAtScratchWord, 6, 32, kF);
  AddPart(PartKind::RAMAtScratchWord, 14, 32, kUL);
  RunSequence();
}

// ---- flash map -----------------------------------------------------------------------------

void TNewNetGk_6x6::SetFlashAddressDefault() {
  flashmap::SetDefault(*generation_.flashMap, generation_.archive);
}

void TNewNetGk_6x6::SetFlashAddress(const SDevR88* d) {
  // A null descriptor leaves the map unchanged. Otherwise the generation's shared table is
  // rewritten, so readings started afterwards use the new addresses.
  if (d) flashmap::Rebase(*generation_.flashMap, *d, generation_.archive);
}

// ---- ring reads ----------------------------------------------------------------------------

void TNewNetGk_6x6::GetArrayHourLong(uint32_t base, uint32_t from, int32_t count) {
  // The four plain flash rings have no stride argument and pass 0; the V2 calls hand on the
  // caller's stride.
  StartRing(kHourLong, base, from, 0, count);
}
void TNewNetGk_6x6::GetArrayDayLong(uint32_t base, uint32_t from, int32_t count) {
  StartRing(kDayLong, base, from, 0, count);
}
void TNewNetGk_6x6::GetArrayHourShort(uint32_t base, uint32_t from, int32_t count) {
  StartRing(kHourShort, base, from, 0, count);
}
void TNewNetGk_6x6::GetArrayDayShort(uint32_t base, uint32_t from, int32_t count) {
  StartRing(kDayShort, base, from, 0, count);
}
void TNewNetGk_6x6::GetArrayHourShortV2(uint32_t base, uint32_t from, int32_t stride,
                                        int32_t count) {
  StartRing(kHourShortV2, base, from, stride, count);
}
void TNewNetGk_6x6::GetArrayDayShortV2(uint32_t base, uint32_t from, int32_t stride,
                                       int32_t count) {
  StartRing(kDayShortV2, base, from, stride, count);
}
void TNewNetGk_6x6::GetArrayHourLongV2(uint32_t base, uint32_t from, int32_t stride,
                                       int32_t count) {
  StartRing(kHourLongV2, base, from, stride, count);
}
void TNewNetGk_6x6::GetArrayDayLongV2(uint32_t base, uint32_t from, int32_t stride,
                                      int32_t count) {
  StartRing(kDayLongV2, base, from, stride, count);
}
void TNewNetGk_6x6::GetArrayHourDLongV2(uint32_t base, uint32_t from, int32_t stride,
                                        int32_t count) {
  StartRing(kHourDLongV2, base, from, stride, count);
}
void TNewNetGk_6x6::GetArrayDayDLongV2(uint32_t base, uint32_t from, int32_t stride,
                                       int32_t count) {
  StartRing(kDayDLongV2, base, from, stride, count);
}

// Joins a ring's fixed description with the caller's range. The record counter is the copy held at
// the time of the call, which is 0 until GetFArhives has completed once.
void TNewNetGk_6x6::StartRing(const RingMember& member, uint32_t base, uint32_t from,
                              int32_t stride, int32_t count) {
  StartRingRead(member, base, Arhives.Word[member.counterWord], from, stride, count, kArraySize,
                member.transport == RingTransport::ArchiveV2);
}

// Matches a finished ring read to its event: 4-byte records are handed over in LongArray and
// 2-byte records in ShortArray. The V2 ring events are left to the base class, so a new flash ring
// needs a case here.
void TNewNetGk_6x6::FireRingEvent(RingEventId event, int32_t records) {
  const int32_t n = records;
  switch (event) {
    case RingEventId::HourLong: Fire(OnArhivesHourLong, n, +LongArray); break;
    case RingEventId::DayLong: Fire(OnArhivesDayLong, n, +LongArray); break;
    case RingEventId::HourShort: Fire(OnArhivesHourShort, n, +ShortArray); break;
    case RingEventId::DayShort: Fire(OnArhivesDayShort, n, +ShortArray); break;
    default: TRingReader::FireRingEvent(event, records); break;
  }
}
