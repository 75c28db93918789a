#pragma once
// TTableRecord: one record for an active table, built through the table's own field widths
// and appended with Insert / FieldPtr / PostBin. A value narrower than its field is zero-padded,
// a wider one is cut; numbers are stored little-endian. Nothing ever writes more bytes than the
// record holds. The writers (data readers) and the test fixtures append through it.
//
// Threads: the table's thread. The record keeps its own buffer; the table is only borrowed for
// AppendTo (after it the table's FieldPtr entries point into this record until its next GoToRec).

#include <cstdint>
#include <string_view>
#include <vector>

#include "components/VqCustomTable.h"

class TTableRecord {
 public:
  // Sized for `table`'s fields (an inactive table gives a record without fields).
  explicit TTableRecord(const TVqCustomTable& table);

  int FieldCount() const { return static_cast<int>(width_.size()); }

  // Sets field `field` (outside: ignored). All return *this.
  TTableRecord& SetBytes(int field, const void* bytes, size_t size);
  TTableRecord& SetU8(int field, uint8_t value);
  TTableRecord& SetU16(int field, uint16_t value);
  TTableRecord& SetU32(int field, uint32_t value);
  TTableRecord& SetI32(int field, int32_t value) { return SetU32(field, static_cast<uint32_t>(value)); }
  TTableRecord& SetU64(int field, uint64_t value);
  TTableRecord& SetI64(int field, int64_t value) { return SetU64(field, static_cast<uint64_t>(value)); }
  TTableRecord& SetFloat(int field, float value);
  TTableRecord& SetDouble(int field, double value);
  TTableRecord& SetText(int field, std::string_view text);
  // Every field back to zero bytes.
  void Clear();

  // Insert, FieldPtr at this record's fields, PostBin. False when the table is not active,
  // its fields differ from this record's, it is read-only, or the write failed.
  bool AppendTo(TVqCustomTable& table) const;

 private:
  std::vector<int32_t> width_, offset_;
  std::vector<uint8_t> bytes_;
};

// Little-endian reads of a field of the table's current record; a field narrower than the type
// reads as zero-extended, outside or inactive as 0.
uint32_t FieldU32(const TVqCustomTable& table, int field);
uint64_t FieldU64(const TVqCustomTable& table, int field);
