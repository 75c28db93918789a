// The device and module register read from real folders and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/register/DataDevice.h"
#include "app/register/DataModule.h"
#include "app/register/Globals.h"
#include "app/register/RegisterFiles.h"
#include "tests/support/TestSupport.h"

using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

std::string MakeFolder(const std::string& parent, const std::string& name) {
  std::string path = parent + "/" + name;
  std::filesystem::create_directories(path);
  return path;
}

// Language is a global that selects the default texts, so it is reset on both sides of each test.
class RegisterTest : public testing::Test {
 protected:
  void SetUp() override { Language = 0; }
  void TearDown() override { Language = 0; }
  TempDir base;
};

// Both numbers exceed 2147483647. Read as a signed 32-bit value, 2500000000 would become
// -1794967296.
TEST_F(RegisterTest, ReadsSerialAndIdentityAboveTwoToTheThirtyOneAsUnsigned) {
  std::string device = MakeFolder(base.path(), "2500000000&3000000000");
  WriteFile(device + "/R88VDeviceReestr.ini",
            "[DeviceInfo]\nSerialDevice=2500000000\nIDDevice=3000000000\nTypeDevice=6400\n"
            "AllModulesCounter=1\n");
  std::string module = MakeFolder(device, "#0");
  WriteFile(module + "/R88VModuleReestr.ini",
            "[Module]\nModuleType=4\n[DeviceInfo]\nSerialDevice=2500000000\n"
            "IDDevice=3000000000\nTypeDevice=6400\n");

  // The constructor also builds the modules, which is why Modules[0] can be checked without a
  // separate scan.
  TR88V_DataDevice d(base.path(), 0, nullptr, "/lib", device);
  EXPECT_EQ(d.SerialDevice, 2500000000u);
  EXPECT_EQ(d.IDDevice, 3000000000u);
  EXPECT_EQ(d.SerialDeviceText, "2500000000");
  // The file has no ShowAs key, so the name is made from the serial number.
  EXPECT_EQ(d.ShowAs, "Device R88 №2500000000");
  EXPECT_EQ(d.TypeDevice, 0x1900);
  ASSERT_NE(d.Modules[0], nullptr);
  EXPECT_EQ(d.Modules[0]->SerialDevice, 2500000000u);
  EXPECT_EQ(d.Modules[0]->IDDevice, 3000000000u);
  EXPECT_EQ(d.Modules[0]->ModuleType, 4);
}

