/*
 * Fills a simulated device's memory and turns an accepted request into the bytes that go on the
 * line. The placing functions lay out rings, records and pages in flash, and register the strides
 * that ReadElements later needs to pick one field out of successive records. Handle logs a
 * request, lets a silent fault swallow it, asks the derived class's Answer for a reply, and passes
 * that to ApplyFaults, which frames and damages it. The public methods take the lock themselves,
 * while Handle and the helpers below it count on the caller holding it.
 */
#include "tests/sim/Device.h"

#include <algorithm>

namespace sim {
namespace {

// Parameter layouts of the memory commands.
constexpr uint8_t kIdentity = 0x0F, kReadFlash = 0x30, kReadFlashLarge = 0x31, kReadRam = 0x10,
                  kWriteRam = 0x20, kWriteFlash = 0x40, kWriteFlashLarge = 0x41,
                  kReadArchiveV2 = 0x90;

// Sent by CannedData for a code that has no payload set through SetDataReply.
const Bytes kDefaultDataReply{0x00};

}  // namespace

// The lock is kept by reference, so the mutex must outlive the device. It is recursive because
// locked methods call one another, as PlaceRing does SetStride.
Device::Device(std::recursive_mutex& lock, uint8_t address, const Identity& identity)
    : lock_(lock), identity_(identity), address_(address) {}

Identity Device::GetIdentity() const {
  std::lock_guard guard(lock_);
  return identity_;
}

void Device::SetIdentity(const Identity& identity) {
  std::lock_guard guard(lock_);
  identity_ = identity;
}

void Device::WriteFlash(uint32_t address, const Bytes& data) {
  std::lock_guard guard(lock_);
  flash_.Write(address, data);
}

Bytes Device::ReadFlash(uint32_t address, size_t length) const {
  std::lock_guard guard(lock_);
  return flash_.Read(address, length);
}

void Device::PutFlash(uint32_t address, uint64_t value, size_t width) {
  std::lock_guard guard(lock_);
  flash_.PutLE(address, value, width);
}

uint64_t Device::GetFlash(uint32_t address, size_t width) const {
  std::lock_guard guard(lock_);
  return flash_.GetLE(address, width);
}

void Device::WriteRam(uint16_t address, const Bytes& data) {
  std::lock_guard guard(lock_);
  ram_.Write(address, data);
}

Bytes Device::ReadRam(uint16_t address, size_t length) const {
  std::lock_guard guard(lock_);
  return ram_.Read(address, length);
}

void Device::PutRam(uint16_t address, uint64_t value, size_t width) {
  std::lock_guard guard(lock_);
  ram_.PutLE(address, value, width);
}

uint64_t Device::GetRam(uint16_t address, size_t width) const {
  std::lock_guard guard(lock_);
  return ram_.GetLE(address, width);
}

// The value callback runs with the lock held. A counter of 0 writes no record.
void Device::PlaceRing(const RingLayout& layout, uint32_t counter,
                       const std::function<uint64_t(uint32_t)>& value) {
  std::lock_guard guard(lock_);
  if (layout.records == 0) return;
  // A packed ring needs no entry: ReadElements falls back to a stride equal to the element size.
  if (layout.stride != layout.element) {
    SetStride(layout.base, layout.records * layout.stride, layout.stride);
  }
  // With 1100 records and counter 1105 the oldest record kept is 6, in slot 5; record 1100 fills
  // slot 1099 and records 1101 to 1105 wrap into slots 0 to 4.
  const uint32_t first = counter >= layout.records ? counter - layout.records + 1 : 1;
  // The 64-bit index lets the loop end even when counter is the largest 32-bit value, where a
  // 32-bit k would wrap to 0 and go on.
  for (uint64_t k = first; k <= counter; ++k) {
    const uint32_t slot = static_cast<uint32_t>((k - 1) % layout.records);
    flash_.PutLE(layout.base + slot * layout.stride, value(static_cast<uint32_t>(k)),
                 layout.element);
  }
}

void Device::PlaceRecords(const RingLayout& layout, uint32_t counter,
                          const std::function<Bytes(uint32_t)>& record) {
  std::lock_guard guard(lock_);
  if (layout.records == 0) return;
  // Registered even for whole records, since a 0x90 request names its own element size, usually
  // one field of the record.
  SetStride(layout.base, layout.records * layout.stride, layout.stride);
  const uint32_t first = counter >= layout.records ? counter - layout.records + 1 : 1;
  for (uint64_t k = first; k <= counter; ++k) {
    const uint32_t slot = static_cast<uint32_t>((k - 1) % layout.records);
    // Padding or cutting to the stride clears the rest of the slot and keeps a long record out of
    // the next one.
    Bytes bytes = record(static_cast<uint32_t>(k));
    bytes.resize(layout.stride, 0);
    flash_.Write(layout.base + slot * layout.stride, bytes);
  }
}

// Entries count from 0, unlike ring records. With 16 slots and a count of 20, entries 4 to 19 are
// written, and 16 to 19 land in slots 0 to 3. A count of 0 writes just the head word and leaves
// the slots as they were.
void Device::PlacePage(const PageLayout& layout, uint32_t count,
                       const std::function<Bytes(uint32_t)>& entry) {
  std::lock_guard guard(lock_);
  const uint32_t first = count > kPageSlots ? count - kPageSlots : 0;
  for (uint32_t k = first; k < count; ++k) {
    Bytes bytes = entry(k);
    bytes.resize(layout.entrySize, 0);
    flash_.Write(layout.page + (k % kPageSlots) * layout.entrySize, bytes);
  }
  flash_.PutLE(layout.head, count & 0xFFFF, 2);
}

// Areas are keyed by base, so placing a ring again at the same base replaces its stride. Where
// areas with different bases overlap, ReadElements takes the one added first.
void Device::SetStride(uint32_t base, uint32_t length, uint32_t stride) {
  std::lock_guard guard(lock_);
  for (Stride& s : strides_) {
    if (s.base == base) {
      s = {base, length, stride};
      return;
    }
  }
  strides_.push_back({base, length, stride});
}

void Device::SetAckByte(uint8_t value) {
  std::lock_guard guard(lock_);
  ackByte_ = value;
}

void Device::SetDataReply(uint8_t code, const Bytes& payload) {
  std::lock_guard guard(lock_);
  dataReplies_[code] = payload;
}

void Device::AddFault(const Fault& fault) {
  std::lock_guard guard(lock_);
  // Handle erases a silent fault when its count lands exactly on zero, so a count that starts
  // there must not enter the list.
  if (fault.times > 0) faults_.push_back(fault);
}

void Device::ClearFaults() {
  std::lock_guard guard(lock_);
  faults_.clear();
}

// Returns a copy, which the caller can examine after the lock is released while further requests
// are logged.
std::vector<Request> Device::Received() const {
  std::lock_guard guard(lock_);
  return received_;
}

size_t Device::ReceivedCount(uint8_t code) const {
  std::lock_guard guard(lock_);
  return static_cast<size_t>(std::count_if(received_.begin(), received_.end(),
                                           [code](const Request& r) { return r.code == code; }));
}

void Device::ClearReceived() {
  std::lock_guard guard(lock_);
  received_.clear();
}

Device::Reply Device::CannedData(uint8_t code) const {
  const auto it = dataReplies_.find(code);
  return Framed(it == dataReplies_.end() ? kDefaultDataReply : it->second);
}

// Reads one element from each successive record. For element 8 and stride 256, a 24-byte read at
// base + 4 takes 8 bytes each from base + 4, base + 260 and base + 516. The element size must not
// be 0, which the 0x90 case checks.
Bytes Device::ReadElements(uint32_t address, size_t length, uint32_t element) const {
  uint32_t stride = element;
  for (const Stride& s : strides_) {
    // The subtraction is unsigned: an address below the base wraps to a large number, so one
    // comparison tests both ends. The request's start address alone decides the stride.
    if (address - s.base < s.length) {
      stride = s.stride;
      break;
    }
  }
  Bytes out(length);
  for (size_t j = 0; j < length; ++j) {
    const uint64_t at = uint64_t{address} + (j / element) * uint64_t{stride} + j % element;
    out[j] = static_cast<uint8_t>(flash_.GetLE(static_cast<uint32_t>(at), 1));
  }
  return out;
}

// Parameters are a little-endian address of 2 or 4 bytes, then a count. An unknown code, a wrong
// parameter length or a read above kMaxPayload yields an empty Reply of kind None, which Handle
// turns into silence.
Device::Reply Device::AnswerIdentityAndMemory(const Request& r) {
  const Bytes& p = r.parameters;
  switch (r.code) {
    case kIdentity:
      if (p.empty()) return Framed(identity_.Encode());
      break;
    case kReadFlash:
      if (p.size() == 3 && p[2] <= kMaxPayload) return Framed(flash_.Read(GetLE(&p[0], 2), p[2]));
      break;
    case kReadFlashLarge:
      if (p.size() == 5 && p[4] <= kMaxPayload) return Framed(flash_.Read(GetLE(&p[0], 4), p[4]));
      break;
    case kReadRam:
      if (p.size() == 3 && p[2] <= kMaxPayload) return Framed(ram_.Read(GetLE(&p[0], 2), p[2]));
      break;
    case kReadArchiveV2:
      if (p.size() == 6 && p[4] <= kMaxPayload && p[5] != 0) {
        return Framed(ReadElements(static_cast<uint32_t>(GetLE(&p[0], 4)), p[4], p[5]));
      }
      break;
    case kWriteRam:
      // The first size test ensures that the count byte exists before it is read; the second
      // demands exactly as many data bytes as it announces.
      if (p.size() >= 3 && p.size() == 3u + p[2]) {
        ram_.Write(GetLE(&p[0], 2), &p[3], p[2]);
        return Ack();
      }
      break;
    case kWriteFlash:
      if (p.size() >= 3 && p.size() == 3u + p[2]) {
        flash_.Write(GetLE(&p[0], 2), &p[3], p[2]);
        return Ack();
      }
      break;
    case kWriteFlashLarge:
      if (p.size() >= 5 && p.size() == 5u + p[4]) {
        flash_.Write(static_cast<uint32_t>(GetLE(&p[0], 4)), &p[5], p[4]);
        return Ack();
      }
      break;
    default:
      break;
  }
  return {};
}

std::optional<Outgoing> Device::Handle(const Request& request) {
  // Logged before faults are considered, so a silenced request still shows up in Received.
  received_.push_back(request);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->kind == Fault::Kind::Silent) {
      // For a silent fault, value is how many requests to let pass first: value 2 and times 1
      // leave the third unanswered. Returning before Answer also means that a silenced write does
      // not change memory and that reply faults are not used up.
      if (it->value > 0) {
        --it->value;
        continue;
      }
      if (--it->times == 0) faults_.erase(it);
      return std::nullopt;
    }
  }
  Reply reply = Answer(request);
  if (reply.kind == Reply::Kind::None) return std::nullopt;
  return ApplyFaults(std::move(reply), request.source);
}

