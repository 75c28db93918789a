/*
 * Turns each boot loader command into one Request call with its code, its parameter bytes and the
 * kind of reply expected. The returned bool is about the request alone, not about the device's
 * answer.
 */
#include "devcom/boot/Bsl.h"

#include "devcom/protocol/NetParams.h"

namespace {
constexpr uint8_t kCmdTestFuse = 0xE0;
constexpr uint8_t kCmdBlowFuse = 0xE1;
constexpr uint8_t kCmdSetPassword = 0xE2;
constexpr uint8_t kCmdReset = 0xE3;
constexpr uint8_t kCmdSynchro = 0xE4;
constexpr uint8_t kCmdClearFlash = 0xE5;
constexpr uint8_t kCmdWriteboot = 0xE6;
constexpr uint8_t kCmdWriteFlash = 0xE7;
}  // namespace

bool TBSL::TestFuse(uint16_t value) {
  NetParams p;
  p.U16(value);
  return Request(kCmdTestFuse, p.bytes, p.size, ReplyKind::Data);
}

bool TBSL::BlowFuse(uint16_t value) {
  NetParams p;
  p.U16(value);
  return Request(kCmdBlowFuse, p.bytes, p.size, ReplyKind::Data);
}

bool TBSL::SetRassword(const uint8_t* block) {
  if (!block) return false;
  // Reads exactly 32 bytes, so the block must be at least that long.
  return Request(kCmdSetPassword, block, kPasswordSize, ReplyKind::Data);
}

bool TBSL::BSLReset() { return Request(kCmdReset, nullptr, 0, ReplyKind::Acknowledge); }
bool TBSL::Synchro() { return Request(kCmdSynchro, nullptr, 0, ReplyKind::Data); }
bool TBSL::ClearFlash() { return Request(kCmdClearFlash, nullptr, 0, ReplyKind::Acknowledge); }
bool TBSL::Writeboot() { return Request(kCmdWriteboot, nullptr, 0, ReplyKind::Acknowledge); }

bool TBSL::WriteBSLFlash(uint16_t address, uint8_t length, const uint8_t* data) {
  // Null data is accepted only with length 0, which sends the address alone. The limit comes from
  // 247 + 8 = 255, the largest one-byte length.
  if (length > kMaxFlashWrite || (length > 0 && !data)) return false;
  NetParams p;
  p.U16(address).Put(data, length);
  return p.fits && Request(kCmdWriteFlash, p.bytes, p.size, ReplyKind::Data);
}
