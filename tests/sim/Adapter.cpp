/*
 * Simulates an adapter that keeps images of other devices in its flash and reports them slot by
 * slot. AddImage writes a pointer block and an information block, then registers a slot record
 * that leads a reader to the image; the AdapterImage setters fill the remaining fixed regions
 * through Put. Answer handles the slot count and slot records itself and leaves other codes to
 * AnswerIdentityAndMemory. Slot records live in a map apart from the images, so a test can replace
 * one without touching flash.
 */
#include "tests/sim/Adapter.h"

namespace sim {
namespace {

constexpr uint8_t kModuleCounter = 0x80, kModuleInfo = 0x81;
constexpr int kSlots = 256;
constexpr uint32_t kBaseOffset = 104;
constexpr uint32_t kEmptyIdentity = 0xFFFFFFFF;

}  // namespace

// Pads short data with zeros and cuts long data, so a write covers exactly its region: the flags
// byte at 532 takes 16 bytes and ends at 548, where the sums begin. A 248-byte block given to
// SetSums therefore also clears the other 312 bytes.
void AdapterImage::Put(uint32_t offset, const Bytes& data, size_t size) {
  Bytes bytes = data;
  bytes.resize(size, 0);
  adapter_.WriteFlash(pFlash_ + offset, bytes);
}

// The adapter keeps the first 402 bytes of the device's own block: the 476-byte layout for the
// 18xx generation (0x18xx, 0x19xx, 0x1Axx).
void AdapterImage::SetInfoBlock(const InfoBlock& block) {
  Put(kInfoBlock, block.Encode(FamilyOf(block.type) == Family::F1800), InfoBlock::kSize402);
}
void AdapterImage::SetFlagsByte(const Bytes& data) { Put(kFlagsByte, data, 16); }
void AdapterImage::SetSums(const Bytes& data) { Put(kSums, data, 560); }
void AdapterImage::SetLastMeasure(const Bytes& data) { Put(kLast, data, 152); }
void AdapterImage::SetDeviceFlags(const Bytes& data) { Put(kDeviceFlags, data, 12); }
void AdapterImage::SetHourSums(const Bytes& data) { Put(kHourSums, data, 248); }
void AdapterImage::SetStopTime(const Bytes& data) { Put(kStopTime, data, 16); }

void AdapterImage::SetArchiveCounters(uint32_t word0, uint32_t hours, uint32_t days) {
  Bytes b;
  AppendLE(b, word0, 4);
  AppendLE(b, hours, 4);
  AppendLE(b, days, 4);
  Put(kCounters, b, 12);
}

Adapter::Adapter(std::recursive_mutex& lock, uint8_t address, const Identity& identity)
    : Device(lock, address, identity) {}

// The slot number is the count of images so far, so slot 2 lands at 0x100000 + 2 * 0x800000 =
// 0x1100000. A record set earlier for that slot is overwritten.
AdapterImage& Adapter::AddImage(const InfoBlock& block) {
  std::lock_guard guard(lock_);
  const int slot = static_cast<int>(images_.size());
  const uint32_t pFlash = kFirstImage + kImageSpacing * static_cast<uint32_t>(slot);
  // Each image has its own heap object, so references already handed out survive growth of the
  // vector.
  images_.push_back(std::unique_ptr<AdapterImage>(new AdapterImage(*this, pFlash, slot)));

  Bytes pointers(128, 0);
  for (int w = 0; w < 26; ++w) {
    PutLE(&pointers[4 * w], AdapterImage::kGroups + AdapterImage::kGroupSize * static_cast<uint32_t>(w), 4);
  }
  PutLE(&pointers[kBaseOffset], pFlash, 4);
  const uint16_t offsets[] = {AdapterImage::kInfoBlock,    AdapterImage::kFlagsByte,
                              AdapterImage::kSums,         AdapterImage::kLast,
                              AdapterImage::kErrorArchive, AdapterImage::kEventArchive,
                              AdapterImage::kCounters,     AdapterImage::kDeviceFlags,
                              AdapterImage::kHourSums,     AdapterImage::kStopTime};
  // Position in the array decides the byte: kSums, at index 2, goes to 112. Entries are 16-bit, so
  // these offsets must stay below 0x10000.
  for (size_t i = 0; i < std::size(offsets); ++i) PutLE(&pointers[108 + 2 * i], offsets[i], 2);
  flash_.Write(pFlash, pointers);
  images_.back()->SetInfoBlock(block);

  Bytes record(kSlotRecordSize, 0);
  PutLE(&record[0], block.type, 2);
  PutLE(&record[2], block.version, 2);
  PutLE(&record[4], block.id, 4);
  PutLE(&record[8], block.serial, 4);
  PutLE(&record[14], pFlash, 4);
  slots_[slot] = record;
  return *images_.back();
}

AdapterImage& Adapter::Image(int index) {
  std::lock_guard guard(lock_);
  // An index out of range throws, a negative one too, since it converts to a huge size_t.
  return *images_.at(static_cast<size_t>(index));
}

size_t Adapter::ImageCount() const {
  std::lock_guard guard(lock_);
  return images_.size();
}

void Adapter::SetSlotRecord(int slot, const Bytes& record) {
  std::lock_guard guard(lock_);
  Bytes bytes = record;
  bytes.resize(kSlotRecordSize, 0);
  slots_[slot] = bytes;
}

void Adapter::SetEmptySlot(int slot) {
  Bytes record(kSlotRecordSize, 0);
  PutLE(&record[4], kEmptyIdentity, 4);
  SetSlotRecord(slot, record);
}

void Adapter::SetModuleCounter(uint8_t count) {
  std::lock_guard guard(lock_);
  moduleCounter_ = count;
}

Bytes Adapter::SlotRecord(int slot) const {
  const auto it = slots_.find(slot);
  if (it != slots_.end()) return it->second;
  Bytes record(kSlotRecordSize, 0);
  PutLE(&record[4], kEmptyIdentity, 4);
  return record;
}

Device::Reply Adapter::Answer(const Request& r) {
  switch (r.code) {
    case kModuleCounter:
      if (!r.parameters.empty()) return {};
      // A count set by SetModuleCounter wins; records added through SetSlotRecord don't raise the
      // default.
      return Framed({moduleCounter_.value_or(static_cast<uint8_t>(images_.size()))});
    case kModuleInfo:
      if (r.parameters.size() != 1 || r.parameters[0] >= kSlots) return {};
      return Framed(SlotRecord(r.parameters[0]));
    default:
      return AnswerIdentityAndMemory(r);
  }
}

}  // namespace sim
