/*
 * Runs the two kinds of read that need several requests: sequences of mixed parts and archive ring
 * reads. Both save the caller's OnReceiveExecuted, install their own reply step and send one
 * request per reply until done. A sequence gathers its data in Scratch and restores the handler
 * before its finish step; a ring read stores into the result arrays and restores it after the
 * array event. Only one handler can be saved, so a read started while another is under way would
 * save that read's reply step as the caller's.
 */
#include "devcom/readers/RingReader.h"

#include <cstring>
#include <optional>
#include <string>

#include "components/LittleEndian.h"
#include "devcom/protocol/NetParams.h"
#include "devcom/VqLabel.h"

namespace {
constexpr uint8_t kCmdReadArhiveV2 = 0x90;
}  // namespace

bool TRingReader::ReadArhiveV2(uint32_t address, uint8_t length, uint8_t elementSize) {
  if (length > kMaxReadLength) return false;
  NetParams p;
  p.U32(address).U8(length).U8(elementSize);
  return Request(kCmdReadArhiveV2, p.bytes, p.size, ReplyKind::Data);
}

// ---- multi-part reads ------------------------------------------------------------------------

void TRingReader::BeginSequence(SequenceFinish finish) {
  sequenceFinish_ = finish;
  PartCount = 0;
  Step = 0;
}

// Queues a part without sending it. For data parts `at` is the offset in Scratch where the reply
// goes, so parts whose data must survive until the finish step need ranges that do not overlap.
// Parts beyond kMaxParts are not queued, so a sequence has to fit within that number.
void TRingReader::AddPart(PartKind kind, uint32_t address, uint8_t length, uint16_t at,
                          uint8_t parameter) {
  if (PartCount < kMaxParts)
    Parts[PartCount++] = SequencePart{kind, address, length, at, parameter};
}

void TRingReader::RunSequence() {
  // With no parts or no device the caller's handler stays in place and the finish step does not
  // run.
  if (PartCount == 0 || !DeviceComm) return;
  SavedReceiveExecuted = OnReceiveExecuted;
  OnReceiveExecuted = TReceiveExecutedEvent::Of<&TRingReader::SequenceReply>(this);
  Step = 0;
  // If the first request is refused no reply will come, so the handler goes back at once.
  if (!IssuePart(Parts[0])) RestoreHandler();
}

bool TRingReader::IssuePart(const SequencePart& part) {
  switch (part.kind) {
    case PartKind::Flash: return ReadFlashLarge(part.address, part.length);
    case PartKind::RAM: return ReadRAM(static_cast<uint16_t>(part.address), part.length);
    case PartKind::RAMAtScratchWord:
      // Here the address is a word index into Scratch, looked up only when the part is issued, so
      // an earlier part must have put the pointer there. Index 3 takes the RAM address from
      // Scratch bytes 6 and 7.
      return ReadRAM(LoadLE16(Scratch + 2 * part.address), part.length);
    case PartKind::ZeroWrite: return WriteFlashLarge(part.address, part.length, ZeroBlock);
    case PartKind::Command:
      // For both command kinds the address field carries the command code.
      return Request(static_cast<uint8_t>(part.address), nullptr, 0, ReplyKind::Acknowledge);
    case PartKind::DataCommand:
      return Request(static_cast<uint8_t>(part.address), &part.parameter, 1, ReplyKind::Data);
  }
  return false;
}

void TRingReader::SequenceReply(int16_t length, const uint8_t* buffer) {
  // Ignores a reply that arrives after the last part is done.
  if (Step >= PartCount) return;
  const SequencePart& part = Parts[Step];
  if (part.kind == PartKind::ZeroWrite || part.kind == PartKind::Command) {
    LastAck = length > 0 ? buffer[0] : 0;
  } else {
    // The comparison is signed, so a negative length is rejected as well. Step does not advance
    // and Scratch keeps its old bytes; a longer reply is accepted and its surplus ignored.
    if (length < part.length) {
      RejectReply();
      return;
    }
    std::memcpy(Scratch + part.at, buffer, part.length);
  }
  if (++Step < PartCount) {
    IssuePart(Parts[Step]);
    return;
  }
  // Restoring first lets the finish step, and the event handlers it fires, start another read that
  // saves the caller's real handler.
  RestoreHandler();
  if (sequenceFinish_) sequenceFinish_(this);
}