// Payload faults act before framing, so the frame is built around the altered payload; sum, header
// and cut faults act on the finished bytes. Faults that apply to framed replies still spend one of
// their times on a raw one.
Outgoing Device::ApplyFaults(Reply reply, uint8_t master) {
  Outgoing out;
  int cut = 0;
  bool corrupt = false;
  std::optional<uint8_t> header;
  for (Fault& f : faults_) {
    switch (f.kind) {
      case Fault::Kind::ShortenPayload:
        if (reply.kind == Reply::Kind::Framed) {
          reply.bytes.resize(reply.bytes.size() - std::min<size_t>(reply.bytes.size(), f.value));
        }
        break;
      case Fault::Kind::LengthenPayload:
        if (reply.kind == Reply::Kind::Framed) {
          reply.bytes.resize(std::min(kMaxPayload, reply.bytes.size() + f.value), 0xA5);
        }
        break;
      case Fault::Kind::CorruptSum: corrupt = true; break;
      case Fault::Kind::CutReply: cut += f.value; break;
      case Fault::Kind::ForeignHeader: header = static_cast<uint8_t>(f.value); break;
      case Fault::Kind::Delay: out.delayMs += f.value; break;
      case Fault::Kind::CorruptSumEvery:
        // The continue skips the decrement below, so times counts corrupted replies: value 3 hits
        // the third, sixth and ninth reply seen.
        if (f.value <= 0 || ++f.seen % f.value != 0) continue;  // not this reply
        corrupt = true;
        break;
      case Fault::Kind::Silent: continue;  // counts frames, not replies
    }
    --f.times;
  }
  // Spent faults are removed after the loop because erasing inside it would invalidate its
  // iterators.
  std::erase_if(faults_, [](const Fault& f) { return f.times <= 0; });

  if (reply.kind == Reply::Kind::Framed) {
    out.bytes = BuildReply(master, reply.bytes, address_);
    if (corrupt) {
      // The sum is the frame's last two bytes. Adding 1 modulo 65536 makes it differ from the
      // right one whatever its value.
      const size_t at = out.bytes.size() - 2;
      PutLE(&out.bytes[at], static_cast<uint16_t>(GetLE(&out.bytes[at], 2) + 1), 2);
    }
  } else {
    out.bytes = std::move(reply.bytes);
  }
  if (header && !out.bytes.empty()) out.bytes[0] = *header;
  // Cutting comes last and is limited to the reply's size. A reply cut to nothing is still
  // returned as an Outgoing with no bytes.
  out.bytes.resize(out.bytes.size() - std::min<size_t>(out.bytes.size(), cut));
  return out;
}

// Device channel pages depend on errorBase and the channel but not on the module, so a call for
// another module with the same base writes them again. Counts beyond 8 device channels or
// modulePages module channels are ignored. Module channel 2 with a count of 3 asks pages.error for
// channel 102, entries 0 to 2.
void PlaceModulePages(Device& device, uint32_t errorBase, uint32_t eventBase, int module,
                      const ModulePages& pages, const std::vector<uint32_t>& deviceCounts,
                      const std::vector<uint32_t>& moduleCounts, uint32_t editCount) {
  const PageGeneration g = pages.generation;
  for (uint32_t c = 0; c < deviceCounts.size() && c < 8; ++c)
    device.PlacePage(ErrorPage(g, errorBase, c), deviceCounts[c],
                     [&pages, c](uint32_t k) { return pages.error(c, k); });
  const uint32_t m = static_cast<uint32_t>(module);
  for (uint32_t p = 0; p < moduleCounts.size() && p < pages.modulePages; ++p)
    device.PlacePage(ErrorChannelPage(g, errorBase, m, p), moduleCounts[p],
                     [&pages, p](uint32_t k) { return pages.error(100 + p, k); });
  device.PlacePage(EventPage(g, eventBase, m), editCount, pages.edit);
}

}  // namespace sim
