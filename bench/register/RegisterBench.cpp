// The program around its register, on real files in a scratch folder:
// - ScanAndRebuild: 1,000 registered devices (a device and a module register file each, as
//   the family plug-ins write them) scanned into device records and the tree, and the
//   built-in groups of "GrupsGk.ini" rebuilt. Goal: under 0.5 s. Baseline: ReadRegisterFiles,
//   every register file read once with plain reads.
// - SettingsStart: the start's reading of "NetR88V.ini" when the file holds a 64 MB line.
//   Baseline: ReadSettingsFile, the file read once.
// - Update3000Keys: one update writing 3,000 keys into a new INI file. Baseline: WriteText3000,
//   the same text written once.
// Prints each figure as a ratio to its baseline.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Configuration.h"
#include "bench/support/BenchSupport.h"
#include "app/FR88VMain.h"
#include "app/dialogs/FGrups.h"
#include "app/register/Globals.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"

namespace {

namespace fs = std::filesystem;

// More than TFR88VMain::kMaxDevices, so each scan runs into the device limit while the group file
// still has to list every device.
constexpr int kDevices = 1000;
constexpr int kSettingsLineBytes = 64 << 20;
constexpr int kUpdateKeys = 3000;

// The stream is a temporary, so the file is flushed and closed before the function returns and can
// be read back at once. An existing file is replaced.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Serves as the read baseline and as the check of written text. It does no parsing, and a file
// that can't be opened gives an empty string.
std::string ReadWhole(const std::string& path) {
  std::string data;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return data;
  char buffer[64 * 1024];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) data.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return data;
}

// The identity is the serial with a 7 appended: serial 100000 gives IDDevice=1000007. Register
// builds the folder name "100000&1000007" by the same rule, so change both together.
std::string DeviceFile(int serial) {
  const std::string s = std::to_string(serial);
  return "[DeviceInfo]\nSerialDevice=" + s + "\nAllModulesCounter=1\nIDDevice=" + s +
         "7\nVersion=312\nTypeDevice=6144\nLoger=0\npFlash=0\n"
         "[DeviceConnect]\nPortNumber=0\nPortName=ttyS0\nIrDA=0\nNetAddress=7\nModem=0\n"
         "TelephonNumber=\nReadDataTimeOut=2000\n[Notes]\n0=boiler house " + s + "\n";
}

// Repeats the device's serial and identity, which must agree with DeviceFile for the same serial.
std::string ModuleFile(int serial) {
  std::string text = "[Module]\nModuleType=6148\nModuleNumber=1\nVorM=1\nSiorSGS=1\n";
  for (const char* key : {"TSA", "TSB", "TSC", "TSD", "TSE", "TSF", "FSA", "FSB", "FSC", "PSA",
                          "PSB", "PSC", "PSD"})
    text += std::string(key) + "=255\n";
  for (const char* key : {"PA", "PB", "PC", "PD", "TA", "TB", "TC", "TD"})
    text += std::string(key) + "=0.600000023841858\n";
  text += "EV=0\nEV2=\nEVErr=0\nEV1_2=0\nShowEV2=0\nFirma=____\nAddress=____\nV03M=0\n";
  text += "[DeviceInfo]\nIDDevice=" + std::to_string(serial) + "7\nSerialDevice=" +
          std::to_string(serial) + "\nVersion=312\nTypeDevice=6144\nLoger=0\npFlash=0\n";
  text += "[DeviceConnect]\nPortNumber=0\nPortName=ttyS0\nIrDA=0\nNetAddress=7\nModem=0\n";
  return text;
}

// The register folders, made once for the run.
struct Register {
  benchsupport::ScratchFolder folder;
  std::string net, loger;
  std::vector<std::string> files;
  // Lays out BazaNet/<serial>&<identity>/ with the device file in it and the module file in its
  // "#0" subfolder. Serials run from 100000 to 100999, so all have six digits.
  Register() {
    net = folder.path() + "/BazaNet";
    loger = folder.path() + "/BazaLoger";
    fs::create_directories(net);
    fs::create_directories(loger);
    for (int n = 0; n < kDevices; ++n) {
      const int serial = 100000 + n;
      const std::string device = net + "/" + std::to_string(serial) + "&" + std::to_string(serial) + "7";
      fs::create_directories(device + "/#0");
      files.push_back(device + "/R88VDeviceReestr.ini");
      files.push_back(device + "/#0/R88VModuleReestr.ini");
      // The device path was pushed just before the module path, so it is the last but one.
      Write(files[files.size() - 2], DeviceFile(serial));
      Write(files.back(), ModuleFile(serial));
    }
  }
};

// Built on the first call and then shared, as the library may call a benchmark function several
// times while it settles the iteration count.
Register& TheRegister() {
  static Register folders;
  return folders;
}

void ReadRegisterFiles(benchmark::State& state) {
  // Taken before the loop, so that creating the 2,000 files is not timed.
  Register& reg = TheRegister();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const std::string& file : reg.files) bytes += ReadWhole(file).size();
    benchmark::DoNotOptimize(bytes);
  }
}

