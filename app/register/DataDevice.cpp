/*
 * Loads a device's register file into its fields, then builds module objects from its subfolders.
 * The constructor reads the keys between one BeginUpdate and EndUpdate and scans last, because the
 * scan copies device values into the modules. The device deletes both its current and its replaced
 * modules.
 */
#include "app/register/DataDevice.h"

#include <cstdint>
#include <utility>

#include "app/register/RegisterFiles.h"
#include "app/register/RegisterTexts.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"

namespace {
constexpr const char* kDeviceInfo = "DeviceInfo";
constexpr const char* kDeviceConnect = "DeviceConnect";

// The serial number as shown: unsigned decimal when the register holds a number (so "-5"
// shows as the 32-bit serial it stands for), the text as written otherwise.
std::string ShownSerial(const platform::IniFile& ini) {
  const std::string text = ini.ReadString(kDeviceInfo, "SerialDevice", "");
  // Reading with two different defaults tells a number from other text: only without a number do
  // the results differ, 0 and 1. A register holding -5 passes and shows as 4294967291.
  if (text.empty() || ini.ReadInt64(kDeviceInfo, "SerialDevice", 0) !=
                          ini.ReadInt64(kDeviceInfo, "SerialDevice", 1))
    return text;
  return std::to_string(ReadUnsigned32(ini, kDeviceInfo, "SerialDevice", 0));
}
}  // namespace

// IniFile is declared before DeviceFolder, so its path is built before deviceFolder is moved from.
TR88V_DataDevice::TR88V_DataDevice(std::string baseFolder, int32_t showDataArhive,
                                   TVqLabel* statusLabel, std::string pathLib,
                                   std::string deviceFolder)
    : IniFile(platform::JoinPath(deviceFolder, kDeviceRegisterFile)),
      BaseFolder(std::move(baseFolder)),
      DeviceFolder(std::move(deviceFolder)),
      PathLib(std::move(pathLib)),
      ShowDataArhive(showDataArhive),
      StatusLabel(statusLabel) {
  // Every key from one reading of the file.
  IniFile.BeginUpdate();
  const platform::IniFile& ini = IniFile;
  SerialDeviceText = ini.ReadString(kDeviceInfo, "SerialDevice", "");
  AllModulesCounter = ini.ReadInteger(kDeviceInfo, "AllModulesCounter", 1);
  ReadDeviceKeys(ini, *this);
  Notes = ReadRegisterNotes(ini);
  ReadDataTimeOut = ini.ReadInteger(kDeviceConnect, "ReadDataTimeOut", 2000);
  // Without a ShowAs key, the name joins a text in the current language to the shown serial.
  ShowAs = ini.ReadString(kDeviceInfo, "ShowAs", LanguageText(kDeviceShowAsRow) + ShownSerial(ini));
  DataGosPoverka = ini.ReadString(kDeviceInfo, "DataGosPoverka", std::string(24, '_'));
  IniFile.EndUpdate();  // nothing was changed: nothing is written
  ScanModuleFolders();
}

TR88V_DataDevice::~TR88V_DataDevice() {
  for (TR88V_DataModule* module : Modules) delete module;
  for (TR88V_DataModule* module : ReplacedModules) delete module;
}

int32_t TR88V_DataDevice::ScanModuleFolders() {
  // The old objects are set aside, not deleted, and every slot is cleared, so a rescan that finds
  // fewer folders leaves no stale pointers.
  for (TR88V_DataModule*& module : Modules) {
    if (module) ReplacedModules.push_back(module);
    module = nullptr;
  }
  int32_t built = 0;
  std::vector<std::string> names = ListSubfolders(DeviceFolder, SIZE_MAX);
  if (names.size() > static_cast<size_t>(kMaxModules)) {
    platform::ShowMessage(LanguageText(kTooManyModulesRow) + DeviceFolder, kRegisterCaption);
    // Cutting the list keeps built inside Modules: of ten folders, the last two get no object.
    names.resize(kMaxModules);
  }
  for (const std::string& name : names) {
    auto* module = new TR88V_DataModule(DeviceFolder, platform::JoinPath(DeviceFolder, name),
                                        PathLib, StatusLabel, ShowDataArhive);
    module->ReadDataTimeOut = ReadDataTimeOut;
    module->ShowAs = ShowAs;
    module->DataGosPoverka = DataGosPoverka;
    Modules[built++] = module;
  }
  return built;
}
