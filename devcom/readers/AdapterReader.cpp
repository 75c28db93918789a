/*
 * Turns each adapter request into a sequence of flash reads and hands the assembled result to the
 * matching event. A getter sets IndexA and IndexB where it needs them, ReadRecord queues the
 * parts, their bytes gather in Scratch, and Complete uses target_ to pick the store and the event.
 * Structure reads also depend on PointerLoginFlash, so the pointer block has to be read before
 * them. target_, the indexes and Scratch exist once per reader, so one record read must finish
 * before the next starts. Ring reads take a separate path through Member and StartRing.
 */
#include "devcom/readers/AdapterReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "devcom/readers/ArchiveLayout.h"
#include "devcom/readers/FlashMap.h"

namespace {

constexpr uint8_t kCmdModuleCounter = 0x80;
constexpr uint8_t kCmdModuleInfo = 0x81;
constexpr size_t kModuleCounterByte = 2;

// The adapter keeps V2 error and event archives.
using archive::kV2;
// A 288-byte event block exceeds the 252 bytes one data reply can carry, so it is read as two
// parts of 144.
constexpr uint32_t kEditHalf = kV2.editBlockSize / 2;
constexpr uint32_t kPointerBlockSize = SPointerLoginFlash::kSize;
// The adapter keeps the first 12 bytes of the device flags; the rest stay 0.
constexpr uint8_t kDeviceFlagsKept = 12;

int32_t MapSlot(int slot) { return TNewNetGk_6x6::FlashAddress[static_cast<size_t>(slot)]; }
// Both bases are looked up at every call instead of being cached, so a changed flash map applies
// to the next read.
uint32_t ErrorBase() { return static_cast<uint32_t>(MapSlot(flashmap::kErrorArchive)); }
uint32_t EventBase() { return static_cast<uint32_t>(MapSlot(flashmap::kEventArchive)); }

}  // namespace

TAdapterReader::TAdapterReader(void* owner, const AdapterGeneration& generation)
    : TRingReader(owner), generation_(generation) {
  SetSlaveNetAddress(kAdapterAddress);
  // The capacity is later handed to StartRingRead as the limit for results, so a configured value
  // above kArraySize is cut down to it here.
  generation_.arrayCapacity = std::min<uint32_t>(generation_.arrayCapacity, kArraySize);
}

// ---- adapter commands ----------------------------------------------------------------------

void TAdapterReader::ReadModuleCouter() {
  // This request bypasses BeginSequence and so leaves the caller's OnReceiveExecuted in place. The
  // header length passed is the whole 6-byte reply, so the count is already in the packet the
  // handler gets.
  RequestWith(kCmdModuleCounter, nullptr, 0,
              TNewDevCom::TReceivePacketEvent::Of<&TAdapterReader::ModuleCounterReply>(this),
              kModuleCounterReplyLength);
}

void TAdapterReader::ModuleCounterReply(const uint8_t* packet) {
  // The echo arrives through this same handler, so it is filtered out before State is looked at.
  // Returning here skips ReplyArrived, so such a packet does not end the wait for the real reply.
  if (!DeviceComm || TakeEchoOrStray() || State != 1) return;
  // This must precede the event: if the handler issued a new request first, ReplyArrived would
  // then mark that new frame as answered.
  ReplyArrived();
  // Only the count is looked at; it is unsigned (up to 255 slots in use).
  Fire(OnReceiveModuleCounter, static_cast<int32_t>(packet[kModuleCounterByte]));
}

void TAdapterReader::GetModuleInfoRAM(uint8_t index) {
  BeginRecord(Target::ModuleInfo);
  // For a DataCommand part the second argument is the command code, not a flash address, and the
  // slot index travels as the last argument.
  AddPart(PartKind::DataCommand, kCmdModuleInfo, SModuleInfoRAM::kSize, 0, index);
  RunSequence();
}

// ---- record reads --------------------------------------------------------------------------

void TAdapterReader::BeginRecord(Target target) {
  target_ = target;
  // The callback gets the base class pointer; the downcast holds because the sequence is started
  // on this same object.
  BeginSequence([](TRingReader* reader) { static_cast<TAdapterReader*>(reader)->Complete(); });
}

void TAdapterReader::ReadRecord(Target target, uint32_t address,
                                const uint8_t (&parts)[kRecordParts]) {
  BeginRecord(target);
  uint16_t at = 0;
  for (uint8_t length : parts) {
    // A shorter list in the call is filled up with zeros by the language, so {200, 202} arrives as
    // 200, 202, 0 and the loop stops after two parts.
    if (length == 0) break;
    // The running offset serves both sides: {200, 200, 160} reads from address + 0, + 200 and +
    // 400 into Scratch at 0, 200 and 400.
    AddPart(PartKind::Flash, address + at, length, at);
    at = static_cast<uint16_t>(at + length);
  }
  RunSequence();
}

