#include "components/widgets/TextFit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

namespace {

// The line edit's own margins around its text (Qt's QLineEdit keeps 2 pixels on each side) and
// the text cursor's pixel after the last character.
constexpr int kLineEditTextMargin = 2;
constexpr int kCursorWidth = 1;

// Decodes the UTF-8 character at `text[i]` and moves `i` past it; a broken sequence reads as
// its first byte.
char32_t NextCode(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (lead < 0x80 || i + length > text.size()) return static_cast<char32_t>(text[i++] & 0xFF);
  char32_t code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  i += length;
  return code;
}

}  // namespace

// Only the printable ASCII characters are measured ahead: a control character has no glyph, and
// asking for one sends the font engine through every fallback font (grid cells hold none).
TWidestText::TWidestText(const QFont& font) : font_(font), metrics_(font) {
  for (char32_t c = 0x20; c < 0x7F; ++c) ascii_[c] = metrics_.horizontalAdvance(QChar(c));
}

double TWidestText::Advance(char32_t code) {
  if (code < ascii_.size()) return ascii_[code];
  const auto found = others_.find(code);
  if (found != others_.end()) return found->second;
  const double advance = metrics_.horizontalAdvance(QString::fromUcs4(&code, 1));
  others_.emplace(code, advance);
  return advance;
}

void TWidestText::Add(std::string_view utf8) {
  double sum = 0;
  for (size_t i = 0; i < utf8.size();) sum += Advance(NextCode(utf8, i));
  if (sum <= widestSum_) return;
  widestSum_ = sum;
  widest_.assign(utf8);
}

int TWidestText::Width() const {
  if (widest_.empty()) return 0;
  const QString text = QString::fromUtf8(widest_.data(), static_cast<qsizetype>(widest_.size()));
  const int laidOut = QFontMetrics(font_).horizontalAdvance(text);
  return std::max(laidOut, static_cast<int>(std::ceil(widestSum_)));
}

int LineEditWidthFor(const QLineEdit& edit, const QString& text) {
  const QFontMetrics metrics(edit.font());
  // The edit scrolls unless its text area holds the text and the cursor after it.
  const QMargins textMargins = edit.textMargins();
  const QMargins contentsMargins = edit.contentsMargins();
  const int inner = metrics.horizontalAdvance(text) + kCursorWidth + 2 * kLineEditTextMargin +
                    textMargins.left() + textMargins.right() + contentsMargins.left() +
                    contentsMargins.right();
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  option.features = QStyleOptionFrame::None;
  const QSize size = edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.height()), &edit);
  return size.width();
}
