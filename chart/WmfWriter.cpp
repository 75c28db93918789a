/*
 * Builds the metafile's records in one growing byte buffer and wraps them in headers on demand. A
 * record is opened by BeginRecord, filled field by field and closed by EndRecord, which goes back
 * to fill in its size; only one start is remembered, so records cannot nest. Along the way the
 * writer tracks the longest record and the size of the object table, which Finish needs for the
 * metafile header.
 */
#include "chart/WmfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "components/LittleEndian.h"

namespace {
constexpr uint32_t kEofWords = 3;
constexpr uint16_t kMemoryMetafile = 1;
}  // namespace

int16_t WmfCoordinate(double value) {
  // lround has no defined result for infinity or NaN, so those become 0. Other values round halves
  // away from zero (-2.5 to -3) and are clamped (40000 to 32767).
  if (!std::isfinite(value)) return 0;
  return static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}

TWmfWriter::TWmfWriter(int16_t width, int16_t height, uint16_t unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch) {
  // The mapping mode comes first because the window extent takes effect only in a mode that allows
  // scaling.
  OneWordRecord(wmf::kSetMapMode, wmf::kMapModeAnisotropic);
  BeginRecord(wmf::kSetWindowOrg);
  Put16(0);  // y, then x
  Put16(0);
  EndRecord();
  BeginRecord(wmf::kSetWindowExt);
  Put16(static_cast<uint16_t>(height_));
  Put16(static_cast<uint16_t>(width_));
  EndRecord();
}

void TWmfWriter::Put16(uint16_t value) {
  const size_t at = records_.size();
  records_.resize(at + 2);
  StoreLE16(records_.data() + at, value);
}

void TWmfWriter::Put32(uint32_t value) {
  const size_t at = records_.size();
  records_.resize(at + 4);
  StoreLE32(records_.data() + at, value);
}

void TWmfWriter::BeginRecord(uint16_t function) {
  recordStart_ = records_.size();
  Put32(0);  // the size, filled in by EndRecord
  Put16(function);
}

void TWmfWriter::EndRecord() {
  // The size counts 16-bit words, including its own two and the function, so the record must have
  // an even length. A one-word record is 4 + 2 + 2 = 8 bytes, 4 words.
  if ((records_.size() - recordStart_) % 2 != 0) records_.push_back(0);
  const auto words = static_cast<uint32_t>((records_.size() - recordStart_) / 2);
  StoreLE32(records_.data() + recordStart_, words);
  maxRecordWords_ = std::max(maxRecordWords_, words);
}

// Create records carry no index: a player puts each new object in the lowest free entry, so the
// same count is kept here, with one call per create record. With 0 to 2 in use and 1 deleted, the
// next object gets 1. The list never shrinks, so its size is the most objects held at once.
uint16_t TWmfWriter::TakeObjectSlot() {
  auto free = std::find(objectSlots_.begin(), objectSlots_.end(), false);
  if (free == objectSlots_.end()) {
    objectSlots_.push_back(true);
    return static_cast<uint16_t>(objectSlots_.size() - 1);
  }
  *free = true;
  return static_cast<uint16_t>(free - objectSlots_.begin());
}

uint16_t TWmfWriter::CreatePen(uint16_t style, int16_t width, uint32_t color) {
  BeginRecord(wmf::kCreatePenIndirect);
  Put16(style);
  Put16(static_cast<uint16_t>(width));  // width as a point: x, y (unused)
  Put16(0);
  Put32(color);
  EndRecord();
  return TakeObjectSlot();
}

uint16_t TWmfWriter::CreateBrush(uint16_t style, uint32_t color) {
  BeginRecord(wmf::kCreateBrushIndirect);
  Put16(style);
  Put32(color);
  Put16(0);  // hatch
  EndRecord();
  return TakeObjectSlot();
}

uint16_t TWmfWriter::CreateFont(const TWmfFont& font) {
  BeginRecord(wmf::kCreateFontIndirect);
  Put16(static_cast<uint16_t>(font.height));
  Put16(0);  // width: the font's own
  Put16(static_cast<uint16_t>(font.escapement));
  Put16(static_cast<uint16_t>(font.escapement));  // orientation
  Put16(static_cast<uint16_t>(font.weight));
  records_.push_back(font.italic ? 1 : 0);
  records_.push_back(0);  // underline
  records_.push_back(0);  // strike-out
  records_.push_back(wmf::kCharsetRussian);
  records_.push_back(0);  // output precision: default
  records_.push_back(0);  // clip precision: default
  records_.push_back(0);  // quality: default
  records_.push_back(0);  // pitch and family: default
  // At most 31 bytes plus the zero; an odd total, as after a four-letter name, is padded by
  // EndRecord.
  const std::string face = font.face.substr(0, wmf::kMaxFaceName);
  records_.insert(records_.end(), face.begin(), face.end());
  records_.push_back(0);
  EndRecord();
  return TakeObjectSlot();
}

void TWmfWriter::OneWordRecord(uint16_t function, uint16_t value) {
  BeginRecord(function);
  Put16(value);
  EndRecord();
}