TEST_F(RegisterTest, FolderWithoutRegisterFilesGivesEveryDefault) {
  Language = 1;
  std::string device = MakeFolder(base.path(), "stray");
  // The subfolder's name does not matter: "odd" becomes a module without the usual "#" and without
  // a register file.
  MakeFolder(device, "odd");
  // The address is invalid and must never be dereferenced; the test only compares the pointer that
  // the device and its module hand on.
  TVqLabel* relay = reinterpret_cast<TVqLabel*>(0x10);  // only stored

  TR88V_DataDevice d(base.path(), 2, relay, "/lib", device);
  EXPECT_EQ(d.IniFile.FileName(), device + "/R88VDeviceReestr.ini");
  EXPECT_EQ(d.SerialDeviceText, "");
  // The counter's default is 1 rather than 0, and it comes from the missing key, not from counting
  // folders.
  EXPECT_EQ(d.AllModulesCounter, 1);
  EXPECT_EQ(d.BaseFolder, base.path());
  EXPECT_EQ(d.DeviceFolder, device);
  EXPECT_EQ(d.PathLib, "/lib");
  EXPECT_EQ(d.ShowDataArhive, 2);
  EXPECT_EQ(d.StatusLabel, relay);
  EXPECT_EQ(d.FamilyLibrary, nullptr);
  EXPECT_EQ(d.PortNumber, 0);
  EXPECT_EQ(d.Port, nullptr);
  EXPECT_FALSE(d.IrDA);
  EXPECT_EQ(d.NetAddress, 7);
  EXPECT_EQ(d.IDDevice, 0u);
  EXPECT_EQ(d.SerialDevice, 0u);
  EXPECT_EQ(d.Version, 0);
  // The default type is 0x1000, not zero, for the device and for its module alike.
  EXPECT_EQ(d.TypeDevice, 0x1000);
  EXPECT_FALSE(d.Loger);
  EXPECT_EQ(d.pFlash, 0);
  EXPECT_FALSE(d.Modem);
  EXPECT_EQ(d.TelephonNumber, "");
  EXPECT_TRUE(d.Notes.empty());
  EXPECT_EQ(d.ReadDataTimeOut, 2000);
  EXPECT_EQ(d.ShowAs, "Прибор R88 №");
  // Descriptive texts default to a run of underscores, and each field has its own length, as the
  // module checks below show.
  EXPECT_EQ(d.DataGosPoverka, std::string(24, '_'));
  EXPECT_EQ(d.PortName, "0");

  ASSERT_NE(d.Modules[0], nullptr);
  const TR88V_DataModule& m = *d.Modules[0];
  EXPECT_EQ(m.IniFile.FileName(), device + "/odd/R88VModuleReestr.ini");
  EXPECT_EQ(m.ModuleFolder, device + "/odd");
  EXPECT_EQ(m.DeviceFolder, device);
  EXPECT_EQ(m.PathLib, "/lib");
  EXPECT_EQ(m.StatusLabel, relay);
  EXPECT_EQ(m.ShowDataArhive, 2);
  EXPECT_EQ(m.ModuleType, 1);
  EXPECT_EQ(m.ModuleNumber, 1);
  EXPECT_TRUE(m.VorM);
  EXPECT_TRUE(m.SiorSGS);
  // A channel without a key is 255, not 0, so a real channel 0 stays distinguishable from a
  // missing one.
  for (int32_t channel : {m.TSA, m.TSB, m.TSC, m.TSD, m.TSE, m.TSF, m.FSA, m.FSB, m.FSC, m.PSA,
                          m.PSB, m.PSC, m.PSD})
    EXPECT_EQ(channel, 255);
  for (float value : {m.PA, m.PB, m.PC, m.PD, m.TA, m.TB, m.TC, m.TD, m.TConst})
    EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(m.EV, 0);
  // EV is held as a number, while EV2, EVErr and EV1_2 are texts with differing defaults: empty
  // for the first, "0" for the other two.
  EXPECT_EQ(m.EV2, "");
  EXPECT_EQ(m.EVErr, "0");
  EXPECT_EQ(m.EV1_2, "0");
  EXPECT_FALSE(m.ShowEV2);
  EXPECT_FALSE(m.ShowEErr);
  EXPECT_FALSE(m.Accumulative);
  EXPECT_FALSE(m.ShowAsBack);
  EXPECT_EQ(m.Firma, std::string(44, '_'));
  EXPECT_EQ(m.Address, std::string(50, '_'));
  EXPECT_EQ(m.Type, std::string(25, '_'));
  EXPECT_EQ(m.VersionText, std::string(12, '_'));
  EXPECT_EQ(m.DataLastChek, std::string(28, '_'));
  EXPECT_EQ(m.Licevoy, std::string(22, '_'));
  EXPECT_EQ(m.Telephon, std::string(27, '_'));
  EXPECT_EQ(m.DeviceNumber, std::string(20, '_'));
  EXPECT_EQ(m.V03M, 0);
  EXPECT_EQ(m.TypeDevice, 0x1000);
  EXPECT_EQ(m.NetAddress, 7);
  EXPECT_EQ(m.PortName, "0");
  EXPECT_EQ(m.RepetitionLimit, 0);
  EXPECT_EQ(m.ViewLibrary, nullptr);
  EXPECT_EQ(m.PrintLibrary, nullptr);
  EXPECT_EQ(m.ShowAs, "Прибор R88 №");
  EXPECT_EQ(m.ReadDataTimeOut, 2000);
}

TEST_F(RegisterTest, ModuleFoldersAreBuiltInNameOrderAndTakeTheDeviceTexts) {
  std::string device = MakeFolder(base.path(), "10&20");
  WriteFile(device + "/R88VDeviceReestr.ini",
            "[DeviceInfo]\nShowAs=Boiler house\nDataGosPoverka=01.02.2024\n"
            "[DeviceConnect]\nReadDataTimeOut=4500\n");
  // The folders are created out of order so that the order of the result can only come from
  // sorting the names.
  for (const char* name : {"#2", "#0", "#1"}) {
    std::string module = MakeFolder(device, name);
    // `name + 1` skips the "#", so folder "#2" gets ModuleNumber=2 and the number can be checked
    // against the index.
    WriteFile(module + "/R88VModuleReestr.ini",
              std::string("[Module]\nModuleNumber=") + (name + 1) + "\n");
  }
  WriteFile(device + "/DevError.VQD", "");  // files are not modules

  TR88V_DataDevice d(base.path(), 0, nullptr, "/lib", device);
  // The constructor has already built the modules. Scanning again must replace them and return 3;
  // appending would fill Modules[3], which is checked to be null at the end.
  EXPECT_EQ(d.ScanModuleFolders(), 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(d.Modules[i], nullptr) << i;
    EXPECT_EQ(d.Modules[i]->ModuleFolder, device + "/#" + std::to_string(i));
    EXPECT_EQ(d.Modules[i]->ModuleNumber, i);
    // The module files hold only ModuleNumber, so this value and the two texts below can only have
    // come from the device.
    EXPECT_EQ(d.Modules[i]->ReadDataTimeOut, 4500);
    EXPECT_EQ(d.Modules[i]->ShowAs, "Boiler house");
    EXPECT_EQ(d.Modules[i]->DataGosPoverka, "01.02.2024");
  }
  EXPECT_EQ(d.Modules[3], nullptr);
}

