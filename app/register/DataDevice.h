#pragma once
// TR88V_DataDevice: one registered device, read from its folder's register file
// "R88VDeviceReestr.ini", with one TR88V_DataModule per module subfolder. Handed by pointer to
// the family plug-ins: all deliverables compile this one declaration and read and write its
// fields in place, so the fields keep their order.
//
// Built on the window thread; afterwards `Language` is set by each tree build, `Port`,
// `FamilyLibrary` and the `TypeDevice` rewrite by the program's commands. A family plug-in
// reads it on the device thread. The device owns its module objects and texts; the label and
// the port belong to the program, the library handle is never unloaded. The program keeps
// every device it built until it ends, so a plug-in's pointer never dangles.

#include <cstdint>
#include <string>
#include <vector>

#include "app/register/DataModule.h"
#include "platform/IniFile.h"

class TNewDevCom;
class TVqLabel;

class TR88V_DataDevice {
 public:
  // Module objects a device holds at most.
  static constexpr int kMaxModules = 8;

  // Reads DeviceFolder's register file (every default when it is missing), then builds the
  // module objects (ScanModuleFolders).
  TR88V_DataDevice(std::string BaseFolder, int32_t ShowDataArhive, TVqLabel* StatusLabel,
                   std::string PathLib, std::string DeviceFolder);
  virtual ~TR88V_DataDevice();
  TR88V_DataDevice(const TR88V_DataDevice&) = delete;
  TR88V_DataDevice& operator=(const TR88V_DataDevice&) = delete;

  // Builds one module object per subfolder of the device folder, in name order, at most
  // kMaxModules (a box says so when there are more), into `Modules`; each takes the device's
  // ReadDataTimeOut, ShowAs and DataGosPoverka. Returns how many it built.
  int32_t ScanModuleFolders();

  platform::IniFile IniFile;        // the device register file
  std::string SerialDeviceText;     // "SerialDevice" as written; key in the groups file
  int32_t AllModulesCounter = 1;    // number of modules of the device
  std::string BaseFolder;           // base folder holding the device folder
  std::string DeviceFolder;
  std::string PathLib;              // library folder
  int32_t ShowDataArhive = 0;       // viewers' default range
  TR88V_DataModule* Modules[kMaxModules] = {};  // entries 0..n-1 built, the rest null
  TVqLabel* StatusLabel = nullptr;  // the main window's status relay
  void* FamilyLibrary = nullptr;    // the family plug-in, loaded by the update command
  int32_t PortNumber = 0;           // port slot 0..15
  TNewDevCom* Port = nullptr;       // the open port used to talk to the device
  bool IrDA = false;
  uint8_t NetAddress = 7;
  uint32_t IDDevice = 0;            // device identity
  uint32_t SerialDevice = 0;        // serial number
  int16_t Version = 0;              // program version times 100
  int16_t TypeDevice = 0x1000;      // device type; its high byte is the family
  int32_t Language = 0;             // language index for the plug-in
  bool Loger = false;               // read through the logging adapter
  int32_t pFlash = 0;               // adapter slot
  bool Modem = false;               // reached by modem
  std::string TelephonNumber;
  std::vector<std::string> Notes;
  int32_t ReadDataTimeOut = 2000;   // answer time-out, ms; copied into every module
  std::string ShowAs;               // name in the tree; copied into every module
  std::string DataGosPoverka;       // copied into every module
  std::string PortName;             // the update looks the port up by it

 private:
  // Module objects a repeated scan replaced: kept until the device goes, as a plug-in may
  // still hold them.
  std::vector<TR88V_DataModule*> ReplacedModules;
};