void TAdapterReader::ReadStructure(Target target, uint32_t pFlash, size_t offsetAt,
                                   const uint8_t (&parts)[kRecordParts]) {
  // The offset comes from the last pointer block received, which must belong to the same pFlash.
  // With pFlash 0x10000 and a stored offset of 0x0180 the read starts at 0x10180.
  ReadRecord(target, pFlash + PointerLoginFlash.Offset(offsetAt), parts);
}

template <typename Record>
void TAdapterReader::Deliver(Record& record, const TRecordEvent<Record>& event, size_t bytes) {
  // Copying out of Scratch first keeps the event's record intact when the handler starts another
  // read. With fewer bytes than the record holds, the tail of the store is left as it was.
  std::memcpy(record.Bytes, Scratch, bytes);
  Fire(event, static_cast<const Record*>(&record));
}

void TAdapterReader::DeliverHead(SHead& head, int words, const TRecordEvent<SHead>& event) {
  DecodeHead(head, Scratch, words);
  Fire(event, static_cast<const SHead*>(&head));
}

// Each case fires its event as the last step, because the handler may start a read that changes
// target_ and IndexA. There is no default: a new Target without a case would be received but never
// delivered.
void TAdapterReader::Complete() {
  switch (target_) {
    case Target::ModuleInfo: Deliver(ModuleInfoRAM, OnModuleInfoRAM); return;
    case Target::PointerBlock: Deliver(PointerLoginFlash, OnPointerLoginFlash); return;
    case Target::DeviceStruct: Deliver(DeviceStructFIFO, OnDeviceStruct); return;
    case Target::FlagsByte: Deliver(FlagsByte6x6, On6x6FlagsByte); return;
    case Target::AllSums: Deliver(AllSumm, OnAllSumm); return;
    case Target::V2Sums: Deliver(V2AllSumm, OnV2AllSumm); return;
    case Target::LastMeasure: Deliver(LastMeasure, OnLastMeasure); return;
    case Target::DeviceFlags:
      Deliver(DeviceFlagsDWord, OnDeviceFlagsDWord, kDeviceFlagsKept);
      return;
    case Target::HourSums: Deliver(ModuleSumHoure, OnModuleSumHoure); return;
    case Target::ErrorBlock: Deliver(ErrorBlocks[IndexA], OnError1V2); return;
    case Target::ChannelBlock: Deliver(ChannelBlocks[IndexA][IndexB], OnError6V2); return;
    case Target::EditBlock: Deliver(EditBlocks[IndexA], OnReceiveEditV2); return;
    case Target::ErrorHead: DeliverHead(ErrorHead, SHead::kWords, OnErrorH1V2); return;
    case Target::ChannelHead:
      DeliverHead(ChannelHeads[IndexA], kV2.channelHeadSize / 2, OnErrorH6V2);
      return;
    case Target::Counters:
      // The counters go to Arhives, whereas StartRing takes its counter from ArhivesCounters, so
      // the caller has to carry them over before a ring read.
      for (int k = 0; k < 3; ++k) Arhives.Word[k] = LoadLE32(Scratch + 4 * k);
      Fire(OnArhives, static_cast<const SArhives*>(&Arhives));
      return;
    case Target::StopTime:
      std::memcpy(StopTimeHour.Bytes, Scratch, SStopTimeHour::kSize);
      Fire(OnStopTimeHour, static_cast<const void*>(StopTimeHour.Bytes));
      return;
    case Target::EditCounter:
      EditCounters[IndexA] = LoadLE16(Scratch);
      Fire(OnEditH1V2, static_cast<const uint16_t*>(&EditCounters[IndexA]));
      return;
  }
}

void TAdapterReader::GetFPointerLoginFlash(uint32_t address) {
  ReadRecord(Target::PointerBlock, address, {kPointerBlockSize});
}
void TAdapterReader::GetDeviceStruct(uint32_t pFlash) {
  // The parts must add up to the record's size, since Deliver copies that many bytes: 200 + 202 =
  // 402. A shorter list would deliver leftovers of an earlier read at the end.
  ReadStructure(Target::DeviceStruct, pFlash, SPointerLoginFlash::kOffDeviceStruct, {200, 202});
}
void TAdapterReader::Get6x6FlagsByte(uint32_t pFlash) {
  ReadStructure(Target::FlagsByte, pFlash, SPointerLoginFlash::kOffFlagsByte,
                {S6x6FlagsByte::kSize});
}
void TAdapterReader::GetAllSumm(uint32_t pFlash) {
  ReadStructure(Target::AllSums, pFlash, SPointerLoginFlash::kOffSums, {200, 200, 160});
}
void TAdapterReader::V2GetAllSumm(uint32_t pFlash) {
  ReadStructure(Target::V2Sums, pFlash, SPointerLoginFlash::kOffSums, {100, 100, 48});
}
void TAdapterReader::GetLastMeasure(uint32_t pFlash) {
  ReadStructure(Target::LastMeasure, pFlash, SPointerLoginFlash::kOffLastMeasure,
                {SLastMeasure::kSize});
}
void TAdapterReader::GetCurrentInfoArhives(uint32_t pFlash) {
  ReadStructure(Target::Counters, pFlash, SPointerLoginFlash::kOffArchiveCounters,
                {SArhives::kSize});
}
void TAdapterReader::GetDFDW(uint32_t pFlash) {
  ReadStructure(Target::DeviceFlags, pFlash, SPointerLoginFlash::kOffDeviceFlags,
                {kDeviceFlagsKept});
}
void TAdapterReader::GetModuleSumHoure(uint32_t pFlash) {
  ReadStructure(Target::HourSums, pFlash, SPointerLoginFlash::kOffHourSums, {100, 100, 48});
}
void TAdapterReader::GetStopTimeHour(uint32_t pFlash) {
  ReadStructure(Target::StopTime, pFlash, SPointerLoginFlash::kOffStopTime,
                {SStopTimeHour::kSize});
}

