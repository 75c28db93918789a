#pragma once
// "NetR88V.ini": reading it into the shared globals (Globals.h) and the main window's
// settings, and writing it on a first run in its fixed key order. Pure functions over the file
// and the globals; window thread (the globals are the program's).

#include <cstdint>
#include <string>

#include "platform/IniFile.h"
#include "platform/local/LanguageText.h"

// The settings that are not globals: the main window's and the new-connection dialog's.
struct TR88VConfiguration {
  int32_t ShowDataArhive = 0;  // viewers' default range: 0 all, 1 previous, 2 current month
  bool ShowInTray = false;
  int32_t SearchTimeOut = 1000;  // ms, the new-connection search's answer time-out
  int32_t ModemTimeOut = 3000;   // ms, the same after a modem dial
};

// The three folders a program folder defaults to: <folder>/Lib, /BazaNet, /BazaLoger.
struct TR88VFolders {
  std::string Lib, BazaNet, BazaLoger;
};
TR88VFolders DefaultFolders(const std::string& programFolder);

// Reads the file into Language, PathLib, PathBazaNet, PathBazaLoger, ChangingWay and the port
// slots, and returns the rest. Missing or malformed keys give their defaults; missing paths
// the program folder's; a "Language" outside 0..2 reads as 1. With ChangingWay set and a
// PathLib whose folder part is not `programFolder`, the three folders become the program
// folder's for this run (the file is not written).
TR88VConfiguration ReadConfiguration(const platform::IniFile& ini,
                                     const std::string& programFolder);

// The settings of a cancelled first run: the default folders, ChangingWay on, slot 1 on,
// names "COM1".."COM16", range 0, no tray, both time-outs 2000 ms. Language is left alone.
TR88VConfiguration CancelledFirstRun(const std::string& programFolder);

// Creates the three folders (one level each); failures are ignored.
void CreateBaseFolders();

// Writes the globals and `config` in the file's order: "Date", "Time" of the first run, then
// the folders, ChangingWay, Language, the slots, ShowDataArhive, ShowInTray, both search
// time-outs, "ReadDataTimeOut" 2000 and "ReadDataTimeOutModem" 3000; all in one update of the
// file. False when the file could not be written.
bool WriteConfiguration(platform::IniFile& ini, const TR88VConfiguration& config,
                        const std::string& date, const std::string& time);

// The box of a settings file that could not be written, followed by its path.
inline constexpr TLangRow kSettingsNotWrittenRow = {
    "The settings could not be written to ", "Не удалось записать настройки в ",
    "Не вдалося записати налаштування в "};
