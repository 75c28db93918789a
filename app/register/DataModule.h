#pragma once
// TR88V_DataModule: one measuring module of a registered device, read from the module's
// register file "R88VModuleReestr.ini" and from its device. The record every family, reader,
// view and chart plug-in works on: all deliverables compile this one declaration and read and
// write its fields in place, so the fields keep their order.
//
// Built on the window thread by its device; afterwards `Language` is set by each tree build,
// `Port`/`ViewLibrary`/`PrintLibrary` by the program's commands, `Port` by a family plug-in
// on the device thread. The module owns its texts only; the label and the port belong to the
// program, the library handles are never unloaded. Objects stay alive until the program ends.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/IniFile.h"

class TNewDevCom;
class TVqLabel;

class TR88V_DataModule {
 public:
  // Reads ModuleFolder's register file; a missing file gives every default.
  TR88V_DataModule(std::string DeviceFolder, std::string ModuleFolder, std::string PathLib,
                   TVqLabel* StatusLabel, int32_t ShowDataArhive);
  virtual ~TR88V_DataModule();
  TR88V_DataModule(const TR88V_DataModule&) = delete;
  TR88V_DataModule& operator=(const TR88V_DataModule&) = delete;

  int32_t ModuleType = 1;          // module variant; names its reader and viewer
  int32_t ShowDataArhive = 0;      // viewers' default range: 0 all, 1 previous, 2 current month
  std::string ModuleFolder;        // module tables and register file
  std::string DeviceFolder;        // device-wide tables
  std::string PathLib;             // library folder; the module's reader is loaded from here
  platform::IniFile IniFile;       // the module register file
  TVqLabel* StatusLabel = nullptr; // status relay for progress texts
  void* ViewLibrary = nullptr;     // the view plug-in, loaded by the view command
  TNewDevCom* Port = nullptr;      // the port the reader talks through
  int32_t PortNumber = 0;          // port slot 0..15
  bool IrDA = false;
  uint8_t NetAddress = 7;
  uint32_t IDDevice = 0;           // device identity
  uint32_t SerialDevice = 0;       // serial number
  int16_t Version = 0;             // program version times 100
  int16_t TypeDevice = 0x1000;     // device type; its high byte is the family
  int32_t ModuleNumber = 1;
  int32_t Language = 0;            // language index for the plug-ins
  int32_t TSA = 255, TSB = 255, TSC = 255, TSD = 255, TSE = 255, TSF = 255;  // temperatures
  int32_t FSA = 255, FSB = 255, FSC = 255;                                   // flows
  int32_t PSA = 255, PSB = 255, PSC = 255, PSD = 255;                        // pressures
  float PA = 0, PB = 0, PC = 0, PD = 0;  // constant pressures, MPa
  float TA = 0, TB = 0, TC = 0, TD = 0;  // constant temperatures
  bool VorM = true;                // volume (true) or mass quantities
  bool SiorSGS = true;             // SI (true) or Gcal units
  float TConst = 0;                // constant temperature
  bool Loger = false;              // read through the logging adapter
  int32_t pFlash = 0;              // adapter slot
  bool Modem = false;              // reached by modem
  bool Accumulative = false;       // running totals in the viewers
  bool ShowAsBack = false;         // B column shows channel B (else A minus B)
  std::string TelephonNumber;
  std::string Address;             // report address line
  std::string Licevoy;             // report account line
  std::vector<std::string> Notes;
  int32_t ReadDataTimeOut = 2000;  // answer time-out, ms, from the device
  int32_t EV = 0;                  // energy channel
  void* PrintLibrary = nullptr;    // the print plug-in, loaded by the print command
  std::string Firma, Type, VersionText, DataLastChek, Telephon, DeviceNumber;  // report heads
  std::string ShowAs;              // device name, from the device
  std::string DataGosPoverka;      // date of the state check, from the device
  int32_t V03M = 0;
  std::string EV2;                 // second energy channel
  std::string EV1_2;               // label choice of the second energy column
  std::string EVErr;               // emergency energy channel
  bool ShowEV2 = false;
  bool ShowEErr = false;
  std::string PortName;
  int32_t RepetitionLimit = 0;     // 0 from the program; a reader may set its own limit
};
