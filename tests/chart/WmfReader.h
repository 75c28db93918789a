#pragma once
// A small reader of placeable Windows metafiles for the tests: checks the two headers and walks
// the records, so a test can look at polylines, pens and texts. Written from the file format on
// its own (no code shared with the writer but the layout constants). Any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "components/LittleEndian.h"

namespace wmftest {

struct Record {
  uint16_t function = 0;
  std::vector<uint8_t> params;  // the record after its size and function words
  uint16_t Word(size_t index) const { return LoadLE16(params.data() + 2 * index); }
  int16_t Signed(size_t index) const { return static_cast<int16_t>(Word(index)); }
};

struct Metafile {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  uint16_t unitsPerInch = 0;
  uint16_t objects = 0;
  uint32_t maxRecordWords = 0;
  std::vector<Record> records;
};

// Parses `bytes`; nullopt with `error` set when a header or a record size is wrong: the key,
// the checksum, the header size and version, the size in the header against the file's, a
// record that runs past the end, a largest record that is not the header's, a missing end
// record or bytes after it.
inline std::optional<Metafile> ReadMetafile(const std::string& bytes, std::string& error) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 22 + 18) return error = "file too short", std::nullopt;
  if (LoadLE32(data) != 0x9AC6CDD7u) return error = "placeable key", std::nullopt;
  uint16_t checksum = 0;
  for (size_t at = 0; at < 20; at += 2) checksum ^= LoadLE16(data + at);
  if (checksum != LoadLE16(data + 20)) return error = "placeable checksum", std::nullopt;
  Metafile file;
  file.left = static_cast<int16_t>(LoadLE16(data + 6));
  file.top = static_cast<int16_t>(LoadLE16(data + 8));
  file.right = static_cast<int16_t>(LoadLE16(data + 10));
  file.bottom = static_cast<int16_t>(LoadLE16(data + 12));
  file.unitsPerInch = LoadLE16(data + 14);
  const uint8_t* header = data + 22;
  if (LoadLE16(header) != 1 || LoadLE16(header + 2) != 9 || LoadLE16(header + 4) != 0x0300)
    return error = "metafile header", std::nullopt;
  if (size_t{LoadLE32(header + 6)} * 2 != size - 22) return error = "size in header", std::nullopt;
  file.objects = LoadLE16(header + 10);
  file.maxRecordWords = LoadLE32(header + 12);
  uint32_t largest = 0;
  size_t at = 22 + 18;
  bool ended = false;
  while (at < size) {
    if (ended) return error = "bytes after the end record", std::nullopt;
    if (size - at < 6) return error = "record head past the end", std::nullopt;
    const uint32_t words = LoadLE32(data + at);
    if (words < 3 || size_t{words} * 2 > size - at) return error = "record size", std::nullopt;
    Record record;
    record.function = LoadLE16(data + at + 4);
    record.params.assign(data + at + 6, data + at + size_t{words} * 2);
    ended = record.function == 0 && words == 3;
    largest = std::max(largest, words);
    file.records.push_back(std::move(record));
    at += size_t{words} * 2;
  }
  if (!ended) return error = "no end record", std::nullopt;
  if (largest != file.maxRecordWords) return error = "largest record in header", std::nullopt;
  return file;
}

struct Point {
  int16_t x, y;
  friend bool operator==(const Point&, const Point&) = default;
};

// The points of a polyline or polygon record.
inline std::vector<Point> PointsOf(const Record& record) {
  std::vector<Point> points;
  const uint16_t count = record.Word(0);
  for (size_t i = 0; i < count; ++i) points.push_back({record.Signed(1 + 2 * i), record.Signed(2 + 2 * i)});
  return points;
}

// The bytes of a text record.
inline std::string TextOf(const Record& record) {
  const uint16_t length = record.Word(0);
  return std::string(reinterpret_cast<const char*>(record.params.data() + 2), length);
}

}  // namespace wmftest
