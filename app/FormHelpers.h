#pragma once
// Small helpers the program's forms share. Window thread only.

#include <QString>

#include "app/dialogs/DialogSupport.h"
#include "platform/local/LanguageText.h"

// A row's text in the current language.
inline QString LangText(const TLangRow& row) { return QString::fromStdString(LanguageText(row)); }
