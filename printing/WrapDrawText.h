#pragma once
// WrapDrawText draws one text into a rectangle of a canvas: on one line cut at the rectangle's
// width, or on several lines broken at line ends (CR, optionally followed by LF) or between
// words, aligned left, centred, right or justified, optionally centred vertically and with a
// transparent background. In its measure-only mode it draws nothing and reports the size the
// text needs.
//
// On return: in the multi-line drawing modes `rect.Bottom` holds the height used (line height
// times lines: a height, not a coordinate); in the single-line measure mode `rect.Right` holds
// the text's width and `rect.Bottom` the line height (an empty text leaves the rectangle
// unchanged); otherwise the rectangle is unchanged. The line height is the height of "Wg".
//
// Single line (neither wdtMultiLine nor wdtWordWrap): leading blanks are skipped; the line
// ends at the first character before which the measured prefix reaches the rectangle's width,
// so the drawn text may be up to one character wider than the rectangle.
// Word wrap: a word wider than the rectangle on a line of its own is cut at the width.
//
// Window thread only. Keeps no state between calls; does not own the canvas.

#include <cstdint>
#include <string_view>

#include "printing/Canvas.h"

enum TWrapFlags : uint32_t {
  wdtCenter = 0x001,       // centre each line horizontally
  wdtRight = 0x002,        // right-align each line (tested before wdtCenter)
  wdtVCenter = 0x004,      // centre the first line vertically (ignored with wdtMultiLine)
  wdtMultiLine = 0x010,    // several lines, broken only at line ends
  wdtWordWrap = 0x040,     // several lines broken between words, justified
  wdtMeasure = 0x100,      // measure only, draw nothing
  wdtTransparent = 0x800,  // no background behind the glyphs
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

void WrapDrawText(TCanvas& canvas, std::string_view text, TRect& rect, uint32_t flags);
