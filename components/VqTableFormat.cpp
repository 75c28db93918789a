/*
 * Parses a comma-separated field list into per-field columns with byte offsets, writes the
 * descriptor that carries such a list, and recognises one by its opening bytes. The parser moves a
 * single cursor, start, shared by its loop and its value reader, and one bad field discards the
 * whole result. Building does not parse the list, so a malformed one is written as it stands.
 */
#include "components/VqTableFormat.h"

#include <cstring>

#include "components/LittleEndian.h"
#include "components/NumberFormat.h"
#include "components/UpperCase.h"

namespace vqtable {

std::optional<TFieldList> ParseFieldList(const std::string& list) {
  TFieldList fields;
  int64_t recordSize = 0;
  int64_t fieldOffset = 0;  // sum of LENGTH1 so far (LENGTH2 adds to the record size only)
  size_t start = 0;  // first character after the last comma taken
  // The next value ending at a comma, or nothing when no comma follows.
  auto nextValue = [&](std::string& value) {
    const size_t comma = list.find(',', start);
    if (comma == std::string::npos) return false;
    value = list.substr(start, comma - start);
    start = comma + 1;
    return true;
  };
  auto readLength = [](const std::string& text) -> std::optional<int32_t> {
    auto n = StrToInt(text);
    if (!n || *n < 0) return std::nullopt;
    return n;
  };
  while (list.find(',', start) != std::string::npos) {
    std::string name, type, len1, len2, visible;
    if (!nextValue(name) || !nextValue(type) || !nextValue(len1) || !nextValue(len2))
      return std::nullopt;
    // Without a closing comma the value runs to the end of the list; moving start there ends the
    // loop.
    if (!nextValue(visible)) {
      visible = list.substr(start);
      start = list.size();
    }
    auto width = readLength(len1);
    auto extra = readLength(len2);
    if (!width || !extra) return std::nullopt;
    // The total checked in the previous round is never below fieldOffset, so this cast loses
    // nothing.
    fields.offset.push_back(static_cast<int32_t>(fieldOffset));
    fieldOffset += *width;
    // Lengths 4,2 and then 8,0 give offsets 0 and 4 but a record size of 14.
    recordSize += int64_t{*width} + *extra;
    if (recordSize > kMaxRecordSize) return std::nullopt;
    fields.names.push_back(name);
    fields.types.push_back(type);
    fields.length1.push_back(len1);
    fields.length2.push_back(len2);
    fields.visible.push_back(visible);
    fields.width.push_back(*width);
  }
  if (recordSize <= 0) return std::nullopt;
  fields.recordSize = static_cast<int32_t>(recordSize);
  return fields;
}

std::string BuildDescriptor(const std::string& list, TVqTableType type) {
  const std::string upper = UpperCase(list);
  // Starting from zeros also supplies the magic's terminator and the unused header bytes.
  std::string file(kListOffset, '\0');
  std::memcpy(file.data(), kMagic, kMagicSize);
  auto* bytes = reinterpret_cast<uint8_t*>(file.data());
  StoreLE32(bytes + kListLengthOffset, static_cast<uint32_t>(upper.size()));
  StoreLE16(bytes + kTableTypeOffset, static_cast<uint16_t>(type));
  file += upper;
  file += '\0';
  return file;
}

bool HasMagic(const uint8_t* first32) {
  // Without a zero byte the length becomes 32, which cannot equal kMagicSize, so the block is
  // refused.
  const void* zero = std::memchr(first32, 0, kMagicBlockSize);
  const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - first32)
                             : static_cast<size_t>(kMagicBlockSize);
  return length == static_cast<size_t>(kMagicSize) && std::memcmp(first32, kMagic, kMagicSize) == 0;
}

}  // namespace vqtable
