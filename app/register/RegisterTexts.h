#pragma once
// Three-language rows of the register.

#include "platform/local/LanguageText.h"

// Default name of a device in the tree, followed by its serial number text.
inline constexpr TLangRow kDeviceShowAsRow = {"Device R88 №", "Прибор R88 №", "Прилад R88 №"};