// ---- ring reads ----------------------------------------------------------------------------

void TRingReader::DecodeHead(SHead& head, const uint8_t* bytes, int words) {
  // Clearing first keeps words from an earlier, longer head from staying behind when fewer are
  // decoded.
  head = SHead{};
  for (int k = 0; k < words; ++k) head.Word[k] = LoadLE16(bytes + 2 * k);
}

// The capacity is in elements and is not checked against the array here, so the caller must pass
// one that the chosen array can hold.
RingArray TRingReader::ArrayFor(uint32_t elementSize, uint32_t capacity) {
  switch (elementSize) {
    case 2: return RingArray{ShortArray, capacity};
    case 4: return RingArray{LongArray, capacity};
    default: return RingArray{DLongArray, capacity};
  }
}

void TRingReader::StartRingRead(RingMember member, uint32_t base, uint32_t counter,
                                uint32_t from, int32_t stride, int32_t count,
                                uint32_t capacity, bool keepStride) {
  if (!DeviceComm) return;
  if (keepStride) RingStride = stride;
  // A negative stride becomes 0, which plans nothing on a strided ring and makes no difference on
  // a contiguous one.
  member.spec.stride = stride < 0 ? 0 : static_cast<uint32_t>(stride);
  // Must be set before the first request, because IssueRingRequest and RingReply take the
  // transport, element size and event from it.
  ringMember_ = member;
  SavedReceiveExecuted = OnReceiveExecuted;
  OnReceiveExecuted = TReceiveExecutedEvent::Of<&TRingReader::RingReply>(this);
  const RingPlan plan = PlanRing(member.spec, counter, from, static_cast<uint32_t>(count));
  const std::optional<RingRequest> first =
      Ring.Start(member.spec, base, plan, ArrayFor(member.spec.elementSize, capacity));
  if (first && IssueRingRequest(*first)) return;
  // Nothing to read, or the first request was refused: the event fires with 0 records before this
  // call returns, so callers must be ready for that.
  FireRingEvent(member.event, static_cast<int32_t>(Ring.Total()));
  RestoreHandler();
}

bool TRingReader::IssueRingRequest(const RingRequest& request) {
  if (ringMember_.transport == RingTransport::FlashLarge)
    return ReadFlashLarge(request.address, request.length);
  return ReadArhiveV2(request.address, request.length,
                      static_cast<uint8_t>(ringMember_.spec.elementSize));
}

void TRingReader::RingReply(int16_t length, const uint8_t* buffer) {
  // A negative length counts as an empty reply; cast directly to size_t it would become enormous.
  const RingChunkDriver::Step step =
      Ring.Reply(buffer, length > 0 ? static_cast<size_t>(length) : 0);
  if (step.caption && StatusLabel) StatusLabel->SetCaption(std::to_string(*step.caption));
  if (step.next) {
    IssueRingRequest(*step.next);
    return;
  }
  // The array event first; the caller's handler is back once it has returned.
  FireRingEvent(ringMember_.event, static_cast<int32_t>(Ring.Total()));
  RestoreHandler();
}

// Handles the V2 rings; other event ids do nothing here and are left to an override. The unary
// plus turns each array into a pointer to its first element, and `n` is the number of elements
// stored.
void TRingReader::FireRingEvent(RingEventId event, int32_t records) {
  const int32_t n = records;
  switch (event) {
    case RingEventId::V2HourShort: Fire(OnArhivesV2HourShort, n, +ShortArray); break;
    case RingEventId::V2DayShort: Fire(OnArhivesV2DayShort, n, +ShortArray); break;
    case RingEventId::V2HourLong: Fire(OnArhivesV2HourLong, n, +LongArray); break;
    case RingEventId::V2DayLong: Fire(OnArhivesV2DayLong, n, +LongArray); break;
    case RingEventId::V2HourDLong: Fire(OnArhivesV2HourDLong, n, +DLongArray); break;
    case RingEventId::V2DayDLong: Fire(OnArhivesV2DayDLong, n, +DLongArray); break;
    default: break;
  }
}
