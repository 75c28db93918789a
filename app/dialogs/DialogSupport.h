#pragma once
// Small helpers the dialogs share. Window thread only.

#include <QObject>
#include <QString>
#include <string>

namespace dialogs {

// Gives a new control its form name (the name tests and geometry memory find it by).
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A UTF-8 text for a control.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace dialogs
