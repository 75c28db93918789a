#pragma once
// What the device and module register files share: their names, the notes section, unsigned
// 32-bit numbers and the listing of subfolders. Pure functions over files; any thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/IniFile.h"

inline constexpr const char* kDeviceRegisterFile = "R88VDeviceReestr.ini";
inline constexpr const char* kModuleRegisterFile = "R88VModuleReestr.ini";

// Note lines under "Notes", keys "0".."254", ending at the first missing or empty one.
std::vector<std::string> ReadRegisterNotes(const platform::IniFile& ini);

// An unsigned 32-bit number written in decimal (a serial number or an identity): read as a
// 64-bit integer and kept as its low 32 bits, so 2^31 and above survive. A missing or
// malformed value gives `defaultValue`.
uint32_t ReadUnsigned32(const platform::IniFile& ini, const std::string& section,
                        const std::string& key, uint32_t defaultValue);

// The device keys both register files carry ("DeviceInfo" and "DeviceConnect"), read into a
// device or module record with their defaults.
template <typename Record>
void ReadDeviceKeys(const platform::IniFile& ini, Record& record) {
  record.IDDevice = ReadUnsigned32(ini, "DeviceInfo", "IDDevice", 0);
  record.SerialDevice = ReadUnsigned32(ini, "DeviceInfo", "SerialDevice", 0);
  record.Version = static_cast<int16_t>(ini.ReadInteger("DeviceInfo", "Version", 0));
  record.TypeDevice = static_cast<int16_t>(ini.ReadInteger("DeviceInfo", "TypeDevice", 0x1000));
  record.Loger = ini.ReadBool("DeviceInfo", "Loger", false);
  record.pFlash = ini.ReadInteger("DeviceInfo", "pFlash", 0);
  record.PortNumber = ini.ReadInteger("DeviceConnect", "PortNumber", 0);
  record.PortName = ini.ReadString("DeviceConnect", "PortName", "0");
  record.IrDA = ini.ReadBool("DeviceConnect", "IrDA", false);
  record.NetAddress = static_cast<uint8_t>(ini.ReadInteger("DeviceConnect", "NetAddress", 7));
  record.Modem = ini.ReadBool("DeviceConnect", "Modem", false);
  record.TelephonNumber = ini.ReadString("DeviceConnect", "TelephonNumber", "");
}

// Names of the subfolders of `folder` ("." and ".." excepted), in byte order of their names,
// at most `limit`. A missing folder has none.
std::vector<std::string> ListSubfolders(const std::string& folder, size_t limit);

// A device's folder: `baseFolder` joined with serial + "&" + identity, both unsigned decimal.
// Every writer and reader of the register builds the name here, so the texts compare equal.
std::string DeviceFolderName(const std::string& baseFolder, uint32_t serial, uint32_t identity);
