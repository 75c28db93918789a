#pragma once
// Builds a request's parameter bytes (little-endian) for the protocol components. Plain value:
// any thread.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "components/LittleEndian.h"
#include "devcom/protocol/NetFrame.h"

struct NetParams {
  uint8_t bytes[netframe::kMaxFrame] = {};
  size_t size = 0;
  bool fits = true;  // false once something did not fit one frame

  NetParams& U8(uint8_t v) { return Put(&v, 1); }
  NetParams& U16(uint16_t v) {
    uint8_t b[2];
    StoreLE16(b, v);
    return Put(b, 2);
  }
  NetParams& U32(uint32_t v) {
    uint8_t b[4];
    StoreLE32(b, v);
    return Put(b, 4);
  }
  NetParams& Put(const uint8_t* data, size_t length) {
    if (!fits || size + length > netframe::kMaxParams || (length > 0 && !data)) {
      fits = false;
      return *this;
    }
    if (length > 0) std::memcpy(bytes + size, data, length);
    size += length;
    return *this;
  }
};
