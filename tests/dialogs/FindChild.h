#pragma once
// Finds a dialog's control by its name; a missing control fails the test.

#include <gtest/gtest.h>

#include <QWidget>

template <typename T>
T* FindChild(const QWidget& parent, const char* name) {
  T* widget = parent.findChild<T*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}
