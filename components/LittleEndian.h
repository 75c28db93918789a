/*
 * Converts integers and floats to and from little-endian bytes by shifting, so the result depends
 * on neither the host's byte order nor the pointer's alignment. The 64-bit and floating-point
 * functions build on the 32-bit ones; the caller provides enough bytes at the pointer.
 */
#pragma once
// Explicit little-endian loads and stores for byte layouts (files, frames). Any thread.

#include <cstdint>
#include <cstring>

inline uint16_t LoadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t LoadLE32(const uint8_t* p) {
  // Each byte is widened before its shift, since p[3] << 24 as a signed int could reach the sign
  // bit. Bytes 78 56 34 12 (hex) load as 0x12345678.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline uint64_t LoadLE64(const uint8_t* p) { return uint64_t{LoadLE32(p)} | uint64_t{LoadLE32(p + 4)} << 32; }

inline void StoreLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void StoreLE64(uint8_t* p, uint64_t v) {
  StoreLE32(p, static_cast<uint32_t>(v));
  StoreLE32(p + 4, static_cast<uint32_t>(v >> 32));
}

// An IEEE single's bit pattern, and back.
inline uint32_t FloatBits(float v) {
  uint32_t bits;
  // Copying the bytes avoids the undefined behaviour of reading a float through an integer
  // pointer.
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
inline float FloatFromBits(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// IEEE floats stored as their bit patterns, little-endian.
inline float LoadLEFloat(const uint8_t* p) { return FloatFromBits(LoadLE32(p)); }
inline double LoadLEDouble(const uint8_t* p) {
  uint64_t bits = LoadLE64(p);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
inline void StoreLEFloat(uint8_t* p, float v) { StoreLE32(p, FloatBits(v)); }
inline void StoreLEDouble(uint8_t* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  StoreLE64(p, bits);
}
