/*
 * Turns the raw bytes of one field of the table's current record into numbers, text and stamps.
 * The numeric readers go through FirstBytes, which copies at most eight bytes into a zeroed
 * buffer, so a load of any width here stays inside that buffer. ReadText takes the field's bytes
 * directly, because a text may be longer than eight. The caller positions the table first; nothing
 * here moves it.
 */
#include "plugins/views/common/FieldRead.h"

#include <algorithm>
#include <cstring>

#include "components/LittleEndian.h"
#include "components/VqCustomTable.h"

namespace views {

namespace {

// The field's first eight bytes, zero-padded; no value when the field does not exist.
std::optional<std::array<uint8_t, 8>> FirstBytes(const TVqCustomTable& table, int field) {
  const std::span<const uint8_t> bytes = table.FieldBytes(field);
  if (bytes.empty()) return std::nullopt;
  std::array<uint8_t, 8> out{};
  // Bytes FF FF of a two-byte field read as I32 give 65535, not -1, because the rest of the buffer
  // is zero.
  std::memcpy(out.data(), bytes.data(), std::min(bytes.size(), out.size()));
  return out;
}

}  // namespace

std::optional<TNumber> ReadNumber(const TVqCustomTable& table, int field, TRead read) {
  const auto bytes = FirstBytes(table, field);
  if (!bytes) return std::nullopt;
  const uint8_t* p = bytes->data();
  switch (read) {
    case TRead::Text: return std::nullopt;
    case TRead::F32: return TNumber{false, 0, LoadLEFloat(p)};
    case TRead::I16: return TNumber{true, static_cast<int16_t>(LoadLE16(p)), 0};
    case TRead::I32: return TNumber{true, static_cast<int32_t>(LoadLE32(p)), 0};
    // Passing through single precision rounds large values: 16777217 becomes 16777216.
    case TRead::I32Single:
      return TNumber{false, 0, static_cast<float>(static_cast<int32_t>(LoadLE32(p)))};
    case TRead::I64: return TNumber{true, static_cast<int64_t>(LoadLE64(p)), 0};
    case TRead::U16: return TNumber{true, LoadLE16(p), 0};
    case TRead::U32: return TNumber{true, LoadLE32(p), 0};
  }
  return std::nullopt;
}

std::string ReadText(const TVqCustomTable& table, int field) {
  const std::span<const uint8_t> bytes = table.FieldBytes(field);
  const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
  return std::string(bytes.begin(), end);
}

int32_t ReadNumberRecord(const TVqCustomTable& table) {
  const auto bytes = FirstBytes(table, 0);
  return bytes ? static_cast<int32_t>(LoadLE32(bytes->data())) : 0;
}

uint32_t ReadStamp(const TVqCustomTable& table, int field) {
  const auto bytes = FirstBytes(table, field);
  // The fallback equals kNoStamp, so FindRecordRange passes over a record without this field.
  return bytes ? LoadLE32(bytes->data()) : 0xFFFFFFFF;
}

}  // namespace views
