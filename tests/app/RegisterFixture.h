#pragma once
// Register folders for the program's tests: device folders with their register files and
// module subfolders, and a settings file that points the program at them.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace apptest {

inline std::string MakeFolder(const std::string& path) {
  std::filesystem::create_directories(path);
  return path;
}

struct ModuleSpec {
  std::string folder;      // "#0"
  std::string moduleFile;  // the register file's text
};

// <base>/<name>/R88VDeviceReestr.ini with `deviceFile`, one subfolder per module.
inline std::string MakeDevice(const std::string& base, const std::string& name,
                              const std::string& deviceFile,
                              const std::vector<ModuleSpec>& modules = {}) {
  std::string device = MakeFolder(base + "/" + name);
  testsupport::WriteFile(device + "/R88VDeviceReestr.ini", deviceFile);
  for (const ModuleSpec& module : modules) {
    std::string folder = MakeFolder(device + "/" + module.folder);
    testsupport::WriteFile(folder + "/R88VModuleReestr.ini", module.moduleFile);
  }
  return device;
}

// A settings file that names every folder (ChangingWay off) and the language.
inline std::string SettingsText(const std::string& lib, const std::string& net,
                                const std::string& loger, int language = 0,
                                const std::string& extra = "") {
  return "[Adjustments Main]\nChangingWay=0\nPathLib=" + lib + "\nPathBazaNet=" + net +
         "\nPathBazaLoger=" + loger + "\nLanguage=" + std::to_string(language) + "\n" + extra;
}

}  // namespace apptest
