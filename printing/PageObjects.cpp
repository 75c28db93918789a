/*
 * Stores, reloads and draws the objects of a recorded report page. Each class writes and reads its
 * fields in one fixed order, the base rectangle first, so a change to a SaveToStream needs the
 * same change in its LoadFromStream. The type id stays outside these methods: a reader takes it
 * from the stream, gets an empty object from MakeRptObject and then lets that object load its own
 * bytes.
 */
#include "printing/PageObjects.h"

#include "components/LittleEndian.h"
#include "printing/StreamFields.h"
#include "printing/SwapStream.h"
#include "printing/WrapDrawText.h"

using streamfields::ReadI32;
using streamfields::ReadText;
using streamfields::WriteI32;
using streamfields::WriteText;

bool TRptObject::LoadFromStream(TZySwapStream& stream) {
  // Reading stops at the first failure, and the fields read before it keep their new values.
  return ReadI32(stream, Left) && ReadI32(stream, Top) && ReadI32(stream, Width) &&
         ReadI32(stream, Height);
}

void TRptObject::Draw(TCanvas&) {}

bool TRptObject::SaveToStream(TZySwapStream& stream) const {
  return WriteI32(stream, Left) && WriteI32(stream, Top) && WriteI32(stream, Width) &&
         WriteI32(stream, Height);
}

void TRptObject::Clear() { Height = Left = Width = Top = 0; }

bool TRptObject::LoadAndDraw(TCanvas& canvas, TZySwapStream& stream) {
  // A record that cannot be read in full draws nothing.
  if (!LoadFromStream(stream)) return false;
  Draw(canvas);
  return true;
}

bool TRptLine::LoadFromStream(TZySwapStream& stream) {
  return TRptObject::LoadFromStream(stream) && ReadI32(stream, Color) && ReadI32(stream, PenStyle);
}

void TRptLine::Draw(TCanvas& canvas) {
  canvas.SetPen(Color, PenStyle >= 1 && PenStyle <= 6 ? PenStyle : 0);
  // Width and Height are offsets to the end point, so a horizontal line has Height 0.
  canvas.Line(Left, Top, Left + Width, Top + Height);
}

bool TRptLine::SaveToStream(TZySwapStream& stream) const {
  return TRptObject::SaveToStream(stream) && WriteI32(stream, Color) && WriteI32(stream, PenStyle);
}

void TRptLine::Clear() {
  TRptObject::Clear();
  Color = clBlack;
  PenStyle = 0;
}

bool TRptRect::LoadFromStream(TZySwapStream& stream) {
  return TRptObject::LoadFromStream(stream) && ReadI32(stream, PenColor) &&
         ReadI32(stream, BrushColor) && ReadI32(stream, Transparent);
}

void TRptRect::Draw(TCanvas& canvas) {
  // Only the value 1 leaves the inside unfilled; any other number fills it.
  canvas.SetBrush(BrushColor, Transparent == 1);
  canvas.SetPen(PenColor, 0);
  canvas.Rectangle(Left, Top, Left + Width, Top + Height);
}

bool TRptRect::SaveToStream(TZySwapStream& stream) const {
  return TRptObject::SaveToStream(stream) && WriteI32(stream, PenColor) &&
         WriteI32(stream, BrushColor) && WriteI32(stream, Transparent);
}

void TRptRect::Clear() {
  TRptObject::Clear();
  BrushColor = clWhite;
  PenColor = clBlack;
  Transparent = 0;
}

bool TRptCustomEdit::LoadFromStream(TZySwapStream& stream) {
  uint8_t style[4];
  if (!TRptObject::LoadFromStream(stream) || !ReadI32(stream, BackColor) ||
      !ReadText(stream, FontName) || !ReadI32(stream, FontSize) || stream.Read(style, 4) != 4 ||
      !ReadI32(stream, FontColor) || !ReadI32(stream, Flags) || !ReadText(stream, Text))
    return false;
  // Only byte 0 is used, and it is taken over once the whole record has been read.
  FontStyle = style[0];
  return true;
}

void TRptCustomEdit::Draw(TCanvas& canvas) {
  const bool transparent = (Flags & wdtTransparent) != 0;
  // The brush comes first: FillRect paints with its colour, and it also decides whether the text
  // cells are opaque.
  canvas.SetBrush(BackColor, transparent);
  if (!transparent) canvas.FillRect(Left, Top, Left + Width, Top + Height);
  canvas.SetFont(Font());
  TRect box{Left, Top, Left + Width, Top + Height};
  WrapDrawText(canvas, Text, box, Flags);
}

bool TRptCustomEdit::SaveToStream(TZySwapStream& stream) const {
  // Bold at size 8 gives the bytes 01 00 08 00.
  uint8_t style[4] = {FontStyle, 0, 0, 0};
  StoreLE16(style + 2, static_cast<uint16_t>(FontSize));
  return TRptObject::SaveToStream(stream) && WriteI32(stream, BackColor) &&
         WriteText(stream, FontName) && WriteI32(stream, FontSize) && stream.Write(style, 4) == 4 &&
         WriteI32(stream, FontColor) && WriteI32(stream, Flags) && WriteText(stream, Text);
}

// Restores the defaults of the member declarations, bold included.
void TRptCustomEdit::Clear() {
  TRptObject::Clear();
  Flags = 0;
  Text.clear();
  BackColor = clWhite;
  FontColor = clBlack;
  FontStyle = fsBold;
  FontSize = 8;
  FontName = "Arial";
}

// Callers must test for null. A record does not carry its total length, so a reader cannot step
// over one whose id is unknown.
std::unique_ptr<TRptObject> MakeRptObject(int32_t typeId) {
  switch (typeId) {
    case rtLine: return std::make_unique<TRptLine>();
    case rtRect: return std::make_unique<TRptRect>();
    case rtText: return std::make_unique<TRptEdit>();
    default: return nullptr;
  }
}
