#pragma once
// What the device set-up dialog shows of the device or module selected in the tree: the
// folder and the in-memory register values the dialog starts from. The main window fills it
// from its device or module record; the dialog copies it and keeps no pointer.

#include <cstdint>
#include <string>

struct TSetupSubject {
  // Device values (a device is edited).
  std::string DeviceFolder;
  int32_t ReadDataTimeOut = 2000;
  std::string ShowAs;
  std::string DataGosPoverka;
  // Module values (a module is edited).
  std::string ModuleFolder;
  int16_t Version = 0;  // program version of the device times 100
  int32_t ModuleType = 1;
  int32_t FSB = 255;  // flow channel B; 255 = absent
  bool Accumulative = false;
  bool ShowAsBack = false;
  bool ShowEV2 = false;
  std::string Address;
  std::string Licevoy;
};
