#pragma once
// The drawing objects a report page is recorded as: lines, rectangles and text boxes, each
// with a rectangle in the device pixels of the printer the page was laid out for, and a type
// id naming its class in the page stream (1 line, 2 rectangle, 3 text).
//
// Record bytes after the 4-byte type id (all little-endian 32-bit unless said):
//   line       Left, Top, Width, Height, Color, PenStyle
//   rectangle  Left, Top, Width, Height, PenColor, BrushColor, Transparent
//   text       Left, Top, Width, Height, BackColor, font-name length n and n bytes, FontSize,
//              style word (byte 0 the style set, byte 1 zero, bytes 2-3 the low 16 bits of
//              FontSize), FontColor, Flags, text length m and m bytes (UTF-8, no terminator)
// A reader takes the style from byte 0 of the style word and the size from FontSize.
//
// Window thread only. Objects are plain values the caller owns; they hold no stream or canvas.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/Canvas.h"
#include "printing/WrapDrawText.h"

class TZySwapStream;

class TRptObject {
 public:
  virtual ~TRptObject() = default;

  // Reads the object's own bytes (the type id already read); false when the stream ends early
  // or holds an impossible length.
  virtual bool LoadFromStream(TZySwapStream& stream);
  virtual void Draw(TCanvas& canvas);
  // Writes the object's own bytes (not the type id); false when the stream could not grow.
  virtual bool SaveToStream(TZySwapStream& stream) const;
  virtual void Clear();
  bool LoadAndDraw(TCanvas& canvas, TZySwapStream& stream);

  int32_t Height = 0;
  int32_t Left = 0;
  int32_t Width = 0;
  int32_t Top = 0;
  int32_t TypeId() const { return typeId_; }

 protected:
  explicit TRptObject(int32_t typeId) : typeId_(typeId) {}
  TRptObject(const TRptObject&) = default;
  TRptObject& operator=(const TRptObject&) = default;

 private:
  int32_t typeId_;
};

enum TRptTypeId : int32_t { rtLine = 1, rtRect = 2, rtText = 3 };

class TRptLine : public TRptObject {
 public:
  TRptLine() : TRptObject(rtLine) {}
  bool LoadFromStream(TZySwapStream& stream) override;
  void Draw(TCanvas& canvas) override;
  bool SaveToStream(TZySwapStream& stream) const override;
  void Clear() override;

  TColor Color = clBlack;
  int32_t PenStyle = 0;
};

class TRptRect : public TRptObject {
 public:
  TRptRect() : TRptObject(rtRect) {}
  bool LoadFromStream(TZySwapStream& stream) override;
  void Draw(TCanvas& canvas) override;
  bool SaveToStream(TZySwapStream& stream) const override;
  void Clear() override;

  TColor BrushColor = clWhite;
  TColor PenColor = clBlack;
  int32_t Transparent = 0;  // 1: no fill
};

// A text box drawn with WrapDrawText and its Flags.
class TRptCustomEdit : public TRptObject {
 public:
  bool LoadFromStream(TZySwapStream& stream) override;
  void Draw(TCanvas& canvas) override;
  bool SaveToStream(TZySwapStream& stream) const override;
  void Clear() override;

  uint32_t Flags = 0;
  std::string Text;
  TColor BackColor = clWhite;
  TColor FontColor = clBlack;
  uint8_t FontStyle = fsBold;
  int32_t FontSize = 8;
  std::string FontName = "Arial";

  TFontSpec Font() const { return {FontName, FontSize, FontColor, FontStyle}; }

 protected:
  explicit TRptCustomEdit(int32_t typeId) : TRptObject(typeId) {}
};

class TRptEdit : public TRptCustomEdit {
 public:
  TRptEdit() : TRptCustomEdit(rtText) {}
};

// A new object of the class a type id names; null for an unknown id.
std::unique_ptr<TRptObject> MakeRptObject(int32_t typeId);

// Owns its objects.
using TRptObjects = std::vector<std::unique_ptr<TRptObject>>;
