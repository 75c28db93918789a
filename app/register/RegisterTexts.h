#pragma once
// Three-language rows of the register.

#include "platform/local/LanguageText.h"

// Default name of a device in the tree, followed by its serial number text.
inline constexpr TLangRow kDeviceShowAsRow = {"Device R88 №", "Прибор R88 №", "Прилад R88 №"};

// A device folder with more module folders than a device holds; followed by the folder.
inline constexpr TLangRow kTooManyModulesRow = {
    "Only the first 8 module folders are read in ", "Читаются только первые 8 папок модулей в ",
    "Читаються лише перші 8 тек модулів у "};
// More device folders than the register holds.
inline constexpr TLangRow kTooManyDevicesRow = {
    "Only the first 256 device folders are shown", "Показаны только первые 256 папок приборов",
    "Показано лише перші 256 тек приладів"};
// Caption of the register's boxes.
inline constexpr const char* kRegisterCaption = "NetR88V";
