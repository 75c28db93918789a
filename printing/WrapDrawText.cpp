#include "printing/WrapDrawText.h"

#include <string_view>

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;

// Characters that end a word.
bool EndsWord(char c) {
  switch (c) {
    case 0: case kCR: case ' ': case ';': case ':': case ',': case '.': case '[': case ']':
    case '(': case ')': case '\\':
      return true;
    default:
      return false;
  }
}

// Marks that end a word and belong to it (the scan steps over them with the word).
bool TrailingMark(char c) { return c == ';' || c == ':' || c == ',' || c == '.' || c == '\\'; }

// Characters skipped before a word.
bool LeadsWord(char c) {
  return c == ' ' || c == '[' || c == ']' || c == '(' || c == ')' || c == '/';
}

// The working state of one call.
class TWrapper {
 public:
  TWrapper(TCanvas& canvas, std::string_view text, TRect& rect, uint32_t flags)
      : canvas_(canvas), text_(text), rect_(rect), flags_(flags), box_(rect) {}

  void Run() {
    x_ = box_.Left;
    lineHeight_ = canvas_.TextExtent("Wg").cy;
    y_ = box_.Top;
    if (Has(wdtVCenter) && !Has(wdtMultiLine))
      y_ = (box_.Bottom - box_.Top - lineHeight_) / 2 + box_.Top;

    if (Has(wdtMeasure) && !Has(wdtMultiLine)) {
      if (!text_.empty()) {
        rect_.Right = canvas_.TextExtent(text_).cx;
        rect_.Bottom = lineHeight_;
      }
    } else if (!Has(wdtMultiLine) && !Has(wdtWordWrap)) {
      SingleLine();
    } else {
      SeveralLines();
    }
  }

 private:
  bool Has(uint32_t flag) const { return (flags_ & flag) != 0; }
  int32_t Width() const { return box_.Right - box_.Left; }
  int32_t Measure(size_t from, size_t to) { return canvas_.TextExtent(text_.substr(from, to - from)).cx; }

  void StartLine() {
    points_ = 0;
    if (!Has(wdtWordWrap))
      while (scan_ < text_.size() && text_[scan_] == ' ') ++scan_;
    lineStart_ = lineEnd_ = scan_;
  }

  void NextLine() {
    if (lineCount_ > 0) y_ += lineHeight_;
    ++lineCount_;
  }

  void DrawLine() {
    const std::string_view line = text_.substr(lineStart_, lineEnd_ - lineStart_);
    const int32_t width = canvas_.TextExtent(line).cx;
    if (Has(wdtRight)) {
      x_ = box_.Right - width;
    } else if (Has(wdtCenter)) {
      x_ = (box_.Right + box_.Left - width) / 2;
    } else if (Has(wdtWordWrap) && !lastLine_ && points_ > 0) {
      canvas_.SetTextJustification(Width() - width, points_);
    }
    lastLine_ = false;
    if (Has(wdtTransparent)) canvas_.SetTransparentText();
    canvas_.TextOut(x_, y_, line);
    canvas_.SetTextJustification(0, 0);
  }

  // The end of the longest prefix from `from` that the single-line rule keeps: stop before the
  // first character at which the prefix measured so far reaches the width.
  size_t CutAtWidth(size_t from, size_t to) {
    if (Width() > 0 && Measure(from, to) < Width()) return to;  // widths only grow
    size_t pos = from;
    while (pos < to && Measure(from, pos) < Width()) pos = NextCharOffset(text_, pos);
    return pos;
  }

  void SingleLine() {
    scan_ = 0;
    StartLine();
    lineEnd_ = CutAtWidth(lineStart_, text_.size());
    NextLine();
    DrawLine();
  }

  void EndLine(bool draw) {
    NextLine();
    if (draw) DrawLine();
  }

  void SeveralLines() {
    const bool measureOnly = Has(wdtMeasure);
    const bool draw = !measureOnly;
    scan_ = 0;
    StartLine();
    scan_ = lineStart_;
    while (scan_ < text_.size() && (!measureOnly || y_ < box_.Bottom)) {
      int32_t blanks = 0;
      while (scan_ < text_.size() && LeadsWord(text_[scan_])) {
        if (text_[scan_] == ' ' && !measureOnly) ++blanks;
        ++scan_;
      }
      while (scan_ < text_.size() && !EndsWord(text_[scan_])) ++scan_;
      if (scan_ < text_.size() && TrailingMark(text_[scan_])) ++scan_;

      if (!Has(wdtMultiLine) && Width() <= Measure(lineStart_, scan_)) {
        if (lineEnd_ == lineStart_) {
          // A word wider than the rectangle on a line of its own: cut it at the width,
          // keeping at least one character so the scan moves on.
          lineEnd_ = CutAtWidth(lineStart_, scan_);
          if (lineEnd_ == lineStart_) lineEnd_ = NextCharOffset(text_, lineStart_);
        }
        EndLine(draw);
        scan_ = lineEnd_;
        StartLine();
        continue;
      }
      if (scan_ < text_.size() && text_[scan_] == kCR) {
        points_ += blanks;
        lastLine_ = true;
        lineEnd_ = scan_;
        EndLine(draw);
        ++scan_;
        if (scan_ < text_.size() && text_[scan_] == kLF) ++scan_;
        StartLine();
        continue;
      }
      points_ += blanks;
      lineEnd_ = scan_;
    }
    if (lineEnd_ > lineStart_) {
      NextLine();
      lastLine_ = true;
      if (draw) DrawLine();
    }
    if (draw) rect_.Bottom = lineHeight_ * lineCount_;
  }

  TCanvas& canvas_;
  std::string_view text_;
  TRect& rect_;
  const uint32_t flags_;
  const TRect box_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t lineCount_ = 0;
  int32_t lineHeight_ = 0;
  size_t lineStart_ = 0;
  size_t lineEnd_ = 0;
  size_t scan_ = 0;
  int32_t points_ = 0;
  bool lastLine_ = false;
};

}  // namespace

void WrapDrawText(TCanvas& canvas, std::string_view text, TRect& rect, uint32_t flags) {
  // The text ends at its first NUL, as a zero-terminated string did.
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  TWrapper(canvas, text, rect, flags).Run();
}
