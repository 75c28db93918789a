#pragma once
// Small helpers the dialogs share. Window thread only.

#include <QLayout>
#include <QObject>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/WindowTitle.h"

namespace dialogs {

// Gives a new control its form name (the name tests and geometry memory find it by).
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A UTF-8 text for a control.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// Grows a window that is being shown to at least its layout's size hint and its title's width
// (its texts set), never beyond the screen's free area: a form opens with all its controls and
// texts visible, and a smaller stored geometry does not cut it. Call at the end of the form's
// showEvent, or before showing a form whose texts are set already.
inline void OpenAtSizeHint(QWidget* window) {
  if (QLayout* layout = window->layout()) layout->activate();
  QSize wanted = window->sizeHint().expandedTo(window->minimumSizeHint());
  wanted.setWidth(qMax(wanted.width(), platform::TitleBarWidth(window->windowTitle())));
  if (const QScreen* screen = window->screen())
    wanted = wanted.boundedTo(screen->availableGeometry().size());
  // A window never sized yet has only a placeholder size, which would shrink to the bare
  // layout when shown: it takes the wanted size itself.
  const bool sized = window->testAttribute(Qt::WA_Resized);
  const QSize size = sized ? window->size().expandedTo(wanted) : wanted;
  if (!sized || size != window->size()) window->resize(size);
}

}  // namespace dialogs
