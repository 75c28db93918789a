/*
 * Lays the fields out back to back in one zeroed buffer, with the widths the table reports. The
 * setters all end in SetBytes, which does the cutting and padding. AppendTo lends the table
 * pointers into that buffer and posts them, while the FieldU functions go the other way, from the
 * table's current record to a number.
 */
#include "components/TableRecord.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "components/LittleEndian.h"

TTableRecord::TTableRecord(const TVqCustomTable& table) {
  int32_t size = 0;
  for (int i = 0; i < table.GetFieldCount(); ++i) {
    width_.push_back(table.GetFieldWidth(i));
    // Widths 4, 2 and 8 give offsets 0, 4 and 6 and a buffer of 14 bytes.
    offset_.push_back(size);
    size += table.GetFieldWidth(i);
  }
  bytes_.assign(static_cast<size_t>(size), 0);
}

TTableRecord& TTableRecord::SetBytes(int field, const void* bytes, size_t size) {
  if (field < 0 || field >= FieldCount()) return *this;
  const auto k = static_cast<size_t>(field);
  const auto width = static_cast<size_t>(width_[k]);
  if (width == 0) return *this;
  uint8_t* target = bytes_.data() + offset_[k];
  const size_t taken = std::min(size, width);
  if (taken > 0) std::memcpy(target, bytes, taken);
  // Zeroing the rest removes the tail of a longer value set earlier. SetU32 of 0x01020304 leaves
  // 04 03 in a two-byte field and 04 03 02 01 00 00 in a six-byte one.
  std::memset(target + taken, 0, width - taken);
  return *this;
}

TTableRecord& TTableRecord::SetU8(int field, uint8_t value) { return SetBytes(field, &value, 1); }

namespace {
// A value stored little-endian by `store` into N bytes.
template <size_t N, typename T>
std::array<uint8_t, N> Stored(void (*store)(uint8_t*, T), T value) {
  std::array<uint8_t, N> bytes;
  store(bytes.data(), value);
  return bytes;
}
}  // namespace

TTableRecord& TTableRecord::SetU16(int field, uint16_t value) {
  return SetBytes(field, Stored<2>(StoreLE16, value).data(), 2);
}
TTableRecord& TTableRecord::SetU32(int field, uint32_t value) {
  return SetBytes(field, Stored<4>(StoreLE32, value).data(), 4);
}
TTableRecord& TTableRecord::SetU64(int field, uint64_t value) {
  return SetBytes(field, Stored<8>(StoreLE64, value).data(), 8);
}
TTableRecord& TTableRecord::SetFloat(int field, float value) {
  return SetBytes(field, Stored<4>(StoreLEFloat, value).data(), 4);
}
TTableRecord& TTableRecord::SetDouble(int field, double value) {
  return SetBytes(field, Stored<8>(StoreLEDouble, value).data(), 8);
}

TTableRecord& TTableRecord::SetText(int field, std::string_view text) {
  return SetBytes(field, text.data(), text.size());
}

void TTableRecord::Clear() { std::fill(bytes_.begin(), bytes_.end(), uint8_t{0}); }

bool TTableRecord::AppendTo(TVqCustomTable& table) const {
  if (!table.GetActive() || table.GetFieldCount() != FieldCount()) return false;
  // PostBin copies the table's own width from each pointer, so a wider table field would read past
  // this record's bytes.
  for (int i = 0; i < FieldCount(); ++i)
    if (table.GetFieldWidth(i) != width_[static_cast<size_t>(i)]) return false;
  table.Insert();  // a read-only table says so here, once
  // Insert returns nothing, and PostBin would show the read-only message a second time.
  if (table.GetReadOnly()) return false;
  table.FieldPtr.resize(width_.size());
  for (int i = 0; i < FieldCount(); ++i)
    table.FieldPtr[static_cast<size_t>(i)] = bytes_.data() + offset_[static_cast<size_t>(i)];
  return table.PostBin();
}

uint64_t FieldU64(const TVqCustomTable& table, int field) {
  auto bytes = table.FieldBytes(field);
  // Starts as zeros, so a two-byte field 34 12 reads as 0x1234; of a longer field only the first
  // eight bytes count.
  uint8_t b[8] = {};
  if (!bytes.empty()) std::memcpy(b, bytes.data(), std::min(bytes.size(), sizeof b));
  return LoadLE64(b);
}

uint32_t FieldU32(const TVqCustomTable& table, int field) {
  return static_cast<uint32_t>(FieldU64(table, field));
}
