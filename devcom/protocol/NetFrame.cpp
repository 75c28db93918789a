/*
 * Builds a request in the caller's buffer, then closes it with the sum of everything written so
 * far.
 */
#include "devcom/protocol/NetFrame.h"

#include <cstring>

#include "components/LittleEndian.h"

namespace netframe {

uint16_t Sum(const uint8_t* data, size_t length) {
  uint16_t sum = 0;
  for (size_t i = 0; i < length; ++i) sum = static_cast<uint16_t>(sum + data[i]);
  return sum;
}

size_t Build(uint8_t* out, uint8_t destination, uint8_t code, const uint8_t* params,
             size_t paramLength, uint8_t source) {
  if (paramLength > kMaxParams) return 0;
  out[kOffDestination] = destination;
  // N counts the code and the parameters: 3 parameter bytes give N = 4 and a frame of 9 bytes.
  out[kOffLength] = static_cast<uint8_t>(1 + paramLength);
  out[kOffCode] = code;
  if (paramLength > 0) std::memcpy(out + kOffParams, params, paramLength);
  size_t at = kOffParams + paramLength;
  out[at++] = source;
  StoreLE16(out + at, Sum(out, at));
  return at + 2;
}

}  // namespace netframe
