/*
 * Simulates a meter on top of Device: the constructor fills the flash with the pointer and info
 * blocks, setters let a test change the state, and Answer turns a parsed request into a reply.
 * Answer tries AnswerIdentityAndMemory first and AnswerControl only when that gives no reply.
 * Control commands check their parameter count before they act, and several do no more than
 * acknowledge.
 */
#include "tests/sim/Meter.h"

#include <algorithm>

namespace sim {
namespace {

constexpr uint8_t kModuleCounter = 0x08, kWriteF149 = 0x5A, kClearF149 = 0x55,
                  kPassword = 0x50, kSetTime = 0x51, kKeyPress = 0x53, kDisplay = 0x54,
                  kCtrSum = 0x07, kCtrSum2618 = 0x0A;
constexpr uint8_t kSaveData = 0x80, kAnalogStart = 0x81, kAnalogRead = 0x82, kAnalogEnd = 0x83,
                  kFlowCalculation = 0x84, kTermCalculation = 0x85, kAdcPress = 0x86,
                  kFifoFirst = 0x87, kFifoLast = 0x8A, kTestArchiveV2 = 0x91;
constexpr uint8_t kBslTestFuse = 0xE0, kBslBlowFuse = 0xE1, kBslPassword = 0xE2,
                  kBslReset = 0xE3, kBslSynchro = 0xE4, kBslClearFlash = 0xE5,
                  kBslWriteBoot = 0xE6, kBslWriteFlash = 0xE7;
constexpr size_t kBslPasswordSize = 32, kSetTimeSize = 20;

}  // namespace

Meter::Meter(std::recursive_mutex& lock, uint8_t address, const Identity& identity)
    : Device(lock, address, identity), family_(FamilyOf(identity.type)) {
  // Word k of the pointer block lies at 0x10 + 2k and holds the RAM address of record k, which
  // SetRamRecord later follows.
  const struct {
    int word;
    uint16_t ram;
  } kPointers[] = {{kWordDeviceFlags, kRamDeviceFlags}, {kWordFlagsByte, kRamFlagsByte},
                   {kWordLast, kRamLast},               {kWordAnalogParameters, kRamAnalogParameters},
                   {kWordSums, kRamSums},               {kWordEVh, kRamEVh},
                   {kWordStopTime, kRamStopTime}};
  for (const auto& p : kPointers) flash_.PutLE(kPointerBlockAddress + 2 * p.word, p.ram, 2);
  flash_.Write(kInfoBlockAddress, DefaultInfoBlock(identity).Encode(Is2618()));
}

uint32_t Meter::ErrorBase() const { return Is2618() ? kErrorBase2618 : kErrorBase6x6; }
uint32_t Meter::EventBase() const { return Is2618() ? kEventBase2618 : kEventBase6x6; }

// The ring starts at the field inside the first record and strides by whole records: outside the
// 2618 branch, version 240 with field 28 gives base 0x311C and stride 256, while versions below
// 240 stride by 264.
RingLayout Meter::HourRing(uint32_t field, uint32_t element) const {
  if (Is2618()) return HourRing2618(field, element);
  return V2HourRing(GetIdentity().version, field, element);
}

RingLayout Meter::DayRing(uint32_t field, uint32_t element) const {
  if (Is2618()) return DayRing2618(field, element);
  return V2DayRing(GetIdentity().version, field, element);
}

void Meter::SetPointerWord(int k, uint16_t ramAddress) {
  PutFlash(kPointerBlockAddress + 2 * k, ramAddress, 2);
}

uint16_t Meter::PointerWord(int k) const {
  return static_cast<uint16_t>(GetFlash(kPointerBlockAddress + 2 * k, 2));
}

// The address comes from the pointer word in flash, so a changed pointer moves the record. The
// lock spans lookup and write to keep the two consistent.
void Meter::SetRamRecord(int k, const Bytes& data) {
  std::lock_guard guard(lock_);
  WriteRam(PointerWord(k), data);
}

void Meter::SetInfoBlock(const InfoBlock& block) {
  WriteFlash(kInfoBlockAddress, block.Encode(Is2618()));
}

void Meter::SetArchiveCounters(uint32_t word0, uint32_t hours, uint32_t days) {
  std::lock_guard guard(lock_);
  flash_.PutLE(kArchiveCountersAddress, word0, 4);
  flash_.PutLE(kArchiveCountersAddress + 4, hours, 4);
  flash_.PutLE(kArchiveCountersAddress + 8, days, 4);
}

void Meter::SetModuleCount(int8_t count) {
  std::lock_guard guard(lock_);
  moduleCount_ = count;
}

void Meter::SetAnalogSignal(const Bytes& signal, size_t chunkLimit) {
  std::lock_guard guard(lock_);
  analogSignal_ = signal;
  analogChunkLimit_ = chunkLimit;
  // The read command subtracts this position from the signal size, both unsigned, so it must not
  // exceed the size. Without the reset, a position left from a longer signal would make the
  // difference wrap.
  analogPosition_ = 0;
}

void Meter::SetAnalogCommandAnswer(uint8_t value) {
  std::lock_guard guard(lock_);
  analogAnswer_ = value;
}

// Empty when no request with this code was recorded: AnswerControl stores parameters only after
// their length has passed, and the lengths it stores are above zero.
Bytes Meter::LastParameters(uint8_t code) const {
  std::lock_guard guard(lock_);
  const auto it = lastParameters_.find(code);
  return it == lastParameters_.end() ? Bytes{} : it->second;
}

Device::Reply Meter::Answer(const Request& r) {
  Reply reply = AnswerIdentityAndMemory(r);
  if (reply.kind != Reply::Kind::None) return reply;
  return AnswerControl(r);
}

Device::Reply Meter::AnswerControl(const Request& r) {
  const Bytes& p = r.parameters;
  const auto sumOf = [this](uint32_t address, uint32_t length) {
    Bytes out;
    AppendLE(out, Sum16(flash_.Read(address, length).data(), length), 2);
    return out;
  };
  switch (r.code) {
    case kModuleCounter:
      if (p.empty()) return Framed({static_cast<uint8_t>(moduleCount_)});
      break;
    case kWriteF149:
      // The parameters are a count, a 2-byte little-endian address and the data, so a count of 4
      // needs exactly 7 bytes.
      if (p.size() >= 3 && p.size() == 3u + p[0]) {
        flash_.Write(GetLE(&p[1], 2), &p[3], p[0]);
        return Ack();
      }
      break;
    case kClearF149:
      if (p.empty()) return Ack();
      break;
    case kPassword:
      if (p.size() != 4) break;
      lastParameters_[r.code] = p;
      return Ack();
    case kSetTime:
      if (p.size() != kSetTimeSize) break;
      lastParameters_[r.code] = p;
      return Ack();
    case kKeyPress:
      if (p.size() != 1) break;
      lastParameters_[r.code] = p;
      return Ack();
    case kDisplay:
      if (p.empty()) return CannedData(r.code);
      break;
    case kCtrSum:
      if (p.size() == 2) return Framed(sumOf(0, static_cast<uint32_t>(GetLE(&p[0], 2))));
      break;
    case kCtrSum2618:
      if (p.size() == 5) {
        // Parameter bytes 00 10 00 00 02 mean address 0x1000 and length 0x200.
        return Framed(sumOf(static_cast<uint32_t>(GetLE(&p[0], 3)), static_cast<uint32_t>(GetLE(&p[3], 2))));
      }
      break;
    case kSaveData:
    case kFlowCalculation:
      if (p.size() == 1) return Ack();
      break;
    case kAnalogStart:
      if (p.size() != 1) break;
      analogPosition_ = 0;
      return Ack();
    case kAnalogRead:
      if (p.size() == 3) {
        // Each read continues where the last one stopped; the first two parameter bytes go unused.
        // With 300 bytes of signal and a limit of 100, requests for 250 give 100, 100, 100, then
        // an empty payload. A limit of 0 means no limit.
        size_t n = std::min<size_t>(p[2], analogSignal_.size() - analogPosition_);
        if (analogChunkLimit_ != 0) n = std::min(n, analogChunkLimit_);
        Bytes out(analogSignal_.begin() + static_cast<std::ptrdiff_t>(analogPosition_),
                  analogSignal_.begin() + static_cast<std::ptrdiff_t>(analogPosition_ + n));
        analogPosition_ += n;
        return Framed(out);
      }
      break;
    case kAnalogEnd:
    case kTermCalculation:
      if (p.empty()) return Ack();
      break;
    case kAdcPress:
      if (p.empty()) return CannedData(r.code);
      if (p.size() == 1) return Raw({analogAnswer_});
      break;
    case kTestArchiveV2:
      if (p.size() == 7) return CannedData(r.code);
      break;
    case kBslTestFuse:
    case kBslBlowFuse:
      if (p.size() == 2) return CannedData(r.code);
      break;
    case kBslPassword:
      if (p.size() == kBslPasswordSize) return CannedData(r.code);
      break;
    case kBslSynchro:
      if (p.empty()) return CannedData(r.code);
      break;
    case kBslReset:
    case kBslClearFlash:
    case kBslWriteBoot:
      if (p.empty()) return Ack();
      break;
    case kBslWriteFlash:
      if (p.size() >= 2) {
        // The first two bytes are the address and everything after them is data; with just two
        // bytes nothing is written.
        flash_.Write(GetLE(&p[0], 2), p.data() + 2, p.size() - 2);
        return CannedData(r.code);
      }
      break;
    default:
      if (r.code >= kFifoFirst && r.code <= kFifoLast && p.size() == 1) return Ack();
      break;
  }
  // Reached by each break above: an unknown code or a wrong parameter count ends in a default
  // Reply.
  return {};
}

}  // namespace sim
