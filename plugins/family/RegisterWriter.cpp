/*
 * Turns one device's information block and flags record into its register folder and ini files.
 * WriteRegister checks the block, settles type and version, then writes the device file, one file
 * per descriptor in use and up to two more for the extra temperature and pressure modules. What
 * the writers do differently for an ordinary module sits in one table whose column is picked by
 * the writer kind, while the layout supplies offsets that depend on the block size. Nothing is
 * kept between calls, but in the direct way the caller's block is changed.
 */
#include "plugins/family/RegisterWriter.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "app/register/RegisterFiles.h"
#include "app/register/RegisterTexts.h"
#include "platform/IniFile.h"
#include "platform/PluginNames.h"
#include "plugins/family/DeviceBlock.h"

namespace family {

namespace {

constexpr const char* kDeviceConnect = "DeviceConnect";
constexpr const char* kDeviceInfo = "DeviceInfo";
constexpr const char* kModule = "Module";
constexpr int32_t kTimeOutModem = 3000;
constexpr int32_t kTimeOutLine = 1500;
// Version 480 itself follows the new rules and 479 still the old ones; only the Gk1800 column has
// sources that compare with it.
constexpr uint16_t kFirstVersionWithBackColumn = 480;
constexpr int32_t kChannelAbsent = 255;
constexpr const char* kDataGosPoverkaBlank = "________________________";

// Where a module key's value comes from, for one writer.
enum class Src : uint8_t {
  None,                // the writer does not write the key
  FlagVorM,            // flags byte 10 not 0
  FlagVorMBelow480,    // 0 from version 480 on, else as FlagVorM
  OneFrom480,          // 1, written only from version 480 on
  FlagSiorSGS,         // flags byte 9 not 0
  DescU16,             // 16-bit word of the descriptor
  DescByte,            // byte of the descriptor
  DescByteOr255First,  // as DescByte; 255 for module 0 from version 480 on
  DescFloat,           // float of the descriptor, general format
  DescTrunc,           // float of the descriptor, truncated toward zero
  Zero,                // the integer 0
  TailByte,            // byte (offset + module number) of the block
};

// The default is None at offset 0, so an entry that names only a flag source needs no offset.
struct KeySource {
  Src src = Src::None;
  uint16_t offset = 0;
};

// Columns in TWriterKind order: Gk1000, Gk1000_18, Gk1400, Gk1800.
struct ModuleKeyRow {
  const char* key;
  // Indexed by the numeric value of TWriterKind: a kind that is added or moved there needs its
  // column at the same place here.
  KeySource by[4];
};

constexpr KeySource kNone{};
constexpr KeySource B(uint16_t offset) { return {Src::DescByte, offset}; }
constexpr KeySource F(uint16_t offset) { return {Src::DescFloat, offset}; }
// Each float takes four bytes, so in the 476-byte layout TA to TD cover descriptor bytes 20 to 35
// and PA to PD cover 36 to 51, right before the PSA to PSD bytes at 52 to 55.
constexpr KeySource T(uint16_t offset) { return {Src::DescTrunc, offset}; }
// Unlike the three helpers above, this offset counts from the start of the block and not of a
// descriptor.
constexpr KeySource Tail(size_t offset) { return {Src::TailByte, static_cast<uint16_t>(offset)}; }

// Keys of an ordinary module, in the order they are written.
constexpr ModuleKeyRow kModuleKeys[] = {
    {"VorM", {{Src::FlagVorM}, {Src::FlagVorM}, {Src::FlagVorM}, {Src::FlagVorMBelow480}}},
    {"ShowAsBack", {kNone, kNone, kNone, {Src::OneFrom480}}},
    {"SiorSGS", {{Src::FlagSiorSGS}, {Src::FlagSiorSGS}, {Src::FlagSiorSGS}, {Src::FlagSiorSGS}}},
    {"ModuleType", {{Src::DescU16, 0}, {Src::DescU16, 0}, {Src::DescU16, 0}, {Src::DescU16, 0}}},
    {"TSA", {B(15), B(15), B(15), B(15)}},
    {"TSB", {B(16), B(16), B(16), B(16)}},
    {"TSC", {B(17), B(17), B(17), B(17)}},
    {"TSD", {kNone, B(18), kNone, B(18)}},
    {"TA", {kNone, T(20), kNone, T(20)}},
    {"TB", {kNone, T(24), kNone, T(24)}},
    {"TC", {kNone, T(28), kNone, T(28)}},
    {"TD", {kNone, T(32), kNone, T(32)}},
    {"PA", {F(30), F(36), kNone, F(36)}},
    {"PB", {F(34), F(40), kNone, F(40)}},
    {"PC", {F(38), F(44), kNone, F(44)}},
    {"PD", {kNone, F(48), kNone, F(48)}},
    {"PSA", {kNone, B(52), F(30), B(52)}},
    {"PSB", {kNone, B(53), F(34), {Src::DescByteOr255First, 53}}},
    {"PSC", {kNone, B(54), F(38), B(54)}},
    {"PSD", {kNone, B(55), kNone, B(55)}},
    {"FSA", {B(12), B(12), B(12), B(12)}},
    {"FSB", {B(13), B(13), B(13), B(13)}},
    {"FSC", {B(14), B(14), B(14), B(14)}},
    {"Accumulative", {kNone, {Src::Zero}, {Src::Zero}, {Src::Zero}}},
    {"EV", {Tail(kBlock402Energy), Tail(kBlock476Energy), Tail(kBlock402Energy),
            Tail(kBlock476Energy)}},
    {"EVErr", {kNone, Tail(kBlock476ErrorEnergy), kNone, Tail(kBlock476ErrorEnergy)}},
    {"EV2", {kNone, Tail(kBlock476SecondEnergy), kNone, Tail(kBlock476SecondEnergy)}},
    {"EV1_2", {kNone, kNone, kNone, Tail(kBlock476Energy1_2)}},
    {"V03M", {kNone, kNone, kNone, Tail(kBlock476V03M)}},
};

// The choice goes by block and not by plug-in: Gk1000_18 belongs to the 10xx family but shares its
// layout with Gk1800.
const TBlockLayout& LayoutOf(TWriterKind kind) {
  return (kind == TWriterKind::Gk1000 || kind == TWriterKind::Gk1400) ? kLayout402 : kLayout476;
}

// The whole-number part of a temperature constant; a value that is no number, or none that
// fits, counts as 0 rather than being undefined.
int32_t TruncateConstant(float value) {
  // NaN has to be caught here, because both comparisons of the range check below are false for it.
  if (!std::isfinite(value)) return 0;
  // 21.9 gives 21 and -3.7 gives -3. The check runs in double because float cannot hold
  // 2147483647: it would round that limit up to 2147483648 and let this value through to an
  // undefined cast.
  double t = std::trunc(static_cast<double>(value));
  if (t < std::numeric_limits<int32_t>::min() || t > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(t);
}

// What every file of one device shares.
struct DeviceContext {
  // A reference, so the context must not outlive the connect info passed to WriteRegister.
  const TDeviceConnectInfo& info;
  bool adapter;
  uint16_t type;
  uint16_t version;
  uint32_t identity;
  uint32_t serial;
  uint32_t pFlash;
};

// Used for the device file and again for each module file, inside an update the caller has already
// begun.
void WriteConnectKeys(platform::IniFile& ini, const DeviceContext& d) {
  ini.WriteBool(kDeviceConnect, "Modem", d.info.Modem);
  ini.WriteBool(kDeviceConnect, "IrDA", d.info.IrDA);
  ini.WriteString(kDeviceConnect, "TelephonNumber", d.info.TelephonNumber);
  ini.WriteString(kDeviceConnect, "PortName", d.info.PortName);
  ini.WriteInteger(kDeviceConnect, "PortNumber", d.info.PortNumber);
  ini.WriteInteger(kDeviceConnect, "NetAddress", d.info.NetAddress);
}

// `moduleCount` is the block's own count byte, whereas the module folders follow from the
// descriptors in use and the two extra-module flags.
void WriteDeviceFile(const std::string& folder, const DeviceContext& d, TWriterKind kind,
                     uint8_t moduleCount) {
  platform::IniFile ini(platform::JoinPath(folder, kDeviceRegisterFile));
  ini.BeginUpdate();  // the keys go to the file in one write
  WriteConnectKeys(ini, d);
  // Gk1000_18 leaves both keys untouched, although the same plug-in runs it.
  if (kind == TWriterKind::Gk1000) {
    ini.WriteString(kDeviceInfo, "ShowAs", LanguageText(kDeviceShowAsRow) + std::to_string(d.serial));
    ini.WriteString(kDeviceInfo, "DataGosPoverka", kDataGosPoverkaBlank);
  }
  ini.WriteInteger(kDeviceInfo, "IDDevice", d.identity);
  ini.WriteInteger(kDeviceInfo, "SerialDevice", d.serial);
  // The modem alone decides: 3000 with one, 1500 for any other connection, IrDA included.
  ini.WriteInteger(kDeviceConnect, "ReadDataTimeOut", d.info.Modem ? kTimeOutModem : kTimeOutLine);
  // In the direct way WriteRegister has just read both values from this same file, so they are
  // already there.
  if (d.adapter) {
    ini.WriteInteger(kDeviceInfo, "TypeDevice", d.type);
    ini.WriteInteger(kDeviceInfo, "Version", d.version);
  }
  ini.WriteBool(kDeviceInfo, "Loger", d.adapter);
  // The cast makes addresses from 0x80000000 on negative in the file: 0x80000000 itself is written
  // as -2147483648.
  if (d.adapter) ini.WriteInteger(kDeviceInfo, "pFlash", static_cast<int32_t>(d.pFlash));
  ini.WriteInteger(kDeviceInfo, "AllModulesCounter", moduleCount);
  ini.EndUpdate();
}

// Creates module folder #number and writes its common keys; returns its register file with
// an update open (the caller adds its keys and ends it: one write per file).
platform::IniFile OpenModuleFile(const std::string& deviceFolder, const DeviceContext& d,
                                 size_t number) {
  // Numbers start at 0. A folder that already exists is no error for create_directory, so a device
  // can be registered again over its earlier files.
  std::string folder = platform::JoinPath(deviceFolder, "#" + std::to_string(number));
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);
  platform::IniFile ini(platform::JoinPath(folder, kModuleRegisterFile));
  ini.BeginUpdate();
  WriteConnectKeys(ini, d);
  // Unlike the device file, a module file gets type and version in the direct way too.
  ini.WriteInteger(kDeviceInfo, "TypeDevice", d.type);
  ini.WriteInteger(kDeviceInfo, "Version", d.version);
  ini.WriteInteger(kDeviceInfo, "IDDevice", d.identity);
  ini.WriteInteger(kDeviceInfo, "SerialDevice", d.serial);
  ini.WriteBool(kDeviceInfo, "Loger", d.adapter);
  if (d.adapter) ini.WriteInteger(kDeviceInfo, "pFlash", static_cast<int32_t>(d.pFlash));
  ini.WriteInteger(kModule, "ModuleNumber", static_cast<int64_t>(number));
  return ini;
}

// Walks the table once for module `n` in the column of `kind`. The flags record belongs to the
// device, so VorM and SiorSGS come out the same for each of its ordinary modules.
void WriteOrdinaryModule(platform::IniFile& ini, TWriterKind kind, const uint8_t* block,
                         std::span<const uint8_t, kFlagsRecordSize> flags, size_t n,
                         uint16_t version) {
  const uint8_t* desc = BlockDescriptor(block, LayoutOf(kind), n);
  const bool from480 = version >= kFirstVersionWithBackColumn;
  for (const ModuleKeyRow& row : kModuleKeys) {
    const KeySource& s = row.by[static_cast<size_t>(kind)];
    switch (s.src) {
      case Src::None:
        break;
      case Src::FlagVorM:
        ini.WriteBool(kModule, row.key, flags[kFlagsVorM] != 0);
        break;
      case Src::FlagVorMBelow480:
        // Version 479 passes the flag on; version 480 writes false here, and the ShowAsBack row
        // writes true instead.
        ini.WriteBool(kModule, row.key, !from480 && flags[kFlagsVorM] != 0);
        break;
      case Src::OneFrom480:
        if (from480) ini.WriteBool(kModule, row.key, true);
        break;
      case Src::FlagSiorSGS:
        ini.WriteBool(kModule, row.key, flags[kFlagsSiorSGS] != 0);
        break;
      case Src::DescU16:
        ini.WriteInteger(kModule, row.key, LoadLE16(desc + s.offset));
        break;
      case Src::DescByte:
        ini.WriteInteger(kModule, row.key, desc[s.offset]);
        break;
      case Src::DescByteOr255First:
        // At version 480, module 0 gets PSB 255 whatever its descriptor holds, while module 1
        // still gets its byte 53.
        ini.WriteInteger(kModule, row.key, (n == 0 && from480) ? kChannelAbsent : desc[s.offset]);
        break;
      case Src::DescFloat:
        ini.WriteFloat(kModule, row.key, LoadLEFloat(desc + s.offset));
        break;
      case Src::DescTrunc:
        ini.WriteInteger(kModule, row.key, TruncateConstant(LoadLEFloat(desc + s.offset)));
        break;
      case Src::Zero:
        ini.WriteInteger(kModule, row.key, 0);
        break;
      case Src::TailByte:
        // The tail keeps one byte per module: EV of module 2 is the byte at the energy offset plus
        // 2.
        ini.WriteInteger(kModule, row.key, block[s.offset + n]);
        break;
    }
  }
}

}  // namespace

size_t WriterBlockSize(TWriterKind kind) { return LayoutOf(kind).size; }

bool WriteRegister(TWriterKind kind, std::span<uint8_t> block,
                   std::span<const uint8_t, kFlagsRecordSize> flags,
                   const TDeviceConnectInfo& info, uint32_t pFlash) {
  const TBlockLayout& layout = LayoutOf(kind);
  // Has to precede the reads below, which take serial and identity from the block without a length
  // of their own.
  if (block.size() < layout.size) return false;
  uint8_t* b = block.data();
  const uint32_t serial = BlockSerial(b);
  const uint32_t identity = BlockIdentity(b);
  if (serial == 0 || identity == kEmptySlotIdentity) return false;

  const std::string deviceFolder = DeviceFolderName(info.BaseFolder, serial, identity);
  std::error_code ignored;
  std::filesystem::create_directory(deviceFolder, ignored);

  const bool adapter = info.Loger;
  if (!adapter) {
    // The program wrote the identity answer's type and version just before the call; the
    // module files carry those in place of the block's own words.
    platform::IniFile device(platform::JoinPath(deviceFolder, kDeviceRegisterFile));
    // A missing key gives 0, and version 0 selects the rules from before 480. The new words stay
    // in the caller's block after the return.
    StoreLE16(b + kBlockVersionOffset,
                 static_cast<uint16_t>(device.ReadInteger(kDeviceInfo, "Version", 0)));
    StoreLE16(b + kBlockTypeOffset,
                 static_cast<uint16_t>(device.ReadInteger(kDeviceInfo, "TypeDevice", 0)));
  }
  // Built only now because BlockType and BlockVersion must see the words replaced above.
  const DeviceContext d{info, adapter, BlockType(b), BlockVersion(b), identity, serial, pFlash};
  WriteDeviceFile(deviceFolder, d, kind, b[kBlockModuleCount]);

  const size_t ordinary = BlockDescriptorsInUse(b);
  for (size_t n = 0; n < ordinary; ++n) {
    platform::IniFile ini = OpenModuleFile(deviceFolder, d, n);
    WriteOrdinaryModule(ini, kind, b, flags, n, d.version);
    ini.EndUpdate();
  }
  // The extra modules continue the numbering without a gap: after ordinary modules #0 to #2,
  // temperature becomes #3 and pressure #4, or pressure #3 if there is no temperature module.
  size_t next = ordinary;
  if (b[kBlockHasExtraTemp] != 0) {
    platform::IniFile ini = OpenModuleFile(deviceFolder, d, next++);
    ini.WriteInteger(kModule, "ModuleType", LoadLE16(b + layout.extraTempType));
    static constexpr const char* kKeys[] = {"TSA", "TSB", "TSC", "TSD", "TSE", "TSF"};
    // The six channel bytes follow one another in the order of the keys.
    for (size_t i = 0; i < 6; ++i) ini.WriteInteger(kModule, kKeys[i], b[layout.extraTempChannels + i]);
    ini.EndUpdate();
  }
  if (b[kBlockHasExtraPressure] != 0) {
    platform::IniFile ini = OpenModuleFile(deviceFolder, d, next++);
    // The extra modules bypass the key table, so their files get no flags and no tail bytes from
    // this writer.
    ini.WriteInteger(kModule, "ModuleType", LoadLE16(b + layout.extraPressureType));
    ini.WriteInteger(kModule, "PSA", b[layout.extraPressureChannels]);
    ini.WriteInteger(kModule, "PSB", b[layout.extraPressureChannels + 1]);
    ini.EndUpdate();
  }
  return true;
}

}  // namespace family
