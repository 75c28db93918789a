#pragma once
// The table files' format: the descriptor ".VQD" (magic, 64-byte header, upper-cased field
// list) and the field list's parser. Pure functions; any thread.
//
// Descriptor (little-endian):
//   0   31  magic "VqBazaFile V1.00" + 15 blanks     31  1  0
//   32  4   N, length of the field list text (signed)
//   36  2   table type (0 binary, 1 text)              38  4  0      42  54  zeros
//   96  N   field list, upper-cased                    96 + N  1  0
// Field list: NAME,TYPE,LENGTH1,LENGTH2,VISIBLE per field, each value followed by a comma
// except perhaps the very last. Field i holds LENGTH1(i) bytes at the sum of the LENGTH1 before
// it; the record size is the sum of LENGTH1 + LENGTH2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vqtable {

inline constexpr char kMagic[] = "VqBazaFile V1.00               ";  // 16 + 15 blanks
inline constexpr int kMagicSize = 31;
inline constexpr int kMagicBlockSize = 32;  // the magic and its zero
inline constexpr int kListLengthOffset = 32;
inline constexpr int kTableTypeOffset = 36;
inline constexpr int kHeaderSize = 64;
inline constexpr int kListOffset = kMagicBlockSize + kHeaderSize;  // 96
// A descriptor asking for larger records is taken as damaged (the system's records are a few
// dozen bytes; this keeps a damaged file from asking for gigabytes of buffer).
inline constexpr int32_t kMaxRecordSize = 1 << 20;

inline constexpr char kDescriptorExtension[] = ".VQD";
inline constexpr char kBinaryExtension[] = ".VQB";
inline constexpr char kTextExtension[] = ".VQT";

enum TVqTableType : int16_t { ttVqBin = 0, ttVqTxt = 1 };

// The five lists of a parsed field list, one entry per field, values exactly as they stand.
struct TFieldList {
  std::vector<std::string> names, types, length1, length2, visible;
  std::vector<int32_t> width;   // LENGTH1 as numbers
  std::vector<int32_t> offset;  // start of each field within the record
  int32_t recordSize = 0;       // sum of LENGTH1 + LENGTH2
  int FieldCount() const { return static_cast<int>(visible.size()); }
};

// Parses an (upper-cased) field list. No value: the list ends inside a field's five values, a
// LENGTH is not a decimal integer or is negative, or the record size is 0 or above
// kMaxRecordSize. Text after the last complete field that holds no comma is ignored.
std::optional<TFieldList> ParseFieldList(const std::string& list);

// The whole descriptor file for `list` (upper-cased here) and `type`.
std::string BuildDescriptor(const std::string& list, TVqTableType type);

// True when the first 32 bytes, read up to their first zero byte, are the magic text.
bool HasMagic(const uint8_t* first32);

}  // namespace vqtable
