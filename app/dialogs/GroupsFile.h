#pragma once
// The groups file "GrupsGk.ini" in the network base folder: one section per group, named by
// the group; one key per member device, its serial text followed by one blank, whose value is
// the path of the device's register file. Three groups are built in and named in the current
// language. Pure functions; any thread.

#include <string>
#include <vector>

#include "platform/local/LanguageText.h"

inline constexpr const char* kGroupsFileName = "GrupsGk.ini";

// Built-in groups: every device, the network devices, the adapter devices.
inline constexpr TLangRow kAllGroupRow = {"All", "Все", "Всi"};
inline constexpr TLangRow kNetGroupRow = {"Net", "Сеть", "Мережа"};
inline constexpr TLangRow kLogerGroupRow = {"Loger R88C", "Адаптер R88C", "Адаптер R88C"};

// Names of the device folders of `base` that join the built-in groups, in byte order: plain
// folders only. An entry that is not a folder, a symbolic link, a hidden entry (name starting
// with ".") and a folder without its owner's write permission (read-only) are passed over.
// A missing base folder has none.
std::vector<std::string> ListGroupDeviceFolders(const std::string& base);

// The key of a device in the groups file: its serial text and one blank.
inline std::string GroupKey(const std::string& serialText) { return serialText + " "; }
