/*
 * Turns drawing calls into an ordered list of strings that a test can compare with the output it
 * expects. Font changes and text measuring go to a fixed-width measurer and leave no entry, while
 * shapes and text add one each to the public `calls`. Pen and brush changes are dropped, so
 * colours and line widths cannot be checked through this canvas.
 */
#pragma once
// A canvas for tests: fixed character widths (TFixedTextMeasurer) and every drawing call kept
// as a line of text ("TextOut 10,20 abc", "Justify 5/2", "Line 0,0-5,0", ...).
// Window thread only.

#include <string>
#include <vector>

#include "printing/Canvas.h"

class TRecordingCanvas : public TCanvas {
 public:
  TRecordingCanvas(int32_t charWidth = 10, int32_t cellHeight = 20)
      : measurer_(charWidth, cellHeight) {}
  void SetFont(const TFontSpec& font) override { measurer_.SetFont(font); }
  const TFontSpec& Font() const override { return measurer_.Font(); }
  TTextExtent TextExtent(std::string_view text) override { return measurer_.TextExtent(text); }
  void SetPen(TColor, int32_t) override {}
  void SetBrush(TColor, bool) override {}
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    Add("Line " + Point(x1, y1) + "-" + Point(x2, y2));
  }
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
    Add("Rectangle " + Point(l, t) + "-" + Point(r, b));
  }
  void FillRect(int32_t l, int32_t t, int32_t r, int32_t b) override {
    Add("FillRect " + Point(l, t) + "-" + Point(r, b));
  }
  void TextOut(int32_t x, int32_t y, std::string_view text) override {
    Add("TextOut " + Point(x, y) + " " + std::string(text));
  }
  void SetTextJustification(int32_t extra, int32_t breaks) override {
    // Setting both values to zero ends justification and is not recorded. If just one of them is
    // zero the call still counts, as in "Justify 5/0".
    if (extra != 0 || breaks != 0) Add("Justify " + std::to_string(extra) + "/" + std::to_string(breaks));
  }
  void SetTransparentText() override { Add("Transparent"); }

  std::vector<std::string> calls;

 private:
  static std::string Point(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }
  void Add(std::string call) { calls.push_back(std::move(call)); }
  TFixedTextMeasurer measurer_;
};
