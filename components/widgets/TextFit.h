#pragma once
// Sizes that show texts whole in the font in use.
//
// TWidestText finds the width of the widest of many UTF-8 texts in one font, fast enough for a
// grid column of 100,000 cells: each text is summed from cached character advances, and the
// text widest by that sum is also measured as the font lays it out (kerning, shaping); the
// larger of the two is the width.
//
// LineEditWidthFor gives the width a line edit needs to show a text whole, unscrolled.
//
// Window thread only (fonts and styles are read).

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

class QLineEdit;

class TWidestText {
 public:
  explicit TWidestText(const QFont& font);

  void Add(std::string_view utf8);
  // Whole pixels; 0 when no text (or only empty texts) was added.
  int Width() const;

 private:
  double Advance(char32_t code);

  QFont font_;
  QFontMetricsF metrics_;
  std::array<double, 128> ascii_{};  // advances of the printable ASCII characters (others 0)
  std::unordered_map<char32_t, double> others_;
  double widestSum_ = 0;
  std::string widest_;
};

// The width `edit` needs to show `text` whole in its font and style, without scrolling.
int LineEditWidthFor(const QLineEdit& edit, const QString& text);
