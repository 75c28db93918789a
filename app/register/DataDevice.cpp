#include "app/register/DataDevice.h"

#include <utility>

#include "app/register/RegisterFiles.h"
#include "app/register/RegisterTexts.h"
#include "platform/PluginNames.h"

namespace {
constexpr const char* kDeviceInfo = "DeviceInfo";
constexpr const char* kDeviceConnect = "DeviceConnect";
}  // namespace

TR88V_DataDevice::TR88V_DataDevice(std::string baseFolder, int32_t showDataArhive,
                                   TVqLabel* statusLabel, std::string pathLib,
                                   std::string deviceFolder)
    : IniFile(platform::JoinPath(deviceFolder, kDeviceRegisterFile)),
      BaseFolder(std::move(baseFolder)),
      DeviceFolder(std::move(deviceFolder)),
      PathLib(std::move(pathLib)),
      ShowDataArhive(showDataArhive),
      StatusLabel(statusLabel) {
  const platform::IniFile& ini = IniFile;
  SerialDeviceText = ini.ReadString(kDeviceInfo, "SerialDevice", "");
  AllModulesCounter = ini.ReadInteger(kDeviceInfo, "AllModulesCounter", 1);
  ReadDeviceKeys(ini, *this);
  Notes = ReadRegisterNotes(ini);
  ReadDataTimeOut = ini.ReadInteger(kDeviceConnect, "ReadDataTimeOut", 2000);
  ShowAs = ini.ReadString(kDeviceInfo, "ShowAs", LanguageText(kDeviceShowAsRow) + SerialDeviceText);
  DataGosPoverka = ini.ReadString(kDeviceInfo, "DataGosPoverka", std::string(24, '_'));
  ScanModuleFolders();
}

TR88V_DataDevice::~TR88V_DataDevice() {
  for (TR88V_DataModule* module : Modules) delete module;
  for (TR88V_DataModule* module : ReplacedModules) delete module;
}

int32_t TR88V_DataDevice::ScanModuleFolders() {
  for (TR88V_DataModule*& module : Modules) {
    if (module) ReplacedModules.push_back(module);
    module = nullptr;
  }
  int32_t built = 0;
  for (const std::string& name : ListSubfolders(DeviceFolder, kMaxModules)) {
    auto* module = new TR88V_DataModule(DeviceFolder, platform::JoinPath(DeviceFolder, name),
                                        PathLib, StatusLabel, ShowDataArhive);
    module->ReadDataTimeOut = ReadDataTimeOut;
    module->ShowAs = ShowAs;
    module->DataGosPoverka = DataGosPoverka;
    Modules[built++] = module;
  }
  return built;
}
