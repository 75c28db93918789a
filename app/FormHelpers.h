#pragma once
// Small helpers the program's forms share. Window thread only.

#include <QString>
#include <QWidget>

#include "platform/local/LanguageText.h"

// A child widget of `parent` named as its control (tests find it by that name).
template <typename T>
T* NamedControl(QWidget* parent, const char* name) {
  auto* control = new T(parent);
  control->setObjectName(name);
  return control;
}

// A row's text in the current language.
inline QString LangText(const TLangRow& row) { return QString::fromStdString(LanguageText(row)); }