TEST_F(RegisterTest, AtMostEightModulesAreBuiltAndABoxSaysSo) {
  std::string device = MakeFolder(base.path(), "1&1");
  // Numbering from 10 keeps the names at two digits, so name order equals number order; "#10"
  // would otherwise sort before "#2".
  for (int i = 0; i < 20; ++i) MakeFolder(device, "#" + std::to_string(i + 10));
  testsupport::Messages::Expect();
  TR88V_DataDevice d(base.path(), 0, nullptr, "/lib", device);
  // The eight kept folders are "#10" to "#17", the first in name order.
  for (int i = 0; i < TR88V_DataDevice::kMaxModules; ++i)
    EXPECT_EQ(d.Modules[i]->ModuleFolder, device + "/#" + std::to_string(i + 10));
  const auto shown = testsupport::Messages::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.text, "Only the first 8 module folders are read in " + device);
  // Eight folders are no news.
  std::filesystem::remove_all(device);
  // This is the boundary case: exactly eight folders fill the table up to Modules[7].
  for (int i = 0; i < 8; ++i) MakeFolder(device, "#" + std::to_string(i));
  TR88V_DataDevice eight(base.path(), 0, nullptr, "/lib", device);
  EXPECT_NE(eight.Modules[7], nullptr);
  // The list still holds the earlier box, so a count of 1 means that the second device added none.
  EXPECT_EQ(testsupport::Messages::Shown().size(), 1u);
}

TEST_F(RegisterTest, DefaultNameShowsTheSerialUnsigned) {
  struct Case {
    const char* serial;  // nullptr: no key
    const char* shown;
  };
  // "-5" wraps to 4294967296 - 5 = 4294967291. "12x" is not a number and is shown as written, and
  // a missing key leaves the name without a serial.
  for (const Case c : {Case{"-5", "Device R88 №4294967291"}, Case{"12345", "Device R88 №12345"},
                       Case{"4294967295", "Device R88 №4294967295"},
                       Case{"12x", "Device R88 №12x"}, Case{nullptr, "Device R88 №"}}) {
    std::string device = MakeFolder(base.path(), "serial");
    // The same folder serves each case; writing the file anew, empty for the null case, removes
    // the previous serial.
    WriteFile(device + "/R88VDeviceReestr.ini",
              c.serial ? std::string("[DeviceInfo]\nSerialDevice=") + c.serial + "\n" : "");
    TR88V_DataDevice d(base.path(), 0, nullptr, "/lib", device);
    EXPECT_EQ(d.ShowAs, c.shown) << (c.serial ? c.serial : "none");
    EXPECT_EQ(d.SerialDeviceText, c.serial ? c.serial : "");  // the groups key stays as written
  }
}

TEST_F(RegisterTest, NotesStopAtTheFirstEmptyLine) {
  std::string device = MakeFolder(base.path(), "1&2");
  // Key 1 is present but empty, which ends the reading, so "third" is dropped although its key
  // exists.
  WriteFile(device + "/R88VDeviceReestr.ini", "[Notes]\n0=first\n1=\n2=third\n");
  TR88V_DataDevice d(base.path(), 0, nullptr, "/lib", device);
  EXPECT_EQ(d.Notes, std::vector<std::string>{"first"});
}

TEST_F(RegisterTest, IdentityThatIsNotANumberReadsAsZero) {
  std::string device = MakeFolder(base.path(), "1&x");
  WriteFile(device + "/R88VDeviceReestr.ini", "[DeviceInfo]\nIDDevice=\nSerialDevice=12x\n");
  TR88V_DataDevice d(base.path(), 0, nullptr, "/lib", device);
  EXPECT_EQ(d.IDDevice, 0u);
  // "12x" gives 0 and not 12: a partly numeric value is rejected as a whole, while the text form
  // below keeps it.
  EXPECT_EQ(d.SerialDevice, 0u);
  EXPECT_EQ(d.SerialDeviceText, "12x");
}