void TWmfWriter::SelectObject(uint16_t index) { OneWordRecord(wmf::kSelectObject, index); }

void TWmfWriter::DeleteObject(uint16_t index) {
  OneWordRecord(wmf::kDeleteObject, index);
  if (index < objectSlots_.size()) objectSlots_[index] = false;
}

void TWmfWriter::SetTextColor(uint32_t color) {
  BeginRecord(wmf::kSetTextColor);
  Put32(color);
  EndRecord();
}

void TWmfWriter::SetBkMode(uint16_t mode) { OneWordRecord(wmf::kSetBkMode, mode); }

void TWmfWriter::SetTextAlign(uint16_t align) { OneWordRecord(wmf::kSetTextAlign, align); }

void TWmfWriter::PutPoints(uint16_t function, const TWmfPoint* points, size_t count) {
  BeginRecord(function);
  // Callers pass at most kMaxRecordPoints, so the count fits in 16 bits. Points go x first, unlike
  // the window and text records.
  Put16(static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    Put16(static_cast<uint16_t>(points[i].x));
    Put16(static_cast<uint16_t>(points[i].y));
  }
  EndRecord();
}

void TWmfWriter::Polyline(const std::vector<TWmfPoint>& points) {
  if (points.size() < 2) return;
  // Consecutive records share a point, so the line stays unbroken.
  for (size_t first = 0; first + 1 < points.size(); first += wmf::kMaxRecordPoints - 1) {
    // With 10000 points the first record takes 0 to 7999 and the second starts at 7999 again with
    // 2001 points. The loop condition leaves at least two points for each record.
    const size_t count = std::min(wmf::kMaxRecordPoints, points.size() - first);
    PutPoints(wmf::kPolyline, points.data() + first, count);
  }
}

void TWmfWriter::Polygon(const std::vector<TWmfPoint>& points) {
  if (points.size() < 3) return;
  if (points.size() <= wmf::kMaxRecordPoints) {
    PutPoints(wmf::kPolygon, points.data(), points.size());
    return;
  }
  std::vector<TWmfPoint> outline = points;
  outline.push_back(points.front());
  Polyline(outline);
}

void TWmfWriter::TextOut(int16_t x, int16_t y, const std::string& text) {
  const size_t length = std::min<size_t>(text.size(), 32767);
  BeginRecord(wmf::kTextOut);
  Put16(static_cast<uint16_t>(length));
  records_.insert(records_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
  // Padded here and not left to EndRecord, since y and x must start on a word boundary. The stored
  // length leaves the pad out: abc gives length 3 and four bytes.
  if (length % 2 != 0) records_.push_back(0);
  Put16(static_cast<uint16_t>(y));
  Put16(static_cast<uint16_t>(x));
  EndRecord();
}

std::vector<uint8_t> TWmfWriter::Finish() const {
  const size_t headers = wmf::kPlaceableHeaderSize + wmf::kMetaHeaderSize;
  std::vector<uint8_t> file(headers + records_.size() + 2 * kEofWords);
  uint8_t* placeable = file.data();
  StoreLE32(placeable + 0, wmf::kPlaceableKey);
  StoreLE16(placeable + 4, 0);  // handle, always zero on disk
  StoreLE16(placeable + 6, 0);  // bounding box: left, top, right, bottom
  StoreLE16(placeable + 8, 0);
  StoreLE16(placeable + 10, static_cast<uint16_t>(width_));
  StoreLE16(placeable + 12, static_cast<uint16_t>(height_));
  StoreLE16(placeable + 14, unitsPerInch_);
  StoreLE32(placeable + 16, 0);  // reserved
  uint16_t checksum = 0;
  // XOR of the ten words before the checksum, so every field above has to be stored by now.
  for (size_t at = 0; at < wmf::kPlaceableChecksumOffset; at += 2) checksum ^= LoadLE16(placeable + at);
  StoreLE16(placeable + wmf::kPlaceableChecksumOffset, checksum);

  uint8_t* header = file.data() + wmf::kPlaceableHeaderSize;
  StoreLE16(header + 0, kMemoryMetafile);
  StoreLE16(header + 2, static_cast<uint16_t>(wmf::kMetaHeaderSize / 2));
  StoreLE16(header + 4, wmf::kMetafileVersion);
  // Counted in words from the metafile header on, without the placeable one: with only the
  // constructor's 28 bytes of records it is (18 + 28 + 6) / 2 = 26.
  StoreLE32(header + 6, static_cast<uint32_t>((file.size() - wmf::kPlaceableHeaderSize) / 2));
  StoreLE16(header + 10, static_cast<uint16_t>(objectSlots_.size()));
  // The end record does not pass through EndRecord, so its length is compared here.
  StoreLE32(header + 12, std::max(maxRecordWords_, kEofWords));
  StoreLE16(header + 16, 0);  // members, unused

  if (!records_.empty()) std::memcpy(file.data() + headers, records_.data(), records_.size());
  uint8_t* eof = file.data() + headers + records_.size();
  StoreLE32(eof, kEofWords);
  StoreLE16(eof + 4, wmf::kEof);
  return file;
}
