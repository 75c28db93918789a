#pragma once
// TWmfWriter: writes a placeable Windows metafile (the 22-byte placeable header, the metafile
// header, the records, the end record) into memory, every field packed little-endian at its
// stated offset. Drawing is in logical units with the window origin at (0, 0) and the window
// extent the picture's size; `unitsPerInch` tells readers the picture's physical size.
//
// Graphics objects live in the metafile's object table: a Create* call takes the lowest free
// slot and returns its index, DeleteObject frees it. The writer only records; it does not check
// that a selected index exists. Coordinates are clamped to the 16-bit range.
//
// One thread at a time; owns only its buffer.

#include <cstdint>
#include <string>
#include <vector>

struct TWmfPoint {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(const TWmfPoint&, const TWmfPoint&) = default;
};

// Byte layout of the file, shared with the readers in the tests.
namespace wmf {
inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr size_t kPlaceableHeaderSize = 22;  // bytes
inline constexpr size_t kPlaceableChecksumOffset = 20;
inline constexpr size_t kMetaHeaderSize = 18;  // bytes (9 words)
inline constexpr uint16_t kMetafileVersion = 0x0300;

// Record functions.
inline constexpr uint16_t kEof = 0x0000;
inline constexpr uint16_t kSetBkMode = 0x0102;
inline constexpr uint16_t kSetMapMode = 0x0103;
inline constexpr uint16_t kSetTextAlign = 0x012E;
inline constexpr uint16_t kSelectObject = 0x012D;
inline constexpr uint16_t kDeleteObject = 0x01F0;
inline constexpr uint16_t kSetTextColor = 0x0209;
inline constexpr uint16_t kSetWindowOrg = 0x020B;
inline constexpr uint16_t kSetWindowExt = 0x020C;
inline constexpr uint16_t kCreatePenIndirect = 0x02FA;
inline constexpr uint16_t kCreateFontIndirect = 0x02FB;
inline constexpr uint16_t kCreateBrushIndirect = 0x02FC;
inline constexpr uint16_t kPolygon = 0x0324;
inline constexpr uint16_t kPolyline = 0x0325;
inline constexpr uint16_t kTextOut = 0x0521;

// Parameter values.
inline constexpr uint16_t kMapModeAnisotropic = 8;
inline constexpr uint16_t kBkModeTransparent = 1;
inline constexpr uint16_t kTextAlignBaseline = 24;  // left, baseline, current position unused
inline constexpr uint16_t kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3,
                          kPenDashDotDot = 4, kPenNull = 5;
inline constexpr uint16_t kBrushSolid = 0, kBrushNull = 1;
inline constexpr uint8_t kCharsetRussian = 204;  // text bytes are windows-1251
inline constexpr int16_t kWeightNormal = 400;

// The most points one polyline or polygon record carries; longer polylines are split into
// records that share their end points.
inline constexpr size_t kMaxRecordPoints = 8000;
// The longest face name a font record holds, its terminating zero not counted.
inline constexpr size_t kMaxFaceName = 31;
}  // namespace wmf

// A colour as the metafile stores it: red, green, blue, zero.
inline uint32_t WmfColor(uint8_t red, uint8_t green, uint8_t blue) {
  return uint32_t{red} | uint32_t{green} << 8 | uint32_t{blue} << 16;
}

struct TWmfFont {
  int16_t height = -12;  // negative: the character height in logical units
  int16_t escapement = 0;  // tenths of a degree, counter-clockwise
  int16_t weight = wmf::kWeightNormal;
  bool italic = false;
  std::string face = "Arial";  // ASCII; cut to kMaxFaceName
};

class TWmfWriter {
 public:
  TWmfWriter(int16_t width, int16_t height, uint16_t unitsPerInch);
  TWmfWriter(const TWmfWriter&) = delete;
  TWmfWriter& operator=(const TWmfWriter&) = delete;

  uint16_t CreatePen(uint16_t style, int16_t width, uint32_t color);
  uint16_t CreateBrush(uint16_t style, uint32_t color);
  uint16_t CreateFont(const TWmfFont& font);
  void SelectObject(uint16_t index);
  void DeleteObject(uint16_t index);

  void SetTextColor(uint32_t color);
  void SetBkMode(uint16_t mode);
  void SetTextAlign(uint16_t align);

  // A line through the points (fewer than two points draw nothing).
  void Polyline(const std::vector<TWmfPoint>& points);
  // A closed outline filled with the selected brush (fewer than three points draw nothing);
  // more points than one record holds are drawn as an outline only.
  void Polygon(const std::vector<TWmfPoint>& points);
  // `text` is in the selected font's character set (windows-1251 bytes); at most 32767 bytes.
  void TextOut(int16_t x, int16_t y, const std::string& text);

  // The whole file: headers, the records so far, the end record. The writer can go on.
  std::vector<uint8_t> Finish() const;

 private:
  void BeginRecord(uint16_t function);
  void EndRecord();
  void OneWordRecord(uint16_t function, uint16_t value);
  void Put16(uint16_t value);
  void Put32(uint32_t value);
  void PutPoints(uint16_t function, const TWmfPoint* points, size_t count);
  uint16_t TakeObjectSlot();

  int16_t width_;
  int16_t height_;
  uint16_t unitsPerInch_;
  std::vector<uint8_t> records_;
  size_t recordStart_ = 0;
  uint32_t maxRecordWords_ = 0;
  std::vector<bool> objectSlots_;  // true: in use
};

// Clamps a coordinate to the 16-bit range, rounding to the nearest unit.
int16_t WmfCoordinate(double value);
