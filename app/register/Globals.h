#pragma once
// The process-wide settings every deliverable declares from this one header. Each deliverable
// links its own copy (hidden visibility), zero or empty when it is loaded. Only the program
// fills the folders and the port slots from "NetR88V.ini"; a plug-in uses only `Language`,
// which it copies from the record it is handed.
//
// Written on the window thread while the main window starts; read-only afterwards.

#include <cstdint>
#include <string>

#include "platform/local/LanguageText.h"  // Language, TLangRow, LanguageText

// Number of serial-port slots of the program.
inline constexpr int kPortSlotCount = 16;

// Folder of the plug-in libraries.
extern std::string PathLib;
// Base folder of the devices found on the network (also holds "GrupsGk.ini").
extern std::string PathBazaNet;
// Base folder of the devices read through the logging adapter.
extern std::string PathBazaLoger;
// On start, move the three folders back under the program folder when the folder part of
// `PathLib` is not the program folder.
extern bool ChangingWay;
// Port slot n (1..16) is entry n-1: switched on, and the name of its serial port ("COM3",
// "ttyUSB0", "/dev/ttyUSB0").
extern bool ConnectCOM[kPortSlotCount];
extern std::string ConnectCOM_Name[kPortSlotCount];
