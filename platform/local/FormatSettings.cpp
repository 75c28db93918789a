#include "platform/local/FormatSettings.h"

#include <QLocale>

namespace {
TFormatSettings InitialSettings() {
  TFormatSettings s;
  QString point = QLocale::system().decimalPoint();
  if (point.size() == 1 && point[0].unicode() < 0x80) s.DecimalSeparator = static_cast<char>(point[0].unicode());
  return s;
}
}  // namespace

TFormatSettings& FormatSettings() {
  static TFormatSettings settings = InitialSettings();
  return settings;
}