// ---- error and event archives --------------------------------------------------------------

void TAdapterReader::GetErrorH1V2() {
  ReadRecord(Target::ErrorHead, ErrorBase(), {archive::kHeadBytes});
}

void TAdapterReader::GetErrorH6V2(int a) {
  // Checking before the assignment means a refused index leaves IndexA alone, which a read still
  // running needs to find its store.
  if (!InRange(a, kBlocks)) return;
  IndexA = a;
  ReadRecord(Target::ChannelHead, kV2.ChannelHead(ErrorBase(), a), {kV2.channelHeadSize});
}

void TAdapterReader::GetErr1V2(int a) {
  if (!InRange(a, kBlocks)) return;
  IndexA = a;
  ReadRecord(Target::ErrorBlock, kV2.ErrorBlock(ErrorBase(), a), {kV2.errorBlockSize});
}

void TAdapterReader::GetErr6V2(int a, int b) {
  if (!InRange(a, kBlocks) || !InRange(b, kChannelBlocks)) return;
  // Complete files the reply by these two, so a = 2, b = 3 ends up in ChannelBlocks[2][3].
  IndexA = a;
  IndexB = b;
  ReadRecord(Target::ChannelBlock, kV2.ChannelBlock(ErrorBase(), a, b), {kV2.errorBlockSize});
}

void TAdapterReader::GetEditH1V2(int a) {
  if (!InRange(a, kBlocks)) return;
  IndexA = a;
  ReadRecord(Target::EditCounter, archive::EditCounter(EventBase(), a),
             {archive::kEditCounterSize});
}

void TAdapterReader::GetEditV2(int a) {
  if (!InRange(a, kBlocks)) return;
  IndexA = a;
  // Two halves of 8 entries each: V + 16 + 288a, then 144 further on.
  ReadRecord(Target::EditBlock, kV2.EditBlock(EventBase(), a), {kEditHalf, kEditHalf});
}

// ---- ring reads ----------------------------------------------------------------------------

RingMember TAdapterReader::Member(RingEventId ring) const {
  constexpr auto C = RingLayout::Contiguous;
  constexpr auto Oldest = RingStart::Oldest;
  constexpr auto F31 = RingTransport::FlashLarge;
  // These select the counter word that bounds a ring: word 1 for the hour rings, word 2 for the
  // day rings.
  constexpr int H = SArhives::kHourWord, D = SArhives::kDayWord;
  const AdapterGeneration& g = generation_;
  switch (ring) {
    case RingEventId::V2HourLong: return {RingSpec{g.hourRing, 4, 0, C, Oldest}, F31, H, ring};
    case RingEventId::V2DayLong: return {RingSpec{g.dayRing, 4, 0, C, Oldest}, F31, D, ring};
    case RingEventId::V2HourDLong: return {RingSpec{g.hourRing, 8, 0, C, Oldest}, F31, H, ring};
    case RingEventId::V2DayDLong: return {RingSpec{g.dayRing, 8, 0, C, Oldest}, F31, D, ring};
    case RingEventId::V2HourShort:
      return {RingSpec{g.hourShortRing, 2, 0, C, Oldest}, RingTransport::ArchiveV2, H, ring};
    case RingEventId::V2DayShort:
      // The day short ring is the only strided one, and its length is the fixed 550 rather than a
      // value from the generation.
      return {RingSpec{kDayShortRing, 2, 0, RingLayout::Strided, Oldest},
              RingTransport::ArchiveV2, D, ring};
    // StartRing uses the member without testing it, so callers must pass one of the six ids above.
    default: return RingMember{};
  }
}

void TAdapterReader::StartRing(RingEventId ring, uint32_t base, uint32_t from, int32_t stride,
                               int32_t count) {
  const RingMember member = Member(ring);
  // For V2DayShort this passes word 2 of ArhivesCounters and true as the last argument; the other
  // five rings pass false.
  StartRingRead(member, base, ArhivesCounters.Word[member.counterWord], from, stride, count,
                generation_.arrayCapacity, member.spec.layout == RingLayout::Strided);
}
