#pragma once
// TBSL: the commands of a device's firmware boot loader (codes 0xE0..0xE7), sent as ordinary
// frames of the network protocol. Data replies and acknowledgements arrive through the
// engine's OnReceiveExecuted (an acknowledgement as one byte). No state of its own; the
// engine's defaults (master 240, slave 7).
//
// Threads: device thread only (as TNewNetGk). Ownership: data handed to a command is copied
// into the frame before the command returns.

#include <cstdint>

#include "devcom/protocol/NewNetGk.h"

class TBSL : public TNewNetGk {
 public:
  static constexpr uint8_t kPasswordSize = 32;
  // Longest WriteBSLFlash: the frame (data + 8 bytes) must fit its one-byte length.
  static constexpr uint8_t kMaxFlashWrite = 247;

  explicit TBSL(void* owner = nullptr) : TNewNetGk(owner) {}

  // Each returns false (nothing sent) when there is no port or the frame cannot carry it.
  bool TestFuse(uint16_t value);                  // 0xE0, data reply
  bool BlowFuse(uint16_t value);                  // 0xE1, data reply
  bool SetRassword(const uint8_t* block);         // 0xE2, the 32 bytes as given; data reply
  bool BSLReset();                                // 0xE3, acknowledgement
  bool Synchro();                                 // 0xE4, data reply
  bool ClearFlash();                              // 0xE5, acknowledgement
  bool Writeboot();                               // 0xE6, acknowledgement
  // 0xE7: address, then the data (no length byte; N tells it); data reply. At most 247 bytes.
  bool WriteBSLFlash(uint16_t address, uint8_t length, const uint8_t* data);
};
