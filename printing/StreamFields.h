#pragma once
// Little-endian 32-bit fields and length-prefixed texts in the page stream. Window thread
// only; each call reads or writes at the stream's position and reports whether all bytes moved.

#include <cstdint>
#include <string>
#include <type_traits>

#include "components/LittleEndian.h"
#include "printing/SwapStream.h"

namespace streamfields {

template <typename T>
bool WriteI32(TZySwapStream& stream, T value) {
  static_assert(sizeof(T) == 4 && std::is_integral_v<T>);
  uint8_t bytes[4];
  StoreLE32(bytes, static_cast<uint32_t>(value));
  return stream.Write(bytes, 4) == 4;
}

template <typename T>
bool ReadI32(TZySwapStream& stream, T& value) {
  static_assert(sizeof(T) == 4 && std::is_integral_v<T>);
  uint8_t bytes[4];
  if (stream.Read(bytes, 4) != 4) return false;
  value = static_cast<T>(LoadLE32(bytes));
  return true;
}

// A signed 32-bit length and that many bytes.
inline bool WriteText(TZySwapStream& stream, const std::string& text) {
  const auto length = static_cast<int32_t>(text.size());
  return WriteI32(stream, length) && (length == 0 || stream.Write(text.data(), length) == length);
}

// Refuses a negative length or one running past the end of the stream.
inline bool ReadText(TZySwapStream& stream, std::string& text) {
  int32_t length = 0;
  if (!ReadI32(stream, length) || length < 0 || length > stream.Size() - stream.Position())
    return false;
  text.resize(static_cast<size_t>(length));
  return length == 0 || stream.Read(text.data(), length) == length;
}

}  // namespace streamfields
