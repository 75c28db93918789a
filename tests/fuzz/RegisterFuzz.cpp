// libFuzzer target: the device information block through the register writers. The first byte
// picks the writer, the way (direct or adapter) and the language; the next 16 bytes are the
// flags record; the rest is the block, cut or padded with zeros to exactly the size the writer
// reads, in a buffer of that size, so a read past the block shows up under AddressSanitizer.
// Checks: the writer refuses exactly the empty slots and then writes nothing; otherwise it
// writes only the device folder, with one numbered module folder per descriptor in use and
// extra module, each module file naming its number and type; a second run over the same folder
// leaves every file as the first run wrote it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/register/DeviceConnectInfo.h"
#include "app/register/RegisterFiles.h"
#include "platform/IniFile.h"
#include "plugins/family/DeviceBlock.h"
#include "plugins/family/RegisterWriter.h"
#include "tests/fuzz/FuzzFolder.h"

namespace fs = std::filesystem;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every file under `folder` with its contents, by path.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    files[entry.path().string()] = ss.str();
  }
  return files;
}

bool Write(family::TWriterKind kind, const std::vector<uint8_t>& source,
           const uint8_t (&flags)[family::kFlagsRecordSize], const TDeviceConnectInfo& info) {
  // A fresh copy each time: the direct way puts the register's type and version into it.
  std::vector<uint8_t> block(source);
  return family::WriteRegister(kind, block, std::span<const uint8_t, family::kFlagsRecordSize>(flags),
                               info, 0x12345);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzfolder::Make("register");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 + family::kFlagsRecordSize) return 0;
  const auto kind = static_cast<family::TWriterKind>(data[0] % 4);
  TDeviceConnectInfo info;
  info.Loger = data[0] & 0x04;
  info.Language = (data[0] >> 3) % 3;
  info.NetAddress = data[0];
  info.PortName = "/dev/ttyS0";
  uint8_t flags[family::kFlagsRecordSize];
  std::memcpy(flags, data + 1, sizeof flags);
  const size_t at = 1 + family::kFlagsRecordSize;
  std::vector<uint8_t> block(family::WriterBlockSize(kind), 0);
  std::copy_n(data + at, std::min(block.size(), size - at), block.begin());

  const std::string base = fuzzfolder::Path("base");
  std::error_code ignored;
  fs::remove_all(base, ignored);
  fs::create_directory(base);
  info.BaseFolder = base;

  const uint32_t serial = family::BlockSerial(block.data());
  const uint32_t identity = family::BlockIdentity(block.data());
  const bool empty = serial == 0 || identity == family::kEmptySlotIdentity;
  Check(Write(kind, block, flags, info) == !empty);
  if (empty) {
    Check(fs::is_empty(base));
    return 0;
  }

  const std::string device = DeviceFolderName(base, serial, identity);
  size_t folders = 0;
  for (const auto& entry : fs::directory_iterator(base)) Check(entry.path() == device), ++folders;
  Check(folders == 1);
  const size_t modules = family::BlockDescriptorsInUse(block.data()) +
                         (block[family::kBlockHasExtraTemp] != 0) +
                         (block[family::kBlockHasExtraPressure] != 0);
  const family::TBlockLayout& layout =
      (kind == family::TWriterKind::Gk1000 || kind == family::TWriterKind::Gk1400) ? family::kLayout402
                                                                                  : family::kLayout476;
  size_t found = 0;
  for (const auto& entry : fs::directory_iterator(device)) {
    if (!entry.is_directory()) continue;
    ++found;
    const std::string name = entry.path().filename().string();
    Check(name.size() >= 2 && name[0] == '#');
    const size_t n = std::stoul(name.substr(1));
    Check(n < modules);
    platform::IniFile module((entry.path() / kModuleRegisterFile).string());
    Check(module.ReadInteger("Module", "ModuleNumber", -1) == static_cast<int32_t>(n));
    Check(module.ReadInt64("DeviceInfo", "SerialDevice", -1) == serial);
    const size_t ordinary = family::BlockDescriptorsInUse(block.data());
    uint16_t type;
    if (n < ordinary)
      type = LoadLE16(family::BlockDescriptor(block.data(), layout, n) + family::kDescModuleType);
    else if (n == ordinary && block[family::kBlockHasExtraTemp] != 0)
      type = LoadLE16(block.data() + layout.extraTempType);
    else
      type = LoadLE16(block.data() + layout.extraPressureType);
    Check(module.ReadInteger("Module", "ModuleType", -1) == type);
  }
  Check(found == modules);

  const auto first = Snapshot(base);
  Check(Write(kind, block, flags, info));
  Check(Snapshot(base) == first);
  return 0;
}
