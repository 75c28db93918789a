/*
 * Sets up the meter reader core for the 18xx generation and adds that generation's own block and
 * ring reads. A block read queues one part, whose reply lands in Scratch; its finish step then
 * decodes Scratch into a member and fires the event. A ring read hands a constant ring description
 * to StartRing. The pointer words and ring counters must already have been read, because these
 * methods take them as they stand.
 */
#include "devcom/readers/NewNetGk_6x6_2618.h"

#include <cstring>

TFlashAddress TNewNetGk_6x6_2618::FlashAddress = flashmap::BuiltIn();

namespace {
constexpr int kPointerWordEVh = 15;
constexpr uint32_t kHourRing2618 = 2160, kDayRing2618 = 1100;

// The stride of 0 is a placeholder: StartRingRead puts the caller's stride into its own copy. A
// stride smaller than the element makes PlanRing plan nothing, so the array event reports 0
// records.
constexpr RingMember kRing2618(uint32_t records, uint32_t element, int counter, RingEventId event) {
  return RingMember{
      RingSpec{records, element, 0, RingLayout::Strided, RingStart::Oldest},
      RingTransport::ArchiveV2, counter, event};
}
constexpr RingMember kHourLong2618 =
    kRing2618(kHourRing2618, 4, SArhives::kHourWord, RingEventId::V2HourLong);
constexpr RingMember kDayLong2618 =
    kRing2618(kDayRing2618, 4, SArhives::kDayWord, RingEventId::V2DayLong);
constexpr RingMember kHourDLong2618 =
    kRing2618(kHourRing2618, 8, SArhives::kHourWord, RingEventId::V2HourDLong);
constexpr RingMember kDayDLong2618 =
    kRing2618(kDayRing2618, 8, SArhives::kDayWord, RingEventId::V2DayDLong);
}  // namespace

TNewNetGk_6x6_2618::TNewNetGk_6x6_2618(void* owner)
    : TNetVq_FIFO(owner, MeterGeneration{&FlashAddress, flashmap::kArchiveSlots2618, true}) {}

// Fills PointerRAM_2618 and leaves RAMPointer alone, so it does not replace GetFPointerRAM ahead
// of GetEVh.
void TNewNetGk_6x6_2618::GetPointerRAM_2618(int /*unused*/) {
  BeginSequence([](TNewNetGk_6x6* base) {
    auto* self = static_cast<TNewNetGk_6x6_2618*>(base);
    std::memcpy(self->PointerRAM_2618.Bytes, self->Scratch, SPointerRAM_2618::kSize);
    TMethod<const SPointerRAM_2618*> fire = self->OnPointerRAM_2618;
    fire(&self->PointerRAM_2618);
  });
  AddPart(PartKind::Flash, static_cast<uint32_t>(Slot(flashmap::kPointerBlock)),
          SPointerRAM_2618::kSize);
  RunSequence();
}

void TNewNetGk_6x6_2618::GetEVh() {
  BeginSequence([](TNewNetGk_6x6* base) {
    auto* self = static_cast<TNewNetGk_6x6_2618*>(base);
    for (int k = 0; k < kEVhValues; ++k)
      self->EVh[k] = static_cast<int32_t>(LoadLE32(self->Scratch + 4 * k));
    TMethod<const int32_t*> fire = self->OnReceiveEVh;
    fire(self->EVh);
  });
  // The address is a pointer word read earlier; RAMPointer starts as zeros, so without that read
  // the request would go to RAM address 0. The 48 bytes asked for are 12 little-endian values, the
  // last one at Scratch bytes 44 to 47.
  AddPart(PartKind::RAM, RAMPointer[kPointerWordEVh], 4 * kEVhValues);
  RunSequence();
}

void TNewNetGk_6x6_2618::GetArrayHourLongV22618(uint32_t base, uint32_t from, int32_t stride,
                                                int32_t count) {
  StartRing(kHourLong2618, base, from, stride, count);
}
void TNewNetGk_6x6_2618::GetArrayDayLongV22618(uint32_t base, uint32_t from, int32_t stride,
                                               int32_t count) {
  StartRing(kDayLong2618, base, from, stride, count);
}
void TNewNetGk_6x6_2618::GetArrayHourDLongV22618(uint32_t base, uint32_t from, int32_t stride,
                                                 int32_t count) {
  StartRing(kHourDLong2618, base, from, stride, count);
}
void TNewNetGk_6x6_2618::GetArrayDayDLongV22618(uint32_t base, uint32_t from, int32_t stride,
                                                int32_t count) {
  StartRing(kDayDLong2618, base, from, stride, count);
}
