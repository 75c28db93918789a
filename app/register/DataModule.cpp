/*
 * Loads one module's register file into the record's fields, with a default for each key that is
 * missing. Small lambdas fix the section name for the typed reads, which all run between
 * BeginUpdate and EndUpdate. The owning device assigns ReadDataTimeOut, ShowAs and DataGosPoverka
 * after construction, replacing whatever they held.
 */
#include "app/register/DataModule.h"

#include <utility>

#include "app/register/RegisterFiles.h"
#include "platform/PluginNames.h"

namespace {
constexpr const char* kModule = "Module";
constexpr int32_t kChannelAbsent = 255;

std::string Underscores(size_t count) { return std::string(count, '_'); }
}  // namespace

// IniFile takes its path from the member ModuleFolder, as the parameter has been moved from by
// then. ModuleFolder must therefore stay declared before IniFile, since members are initialised in
// declaration order.
TR88V_DataModule::TR88V_DataModule(std::string deviceFolder, std::string moduleFolder,
                                   std::string pathLib, TVqLabel* statusLabel,
                                   int32_t showDataArhive)
    : ShowDataArhive(showDataArhive),
      ModuleFolder(std::move(moduleFolder)),
      DeviceFolder(std::move(deviceFolder)),
      PathLib(std::move(pathLib)),
      IniFile(platform::JoinPath(ModuleFolder, kModuleRegisterFile)),
      StatusLabel(statusLabel) {
  // Every key from one reading of the file.
  IniFile.BeginUpdate();
  const platform::IniFile& ini = IniFile;
  auto integer = [&](const char* key, int32_t def) { return ini.ReadInteger(kModule, key, def); };
  auto flag = [&](const char* key, bool def) { return ini.ReadBool(kModule, key, def); };
  auto number = [&](const char* key) { return static_cast<float>(ini.ReadFloat(kModule, key, 0)); };
  auto text = [&](const char* key, const std::string& def) {
    return ini.ReadString(kModule, key, def);
  };

  ModuleType = integer("ModuleType", 1);
  ModuleNumber = integer("ModuleNumber", 1);
  VorM = flag("VorM", true);
  SiorSGS = flag("SiorSGS", true);
  // The channel keys from here to PSD default to 255, absent, whereas EV defaults to 0.
  TSA = integer("TSA", kChannelAbsent);
  TSB = integer("TSB", kChannelAbsent);
  TSC = integer("TSC", kChannelAbsent);
  TSD = integer("TSD", kChannelAbsent);
  TSE = integer("TSE", kChannelAbsent);
  TSF = integer("TSF", kChannelAbsent);
  FSA = integer("FSA", kChannelAbsent);
  FSB = integer("FSB", kChannelAbsent);
  FSC = integer("FSC", kChannelAbsent);
  PSA = integer("PSA", kChannelAbsent);
  PSB = integer("PSB", kChannelAbsent);
  PSC = integer("PSC", kChannelAbsent);
  PSD = integer("PSD", kChannelAbsent);
  PA = number("PA");
  PB = number("PB");
  PC = number("PC");
  PD = number("PD");
  TA = number("TA");
  TB = number("TB");
  TC = number("TC");
  TD = number("TD");
  EV = integer("EV", 0);
  EV2 = text("EV2", "");
  EVErr = text("EVErr", "0");
  EV1_2 = text("EV1_2", "0");
  ShowEV2 = flag("ShowEV2", false);
  ShowEErr = flag("ShowEErr", false);
  TConst = number("TConst");
  Accumulative = flag("Accumulative", false);
  ShowAsBack = flag("ShowAsBack", false);
  // A missing report text becomes a run of underscores with a length of its own, 44 for Firma and
  // 12 for Version.
  Firma = text("Firma", Underscores(44));
  Address = text("Address", Underscores(50));
  Type = text("Type", Underscores(25));
  // The Version key is kept as text here, apart from the numeric Version field.
  VersionText = text("Version", Underscores(12));
  DataLastChek = text("DataLastChek", Underscores(28));
  Licevoy = text("Licevoy", Underscores(22));
  Telephon = text("Telephon", Underscores(27));
  DeviceNumber = text("DeviceNumber", Underscores(20));
  V03M = integer("V03M", 0);

  ReadDeviceKeys(ini, *this);  // the module file's copies of the device's keys
  Notes = ReadRegisterNotes(ini);
  IniFile.EndUpdate();  // nothing was changed: nothing is written
}

// The port, label and library members are plain pointers, so nothing they point to is released
// here.
TR88V_DataModule::~TR88V_DataModule() = default;
