// The base command set of TNewNetGk: one frame per request, parameters little-endian.
#include <cstring>

#include "components/LittleEndian.h"
#include "devcom/protocol/NetFrame.h"
#include "devcom/protocol/NetParams.h"
#include "devcom/protocol/NewNetGk.h"

namespace {
constexpr uint8_t kCmdReadRAM = 0x10;
constexpr uint8_t kCmdGetCtrSUM = 0x07;
constexpr uint8_t kCmdModuleCounter = 0x08;
constexpr uint8_t kCmdGetCtrSUM2618 = 0x0A;
constexpr uint8_t kCmdIdentify = 0x0F;
constexpr uint8_t kCmdWriteRAM = 0x20;
constexpr uint8_t kCmdReadFlash = 0x30;
constexpr uint8_t kCmdReadFlashLarge = 0x31;
constexpr uint8_t kCmdWriteFlash = 0x40;
constexpr uint8_t kCmdWriteFlashLarge = 0x41;
constexpr uint8_t kCmdPassword = 0x50;
constexpr uint8_t kCmdSetTime = 0x51;
constexpr uint8_t kCmdKeyPress = 0x53;
constexpr uint8_t kCmdDisplayData = 0x54;
constexpr uint8_t kCmdClearFlashF149 = 0x55;
constexpr uint8_t kCmdWriteFlashF149 = 0x5A;
// The loader of the F149 chip listens on its own fixed address.
constexpr uint8_t kAddressF149 = 202;

}  // namespace

void TNewNetGk::GetDeviceID() {
  // Puts SendStep back as the PackageTimer handler before the request starts that timer; otherwise
  // a different handler left there would run instead.
  BindSendStep();
  Request(kCmdIdentify, nullptr, 0, ReplyKind::Identity);
}

bool TNewNetGk::ReadFlash(uint16_t address, uint8_t length) {
  // A length above the limit is refused before anything is built, so a request in progress stays
  // as it was.
  if (length > kMaxReadLength) return false;
  NetParams p;
  // Address first, low byte before high: address 0x1234 with length 16 gives the parameters 34 12
  // 10 (hex).
  p.U16(address).U8(length);
  return Request(kCmdReadFlash, p.bytes, p.size, ReplyKind::Data);
}

bool TNewNetGk::ReadFlashLarge(uint32_t address, uint8_t length) {
  if (length > kMaxReadLength) return false;
  NetParams p;
  p.U32(address).U8(length);
  return Request(kCmdReadFlashLarge, p.bytes, p.size, ReplyKind::Data);
}

bool TNewNetGk::ReadRAM(uint16_t address, uint8_t length) {
  if (length > kMaxReadLength) return false;
  NetParams p;
  p.U16(address).U8(length);
  return Request(kCmdReadRAM, p.bytes, p.size, ReplyKind::Data);
}

// The three fixed parameter bytes leave room for 246 data bytes in one frame. More data, or null
// data with a length above 0, clears p.fits, and nothing is sent.
bool TNewNetGk::WriteFlash(uint16_t address, uint8_t length, const uint8_t* data) {
  NetParams p;
  p.U16(address).U8(length);
  p.Put(data, length);
  return p.fits && Request(kCmdWriteFlash, p.bytes, p.size, ReplyKind::Acknowledge);
}

// The four-byte address lowers the limit to 244 data bytes.
bool TNewNetGk::WriteFlashLarge(uint32_t address, uint8_t length, const uint8_t* data) {
  NetParams p;
  p.U32(address).U8(length);
  p.Put(data, length);
  return p.fits &&
         Request(kCmdWriteFlashLarge, p.bytes, p.size, ReplyKind::Acknowledge);
}

bool TNewNetGk::WriteRAM(uint16_t address, uint8_t length, const uint8_t* data) {
  NetParams p;
  p.U16(address).U8(length);
  p.Put(data, length);
  return p.fits && Request(kCmdWriteRAM, p.bytes, p.size, ReplyKind::Acknowledge);
}

// Here the length goes before the address, and the frame is sent to the loader's address whatever
// SlaveNetAddress holds.
bool TNewNetGk::WriteFlashF149(uint16_t address, uint8_t length, const uint8_t* data) {
  NetParams p;
  p.U8(length).U16(address);
  p.Put(data, length);
  return p.fits && RequestTo(kAddressF149, kCmdWriteFlashF149, p.bytes, p.size,
                                           ReplyKind::Acknowledge);
}

void TNewNetGk::ClearFlashF149() {
  Request(kCmdClearFlashF149, nullptr, 0, ReplyKind::Acknowledge);
}

void TNewNetGk::SetPassword(uint32_t value) {
  NetParams p;
  p.U32(value);
  Request(kCmdPassword, p.bytes, p.size, ReplyKind::Acknowledge);
}

void TNewNetGk::IDCOMAND(uint32_t value) { SetPassword(value); }

void TNewNetGk::SetTime(const SNextTime* t) {
  if (!t) return;
  NetParams p;
  // Five fields of four bytes make 20 parameter bytes, so the frame's N is 21.
  for (uint32_t field : t->Field) p.U32(field);
  Request(kCmdSetTime, p.bytes, p.size, ReplyKind::Acknowledge);
}

void TNewNetGk::KeyPress(uint8_t key) {
  // A pointer to the local is enough: the byte is copied into TxBuffer before Request returns.
  Request(kCmdKeyPress, &key, 1, ReplyKind::Acknowledge);
}

void TNewNetGk::GetDisplayData() { Request(kCmdDisplayData, nullptr, 0, ReplyKind::Data); }

void TNewNetGk::GetCtrSUM(uint16_t value) {
  NetParams p;
  p.U16(value);
  Request(kCmdGetCtrSUM, p.bytes, p.size, ReplyKind::Data);
}

void TNewNetGk::GetCtrSUM2618(uint32_t address, uint16_t value) {
  NetParams p;
  // The address travels as three bytes, lowest first, and its top byte is dropped: 0x00123456 goes
  // out as 56 34 12.
  p.U8(static_cast<uint8_t>(address)).U8(static_cast<uint8_t>(address >> 8));
  p.U8(static_cast<uint8_t>(address >> 16)).U16(value);
  Request(kCmdGetCtrSUM2618, p.bytes, p.size, ReplyKind::Data);
}

void TNewNetGk::GetModuleCounter(uint16_t type) {
  if (!Multic(type)) {
    // For other types the answer 0 is reported at once, before this method returns, and no frame
    // is sent.
    TModuleCounterEvent fire = OnReceiveModuleCounter;
    fire(0);
    return;
  }
  Request(kCmdModuleCounter, nullptr, 0, ReplyKind::ModuleCounter);
}

// The caller supplies a complete frame: no address, N or sum is added here. One reply byte counts
// as the acknowledgement.
void TNewNetGk::Transmitpackage(uint8_t length, const uint8_t* data) {
  if (!DeviceComm || (length > 0 && !data)) return;
  if (length > 0) std::memcpy(TxBuffer, data, length);
  TxLength = length;
  IssueFrame(Handler(ReplyKind::Acknowledge), 1);
}