void ScanAndRebuild(benchmark::State& state) {
  Register& reg = TheRegister();
  // Set on each call because these paths are program-wide: SettingsStart leaves PathBazaNet
  // pointing at /opt/BazaNet.
  PathBazaNet = reg.net;
  PathBazaLoger = reg.loger;
  PathLib = reg.folder.path() + "/Lib";
  int boxes = 0;
  // Answers the box in place of a user, so the run doesn't wait for a click. The hook holds a
  // reference to the local `boxes` and must be removed before this function returns.
  platform::SetMessageHook([&](const platform::MessageRequest&) {
    ++boxes;  // "Only the first 256 device folders are shown"
    return platform::idOK;
  });
  TFR88VMain main;
  TFGrups groups;
  main.FGrups = &groups;
  for (auto _ : state) {
    main.ScanDeviceFolders();
    main.LoadGroupList();
    main.BuildDeviceTree();
  }
  platform::SetMessageHook(nullptr);
  platform::IniFile file(reg.net + "/GrupsGk.ini");
  // Each pass must fill the records up to the limit and show exactly one box, so 20 iterations
  // mean 20 boxes. Both group sections must still hold all 1,000 devices, including those the scan
  // left out.
  if (main.DeviceCount != TFR88VMain::kMaxDevices || boxes != state.iterations() ||
      file.ReadSection("All").size() != static_cast<size_t>(kDevices) ||
      file.ReadSection("Net").size() != static_cast<size_t>(kDevices))
    state.SkipWithError("the scan or the groups came out wrong");
  state.counters["devices"] = kDevices;
}

struct Settings {
  benchsupport::ScratchFolder folder;
  std::string path;
  // The long line comes before the other keys of its section, so a reader has to get past all
  // 67,108,864 bytes of it to find them.
  Settings() {
    path = folder.path() + "/NetR88V.ini";
    std::string text = "[Adjustments Main]\nNote=" + std::string(kSettingsLineBytes, 'x') + "\n" +
                       "ChangingWay=0\nPathLib=/opt/Lib\nPathBazaNet=/opt/BazaNet\n"
                       "PathBazaLoger=/opt/BazaLoger\nLanguage=2\nConnectCOM1=1\n";
    Write(path, text);
  }
};

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

void ReadSettingsFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(TheSettings().path).size());
}

void SettingsStart(benchmark::State& state) {
  for (auto _ : state) {
    platform::IniFile ini(TheSettings().path);  // a new start: nothing kept yet
    ReadConfiguration(ini, "/opt");
  }
  // These keys stand after the long line, so their values prove that it was passed correctly.
  // ConnectCOM counts from 0: key ConnectCOM1 is element 0.
  if (PathBazaNet != "/opt/BazaNet" || Language != 2 || !ConnectCOM[0])
    state.SkipWithError("settings read wrong");
}

// Both the text the baseline writes and the text expected from Update3000Keys, byte for byte.
// Key3, for example, has the value 21, so the factor 7 here and in the update must stay equal.
std::string KeyLines() {
  std::string text = "[Keys]\n";
  for (int k = 0; k < kUpdateKeys; ++k)
    text += "Key" + std::to_string(k) + "=" + std::to_string(k * 7) + "\n";
  return text;
}

void WriteText3000(benchmark::State& state) {
  benchsupport::ScratchFolder folder;
  const std::string text = KeyLines();
  for (auto _ : state) Write(folder.path() + "/keys.ini", text);
}

void Update3000Keys(benchmark::State& state) {
  benchsupport::ScratchFolder folder;
  const std::string path = folder.path() + "/keys.ini";
  for (auto _ : state) {
    // Removing the last pass's file is kept out of the time. Without it, later passes would update
    // an existing file instead of making a new one.
    state.PauseTiming();
    fs::remove(path);
    state.ResumeTiming();
    platform::IniFile ini(path);
    ini.BeginUpdate();
    for (int k = 0; k < kUpdateKeys; ++k)
      ini.WriteInteger("Keys", "Key" + std::to_string(k), k * 7);
    if (!ini.EndUpdate()) state.SkipWithError("update not written");
  }
  // Compares the file left by the last pass, outside the timed loop.
  if (ReadWhole(path) != KeyLines()) state.SkipWithError("update wrote other text");
}

// The unit affects only the printed table; the ratios in main work from the reporter's seconds.
BENCHMARK(ReadRegisterFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanAndRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSettingsFile)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsStart)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteText3000)->Unit(benchmark::kMillisecond);
BENCHMARK(Update3000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before QApplication is built, which picks its platform then. A value already in
  // the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Prints one line per pair, with names that must match the registered functions. A `goalSeconds`
  // of 0 means there is no goal to judge.
  auto ratio = [&](const char* what, const char* baseline, double goalSeconds) {
    // With a --benchmark_filter either side may not have run; `at` would then throw.
    if (!reporter.seconds.count(what) || !reporter.seconds.count(baseline)) return;  // filtered
    const double seconds = reporter.seconds.at(what);
    // Leaves the parenthesis open, so the goal can be added before the last printf closes it.
    std::printf("%-15s / %-17s = %8.2f  (%.3f s", what, baseline, reporter.Ratio(what, baseline),
                seconds);
    if (goalSeconds > 0)
      std::printf("; goal under %.1f s: %s", goalSeconds, seconds < goalSeconds ? "met" : "MISSED");
    std::printf(")\n");
  };
  ratio("ScanAndRebuild", "ReadRegisterFiles", 0.5);
  ratio("SettingsStart", "ReadSettingsFile", 0);
  ratio("Update3000Keys", "WriteText3000", 0);
  return 0;
}
