#include "platform/WindowTitle.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

namespace platform {

int TitleBarWidth(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);  // title bars commonly draw their text bold
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarAllowance;
}

}  // namespace platform
