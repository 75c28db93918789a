/*
 * Moves the program's settings between an INI file and the shared globals, while the few values
 * kept by the main window travel in a TR88VConfiguration. On an ordinary start ReadConfiguration
 * fills both from the file. On a first run the caller or CancelledFirstRun sets the folders and
 * slots; CreateBaseFolders and WriteConfiguration then take whatever the globals hold, so they
 * have to come after that.
 */
#include "app/Configuration.h"

#include <sys/stat.h>

#include "app/register/Globals.h"
#include "platform/PluginNames.h"

namespace {
constexpr const char* kMain = "Adjustments Main";
constexpr const char* kCreation = "Date of creation";
constexpr int32_t kFirstRunTimeOut = 2000;
constexpr int32_t kReadDataTimeOut = 2000;
constexpr int32_t kReadDataTimeOutModem = 3000;

// Slots count from 0 in the code and from 1 in the file: slot 0 has the keys "ConnectCOM1" and
// "ConnectCOM1_Name".
std::string SlotKey(int slot) { return "ConnectCOM" + std::to_string(slot + 1); }
std::string SlotNameKey(int slot) { return SlotKey(slot) + "_Name"; }
std::string DefaultSlotName(int slot) { return "COM" + std::to_string(slot + 1); }

// The text before the last "/" (the whole text when there is none).
std::string FolderPart(const std::string& path) {
  // "/opt/net/Lib" gives "/opt/net", but "/opt/net/Lib/" gives "/opt/net/Lib", so a trailing slash
  // changes the result.
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

void SetFolders(const TR88VFolders& folders) {
  PathLib = folders.Lib;
  PathBazaNet = folders.BazaNet;
  PathBazaLoger = folders.BazaLoger;
}
}  // namespace

TR88VFolders DefaultFolders(const std::string& programFolder) {
  return {platform::JoinPath(programFolder, "Lib"), platform::JoinPath(programFolder, "BazaNet"),
          platform::JoinPath(programFolder, "BazaLoger")};
}

TR88VConfiguration ReadConfiguration(const platform::IniFile& file,
                                     const std::string& programFolder) {
  // Every key from one reading of the file, however recently it was written.
  platform::IniFile ini = file;
  ini.BeginUpdate();
  const TR88VFolders defaults = DefaultFolders(programFolder);
  // Read ahead of the folder check below, which depends on it.
  ChangingWay = ini.ReadBool(kMain, "ChangingWay", true);
  SetFolders({ini.ReadString(kMain, "PathLib", defaults.Lib),
              ini.ReadString(kMain, "PathBazaNet", defaults.BazaNet),
              ini.ReadString(kMain, "PathBazaLoger", defaults.BazaLoger)});
  // PathLib alone decides for all three folders. With the program now in "/b" and "/a/Lib" in the
  // file, "/a" differs from "/b", so the run uses "/b/Lib", "/b/BazaNet" and "/b/BazaLoger".
  if (ChangingWay && FolderPart(PathLib) != programFolder) SetFolders(defaults);

  Language = ini.ReadInteger(kMain, "Language", 1);
  if (Language < 0 || Language > 2) Language = 1;
  for (int slot = 0; slot < kPortSlotCount; ++slot) {
    ConnectCOM[slot] = ini.ReadBool(kMain, SlotKey(slot), false);
    ConnectCOM_Name[slot] = ini.ReadString(kMain, SlotNameKey(slot), DefaultSlotName(slot));
  }
  TR88VConfiguration config;
  config.ShowDataArhive = ini.ReadInteger(kMain, "ShowDataArhive", 0);
  config.ShowInTray = ini.ReadBool(kMain, "ShowInTray", false);
  config.SearchTimeOut = ini.ReadInteger(kMain, "NewConnectTimeout", 1000);
  config.ModemTimeOut = ini.ReadInteger(kMain, "NewConnectTimeOutModem", 3000);
  return config;
}

TR88VConfiguration CancelledFirstRun(const std::string& programFolder) {
  SetFolders(DefaultFolders(programFolder));
  ChangingWay = true;
  for (int slot = 0; slot < kPortSlotCount; ++slot) {
    ConnectCOM[slot] = slot == 0;
    ConnectCOM_Name[slot] = DefaultSlotName(slot);
  }
  TR88VConfiguration config;
  // Set explicitly because the struct's own defaults are 1000 and 3000.
  config.SearchTimeOut = kFirstRunTimeOut;
  config.ModemTimeOut = kFirstRunTimeOut;
  return config;
}

void CreateBaseFolders() {
  // A folder that already exists makes mkdir fail and stays as it is, so repeating the call does
  // no harm. The mode is narrowed by the process umask.
  for (const std::string* folder : {&PathLib, &PathBazaNet, &PathBazaLoger})
    ::mkdir(folder->c_str(), 0777);
}

bool WriteConfiguration(platform::IniFile& ini, const TR88VConfiguration& config,
                        const std::string& date, const std::string& time) {
  ini.BeginUpdate();
  ini.WriteString(kCreation, "Date", date);
  ini.WriteString(kCreation, "Time", time);
  ini.WriteString(kMain, "PathLib", PathLib);
  ini.WriteString(kMain, "PathBazaNet", PathBazaNet);
  ini.WriteString(kMain, "PathBazaLoger", PathBazaLoger);
  ini.WriteBool(kMain, "ChangingWay", ChangingWay);
  ini.WriteInteger(kMain, "Language", Language);
  for (int slot = 0; slot < kPortSlotCount; ++slot)
    ini.WriteBool(kMain, SlotKey(slot), ConnectCOM[slot]);
  for (int slot = 0; slot < kPortSlotCount; ++slot)
    ini.WriteString(kMain, SlotNameKey(slot), ConnectCOM_Name[slot]);
  ini.WriteInteger(kMain, "ShowDataArhive", config.ShowDataArhive);
  ini.WriteBool(kMain, "ShowInTray", config.ShowInTray);
  ini.WriteInteger(kMain, "NewConnectTimeOut", config.SearchTimeOut);
  ini.WriteInteger(kMain, "NewConnectTimeOutModem", config.ModemTimeOut);
  // These two come from constants and not from `config`, so the choices of a first run do not
  // change them.
  ini.WriteInteger(kMain, "ReadDataTimeOut", kReadDataTimeOut);
  ini.WriteInteger(kMain, "ReadDataTimeOutModem", kReadDataTimeOutModem);
  // The only place where a failed write is noticed; the single writes above report nothing here.
  return ini.EndUpdate();
}