TEST_F(RegisterTest, ModuleReadsEveryKeyOfItsFile) {
  std::string module = MakeFolder(base.path(), "#5");
  // The values differ from the defaults, so a key that is not read shows up. PB is written with a
  // decimal comma, "1,5", and must read as 1.5 like one with a point.
  WriteFile(module + "/R88VModuleReestr.ini",
            "[Module]\nModuleType=266\nModuleNumber=5\nVorM=0\nSiorSGS=0\nTSA=1\nTSB=2\nTSC=3\n"
            "TSD=4\nTSE=5\nTSF=6\nFSA=7\nFSB=8\nFSC=9\nPSA=10\nPSB=11\nPSC=12\nPSD=13\n"
            "PA=0.6\nPB=1,5\nPC=2\nPD=3\nTA=4\nTB=5\nTC=6\nTD=7\nEV=2\nEV2=3\nEVErr=4\nEV1_2=1\n"
            "ShowEV2=1\nShowEErr=1\nTConst=12.5\nAccumulative=1\nShowAsBack=1\nFirma=F\n"
            "Address=A\nType=T\nVersion=V\nDataLastChek=D\nLicevoy=L\nTelephon=P\n"
            "DeviceNumber=N\nV03M=9\n"
            "[DeviceInfo]\nIDDevice=777\nSerialDevice=555\nVersion=312\nTypeDevice=5120\n"
            "Loger=1\npFlash=4096\n"
            "[DeviceConnect]\nPortNumber=3\nPortName=ttyUSB1\nIrDA=1\nNetAddress=12\nModem=1\n"
            "TelephonNumber=5551234\n[Notes]\n0=a\n1=b\n");
  // The module is built directly, without a device, so its values come from its own file and not
  // from a device's texts.
  TR88V_DataModule m(base.path(), module, "/lib", nullptr, 1);
  EXPECT_EQ(m.ModuleType, 266);
  EXPECT_EQ(m.ModuleNumber, 5);
  EXPECT_FALSE(m.VorM);
  EXPECT_FALSE(m.SiorSGS);
  // The channels hold 1 to 13, each once, so two swapped keys would break the comparison.
  EXPECT_EQ((std::vector<int32_t>{m.TSA, m.TSB, m.TSC, m.TSD, m.TSE, m.TSF, m.FSA, m.FSB, m.FSC,
                                  m.PSA, m.PSB, m.PSC, m.PSD}),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ((std::vector<float>{m.PA, m.PB, m.PC, m.PD, m.TA, m.TB, m.TC, m.TD}),
            (std::vector<float>{0.6f, 1.5f, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(m.EV, 2);
  EXPECT_EQ(m.EV2, "3");
  EXPECT_EQ(m.EVErr, "4");
  EXPECT_EQ(m.EV1_2, "1");
  EXPECT_TRUE(m.ShowEV2);
  EXPECT_TRUE(m.ShowEErr);
  EXPECT_EQ(m.TConst, 12.5f);
  EXPECT_TRUE(m.Accumulative);
  EXPECT_TRUE(m.ShowAsBack);
  // VersionText comes from the Version key of [Module]; the key of the same name in [DeviceInfo]
  // feeds the numeric Version checked below.
  EXPECT_EQ((std::vector<std::string>{m.Firma, m.Address, m.Type, m.VersionText, m.DataLastChek,
                                      m.Licevoy, m.Telephon, m.DeviceNumber}),
            (std::vector<std::string>{"F", "A", "T", "V", "D", "L", "P", "N"}));
  EXPECT_EQ(m.V03M, 9);
  EXPECT_EQ(m.IDDevice, 777u);
  EXPECT_EQ(m.SerialDevice, 555u);
  EXPECT_EQ(m.Version, 312);
  // The file has the type in decimal: 5120 is 0x1400.
  EXPECT_EQ(m.TypeDevice, 0x1400);
  EXPECT_TRUE(m.Loger);
  EXPECT_EQ(m.pFlash, 4096);
  EXPECT_EQ(m.PortNumber, 3);
  EXPECT_EQ(m.PortName, "ttyUSB1");
  EXPECT_TRUE(m.IrDA);
  EXPECT_EQ(m.NetAddress, 12);
  EXPECT_TRUE(m.Modem);
  EXPECT_EQ(m.TelephonNumber, "5551234");
  EXPECT_EQ(m.Notes, (std::vector<std::string>{"a", "b"}));
}

TEST(DeviceFolderNameTest, OneNameWhetherTheBaseEndsInASlashOrNot) {
  // Serial and identity are passed as unsigned, so values above 2147483647 must not appear with a
  // minus sign in the folder name.
  EXPECT_EQ(DeviceFolderName("/data/BazaLoger", 2500000000u, 3000000000u),
            "/data/BazaLoger/2500000000&3000000000");
  // The base already ends in a slash, and no second one may be added: the same device would
  // otherwise get two different path strings.
  EXPECT_EQ(DeviceFolderName("/data/BazaLoger/", 11, 1), "/data/BazaLoger/11&1");
}

}  // namespace
