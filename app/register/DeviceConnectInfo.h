#pragma once
// TDeviceConnectInfo: the search parameters the program hands to a family plug-in's
// `_GetDeviceInfo` when a device has just been found, directly on the network or behind the
// logging adapter. It crosses into the plug-in by pointer, so every deliverable compiles this
// one declaration. The record lives inside the dialog that fills it; the plug-in keeps the
// pointer while it works and owns none of the objects it points to.
//
// Filled on the window thread before the call; read by the plug-in on the device thread.

#include <cstdint>
#include <string>

class TNewNetGk_6x6;
class TNewNetGk_L6x6;
class TVqLabel;

struct TDeviceConnectInfo {
  TNewNetGk_6x6* DirectLink = nullptr;    // the new-connection search's link, else null
  TNewNetGk_L6x6* AdapterLink = nullptr;  // the adapter dialog's link, else null
  std::string BaseFolder;                 // folder that receives the device folders
  TVqLabel* StatusLabel = nullptr;        // relay to the dialog's status label
  int32_t Language = 0;                   // 0 English, 1 Russian, 2 Ukrainian
  bool Modem = false;                     // reached by a modem dial
  bool IrDA = false;                      // infrared link
  std::string TelephonNumber;             // number dialled
  std::string PortName;                   // name of the port
  int32_t NetAddress = 0;                 // the device's network address, 0..255
  int32_t PortNumber = 0;                 // slot 0..15 of the port in the main window's table
  int32_t AdapterModuleCounter = 0;       // device slots the adapter reported
  bool Loger = false;                     // identify through the adapter
  uint16_t AdapterVersion = 0;            // program version from the adapter's identity
};
