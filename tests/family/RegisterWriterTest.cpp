// The register writers: blocks in, register folders and files out, in real temp folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/local/LanguageText.h"
#include "plugins/family/RegisterWriter.h"
#include "tests/family/BlockBuilder.h"
#include "tests/support/TestSupport.h"

using family::TWriterKind;
using familytest::BlockBuilder;
using familytest::Flags;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Handed to ReadString as the default, so a key that is missing can be told from one that is
// present but empty. The case tables also use it as an expected value, to show that a writer left
// a key out or made no such module.
constexpr const char* kAbsent = "<absent>";

// Each test gets its own instance, so its own base folder and connection info. A test builds a
// block, passes both to WriteRegister and then reads the files back, either whole (order and extra
// keys count) or key by key.
class RegisterWriterTest : public testing::Test {
 protected:
  // The writer puts its "serial&identity" folder below BaseFolder. The port values are chosen to
  // be recognizable, because they must come back in [DeviceConnect] of the device file and of
  // every module file. Modem and Loger keep their defaults, which the files show as 0.
  RegisterWriterTest() {
    info.BaseFolder = base.path();
    info.IrDA = true;
    info.PortName = "/dev/pts/3";
    info.PortNumber = 2;
    info.NetAddress = 7;
  }
  // Language is a global that outlives the fixture. A test that leaves it at 1 would turn the
  // "Device R88" text expected elsewhere into the Russian one.
  void TearDown() override { Language = 0; }

  // The value of a key in a register file below the base folder, or kAbsent.
  std::string Key(const std::string& file, const std::string& section, const std::string& key) {
    // The file is opened again on every call, so the value comes from disk as the writer left it.
    return platform::IniFile(base.File(file)).ReadString(section, key, kAbsent);
  }

  TempDir base;
  TDeviceConnectInfo info;
};

// For the writers of the 402-byte layout. Type 0x1405 appears in the files as decimal 5125.
BlockBuilder Block402(uint32_t serial, uint32_t identity) {
  BlockBuilder b(family::kLayout402);
  b.Serial(serial).Identity(identity).Type(0x1405).Version(310);
  return b;
}

// For the writers of the 476-byte layout. Type 0x1800 appears as 6144. The version is a parameter
// because the output changes at 480.
BlockBuilder Block476(uint32_t serial, uint32_t identity, uint16_t version) {
  BlockBuilder b(family::kLayout476);
  b.Serial(serial).Identity(identity).Type(0x1800).Version(version);
  return b;
}

TEST_F(RegisterWriterTest, DirectWriterOf10xxWritesTheWholeRegisterInOrder) {
  // The program wrote the identity answer's type and version before the identification.
  std::filesystem::create_directory(base.File("12345&77"));
  // These two keys are already in the file, so they stay at the top of [DeviceInfo] and the new
  // keys follow them. That is why the expected text starts with TypeDevice and Version.
  WriteFile(base.File("12345&77/R88VDeviceReestr.ini"), "[DeviceInfo]\nTypeDevice=5125\nVersion=310\n");
  BlockBuilder b = Block402(12345, 77);
  // The block disagrees with the register on purpose: 0x1400 would give 5120, and the version
  // would be 0. Finding 5125 and 310 in the module file shows that both were taken from the device
  // register.
  b.Type(0x1400).Version(0).Descriptors(1).Modules(1);
  b.DescU16(0, 0, 5).DescByte(0, 12, 0).DescByte(0, 13, 1).DescByte(0, 14, 255);
  b.DescByte(0, 15, 0).DescByte(0, 16, 1).DescByte(0, 17, 255);
  // The floats at 30, 34 and 38 become PA, PB and PC, and byte 392 becomes EV. 0.6f has no exact
  // binary form, so 15 significant digits give 0.600000023841858, while 0 and 1.5 print short.
  b.DescFloat(0, 30, 0.6f).DescFloat(0, 34, 0.0f).DescFloat(0, 38, 1.5f).Byte(392, 3);

  // The first flag ends up as SiorSGS and the second as VorM, so Flags(0, 1) gives SiorSGS=0 and
  // VorM=1.
  ASSERT_TRUE(family::WriteRegister(TWriterKind::Gk1000, b.bytes, Flags(0, 1), info, 0));

  // The whole text is compared, since a lookup by key would miss a changed order or an additional
  // key. ReadDataTimeOut belongs to the device file only; the module file repeats the other
  // connection keys.
  EXPECT_EQ(ReadFile(base.File("12345&77/R88VDeviceReestr.ini")),
            "[DeviceInfo]\nTypeDevice=5125\nVersion=310\nShowAs=Device R88 №12345\n"
            "DataGosPoverka=________________________\nIDDevice=77\nSerialDevice=12345\nLoger=0\n"
            "AllModulesCounter=1\n"
            "[DeviceConnect]\nModem=0\nIrDA=1\nTelephonNumber=\nPortName=/dev/pts/3\n"
            "PortNumber=2\nNetAddress=7\nReadDataTimeOut=1500\n");
  EXPECT_EQ(ReadFile(base.File("12345&77/#0/R88VModuleReestr.ini")),
            "[DeviceConnect]\nModem=0\nIrDA=1\nTelephonNumber=\nPortName=/dev/pts/3\n"
            "PortNumber=2\nNetAddress=7\n"
            "[DeviceInfo]\nTypeDevice=5125\nVersion=310\nIDDevice=77\nSerialDevice=12345\nLoger=0\n"
            "[Module]\nModuleNumber=0\nVorM=1\nSiorSGS=0\nModuleType=5\nTSA=0\nTSB=1\nTSC=255\n"
            "PA=0.600000023841858\nPB=0\nPC=1.5\nFSA=0\nFSB=1\nFSC=255\nEV=3\n");
  // One descriptor and no extra modules must leave exactly folder #0.
  EXPECT_FALSE(std::filesystem::exists(base.File("12345&77/#1")));
}

TEST_F(RegisterWriterTest, AdapterWriterOf18xxWritesEveryKeyOfThe476ByteLayout) {
  // With Loger set, type and version come from the block itself, so no register file has to exist
  // beforehand.
  info.Loger = true;
  BlockBuilder b = Block476(900, 5, 479);
  b.Descriptors(1).Modules(1);
  // Bytes 12 to 14 are FSA to FSC, and bytes 15 to 18 are TSA to TSD. The values run upward
  // without repeats, so two swapped offsets would show in the text.
  b.DescU16(0, 0, 1).DescByte(0, 12, 0).DescByte(0, 13, 1).DescByte(0, 14, 2);
  b.DescByte(0, 15, 3).DescByte(0, 16, 4).DescByte(0, 17, 5).DescByte(0, 18, 6);
  // TA to TD are written as whole numbers cut toward zero: 25.9 gives 25 and -0.5 gives 0, where
  // rounding would give 26 for the first. The floats from 36 on (PA to PD) keep their fraction.
  b.DescFloat(0, 20, 25.9f).DescFloat(0, 24, -0.5f).DescFloat(0, 28, 70.0f).DescFloat(0, 32, 5.0f);
  b.DescFloat(0, 36, 0.6f).DescFloat(0, 40, 0.25f).DescFloat(0, 44, 1.0f).DescFloat(0, 48, 2.0f);
  b.DescByte(0, 52, 7).DescByte(0, 53, 8).DescByte(0, 54, 9).DescByte(0, 55, 10);
  // The tail bytes 440, 450, 456, 462 and 468 become EV, EVErr, EV2, EV1_2 and V03M.
  b.Byte(440, 11).Byte(450, 12).Byte(456, 13).Byte(462, 14).Byte(468, 15);

  // The last argument becomes pFlash, printed as a signed 32-bit number: 0x80000010 is 2147483664,
  // less 4294967296 gives -2147483632.
  ASSERT_TRUE(family::WriteRegister(TWriterKind::Gk1800, b.bytes, Flags(1, 1), info, 0x80000010u));

  // The file is new here, so [DeviceConnect] comes first, unlike in the direct test, where
  // [DeviceInfo] was already present. This writer adds no ShowAs or DataGosPoverka.
  EXPECT_EQ(ReadFile(base.File("900&5/R88VDeviceReestr.ini")),
            "[DeviceConnect]\nModem=0\nIrDA=1\nTelephonNumber=\nPortName=/dev/pts/3\n"
            "PortNumber=2\nNetAddress=7\nReadDataTimeOut=1500\n"
            "[DeviceInfo]\nIDDevice=5\nSerialDevice=900\nTypeDevice=6144\nVersion=479\nLoger=1\n"
            "pFlash=-2147483632\nAllModulesCounter=1\n");
  EXPECT_EQ(ReadFile(base.File("900&5/#0/R88VModuleReestr.ini")),
            "[DeviceConnect]\nModem=0\nIrDA=1\nTelephonNumber=\nPortName=/dev/pts/3\n"
            "PortNumber=2\nNetAddress=7\n"
            "[DeviceInfo]\nTypeDevice=6144\nVersion=479\nIDDevice=5\nSerialDevice=900\nLoger=1\n"
            "pFlash=-2147483632\n"
            "[Module]\nModuleNumber=0\nVorM=1\nSiorSGS=1\nModuleType=1\nTSA=3\nTSB=4\nTSC=5\n"
            "TSD=6\nTA=25\nTB=0\nTC=70\nTD=5\nPA=0.600000023841858\nPB=0.25\nPC=1\nPD=2\n"
            "PSA=7\nPSB=8\nPSC=9\nPSD=10\nFSA=0\nFSB=1\nFSC=2\nAccumulative=0\nEV=11\nEVErr=12\n"
            "EV2=13\nEV1_2=14\nV03M=15\n");
}

// One writer run and what it must leave in the register files.
struct WriterCase {
  // Also serves as the gtest parameter name, so it must be unique and made of letters and digits.
  const char* name;
  TWriterKind kind;
  // Runs after the default block is built and Loger is set, so a case can override either of them.
  std::function<void(BlockBuilder&, TDeviceConnectInfo&)> setUp;
  // {file below the base folder, section, key, value or kAbsent}
  std::vector<std::array<const char*, 4>> expected;
};

// The layout must fit the writer: Gk1000_18 takes 476-byte blocks although it belongs to the 10xx
// family. Serial 100 and identity 200 name the folder that the path constants below rely on, and
// version 300 stays under the 480 limit.
BlockBuilder BlockFor(TWriterKind kind) {
  if (kind == TWriterKind::Gk1800 || kind == TWriterKind::Gk1000_18) return Block476(100, 200, 300);
  return Block402(100, 200);
}

class WriterTable : public RegisterWriterTest, public testing::WithParamInterface<WriterCase> {};

TEST_P(WriterTable, WritesTheExpectedKeys) {
  const WriterCase& c = GetParam();
  BlockBuilder b = BlockFor(c.kind);
  info.Loger = true;  // the block's own type and version words
  c.setUp(b, info);
  // Without a successful write there is nothing to read, so this stops the test; the key checks
  // after it go on and list every wrong key.
  ASSERT_TRUE(family::WriteRegister(c.kind, b.bytes, Flags(1, 1), info, 0));
  for (const auto& e : c.expected) {
    EXPECT_EQ(Key(e[0], e[1], e[2]), e[3]) << e[0] << " [" << e[1] << "] " << e[2];
  }
}

// Changing the serial or identity in BlockFor means changing these paths too.
const char* const D = "100&200/R88VDeviceReestr.ini";
const char* const M0 = "100&200/#0/R88VModuleReestr.ini";
const char* const M1 = "100&200/#1/R88VModuleReestr.ini";
const char* const M2 = "100&200/#2/R88VModuleReestr.ini";
const char* const M3 = "100&200/#3/R88VModuleReestr.ini";
const char* const M4 = "100&200/#4/R88VModuleReestr.ini";
// The first number after the six descriptor places (#0 to #5). A block that claims nine
// descriptors is cut to six, so its extra temperature module lands here and #7 must not appear.
const char* const M6 = "100&200/#6/R88VModuleReestr.ini";

INSTANTIATE_TEST_SUITE_P(
    Blocks, WriterTable,
    testing::Values(
        WriterCase{"ExtraTemperatureAndPressureModulesFollowTheOrdinaryOnes", TWriterKind::Gk1000,
                   [](BlockBuilder& b, TDeviceConnectInfo&) {
                     b.Descriptors(2).ExtraTemp(1).ExtraPressure(1).Modules(4);
                     b.DescU16(0, 0, 1).DescU16(1, 0, 2);
                     // In the 402-byte layout the extra temperature module has its type at 352 and
                     // TSA to TSF at 362 to 367; the extra pressure module has its type at 368 and
                     // PSA, PSB at 378 and 379.
                     b.U16(352, 0x0C).Byte(362, 1).Byte(363, 2).Byte(364, 3).Byte(365, 4);
                     b.Byte(366, 5).Byte(367, 6).U16(368, 0x0D).Byte(378, 7).Byte(379, 8);
                   },
                   {{D, "DeviceInfo", "AllModulesCounter", "4"},
                    {M1, "Module", "ModuleType", "2"},
                    {M2, "Module", "ModuleNumber", "2"},
                    {M2, "Module", "ModuleType", "12"},
                    {M2, "Module", "TSA", "1"},
                    {M2, "Module", "TSF", "6"},
                    {M2, "Module", "VorM", kAbsent},
                    {M2, "DeviceInfo", "SerialDevice", "100"},
                    {M3, "Module", "ModuleNumber", "3"},
                    {M3, "Module", "ModuleType", "13"},
                    {M3, "Module", "PSA", "7"},
                    {M3, "Module", "PSB", "8"},
                    {M3, "Module", "TSA", kAbsent},
                    {M4, "Module", "ModuleNumber", kAbsent}}},
        WriterCase{"ExtraPressureAloneIsModuleZero", TWriterKind::Gk1400,
                   [](BlockBuilder& b, TDeviceConnectInfo&) {
                     // Extra modules take the next free number instead of a fixed one: with no
                     // descriptors, the pressure module becomes #0.
                     b.Descriptors(0).ExtraPressure(1).U16(368, 0x0D).Byte(378, 4).Byte(379, 5);
                   },
                   {{M0, "Module", "ModuleNumber", "0"},
                    {M0, "Module", "ModuleType", "13"},
                    {M0, "Module", "PSA", "4"},
                    {M1, "Module", "ModuleNumber", kAbsent}}},
        WriterCase{"ExtraModulesOf476LayoutComeFromItsTail", TWriterKind::Gk1800,
                   [](BlockBuilder& b, TDeviceConnectInfo&) {
                     b.Descriptors(1).ExtraTemp(1).ExtraPressure(1);
                     // The same fields as in the 402-byte layout, each 48 bytes further on: 352
                     // becomes 400, 362 becomes 410, 378 becomes 426.
                     b.U16(400, 0x0C).Byte(410, 9).Byte(415, 10).U16(416, 0x0D).Byte(426, 11);
                     b.Byte(427, 12);
                   },
                   {{M1, "Module", "ModuleType", "12"},
                    {M1, "Module", "TSA", "9"},
                    {M1, "Module", "TSF", "10"},
                    {M2, "Module", "ModuleType", "13"},
                    {M2, "Module", "PSA", "11"},
                    {M2, "Module", "PSB", "12"}}},
        WriterCase{"Version480TurnsOnTheBackColumnAndDropsPressureBOfModuleZero",
                   TWriterKind::Gk1800,
                   [](BlockBuilder& b, TDeviceConnectInfo&) {
                     // From version 480 VorM is 0 although the flag passed is 1, and ShowAsBack=1
                     // appears in every module. PSB is replaced by 255 in module 0 alone: its byte
                     // 3 is dropped, while module 1 keeps its 4.
                     b.Version(480).Descriptors(2).DescByte(0, 53, 3).DescByte(1, 53, 4);
                   },
                   {{M0, "Module", "VorM", "0"},
                    {M0, "Module", "ShowAsBack", "1"},
                    {M0, "Module", "PSB", "255"},
                    {M1, "Module", "VorM", "0"},
                    {M1, "Module", "ShowAsBack", "1"},
                    {M1, "Module", "PSB", "4"}}},
        WriterCase{"Version479KeepsTheFlagsAndWritesNoBackColumn", TWriterKind::Gk1800,
                   [](BlockBuilder& b, TDeviceConnectInfo&) {
                     // The last version below the limit, with the same byte 53 for module 0, so
                     // only the version explains the different result.
                     b.Version(479).Descriptors(1).DescByte(0, 53, 3);
                   },
                   {{M0, "Module", "VorM", "1"},
                    {M0, "Module", "ShowAsBack", kAbsent},
                    {M0, "Module", "PSB", "3"}}},
        WriterCase{"The14xxWriterPutsTheDescriptorFloatsUnderPressureChannels",
                   TWriterKind::Gk1400,
                   [](BlockBuilder& b, TDeviceConnectInfo&) {
                     // The same offsets that the 10xx writer stores as PA, PB and PC are stored
                     // here as PSA, PSB and PSC, still with their fraction.
                     b.Descriptors(1).DescFloat(0, 30, 0.6f).DescFloat(0, 34, 2.5f);
                     b.DescFloat(0, 38, 0.0f).Byte(392, 2);
                   },
                   {{M0, "Module", "PSA", "0.600000023841858"},
                    {M0, "Module", "PSB", "2.5"},
                    {M0, "Module", "PSC", "0"},
                    {M0, "Module", "PA", kAbsent},
                    {M0, "Module", "Accumulative", "0"},
                    {M0, "Module", "EV", "2"},
                    {D, "DeviceInfo", "ShowAs", kAbsent},
                    {D, "DeviceInfo", "DataGosPoverka", kAbsent}}},
        WriterCase{"The10xxWriterOf18xxBlocksReadsZerosBeyondTheReceivedBytes",
                   TWriterKind::Gk1000_18,
                   [](BlockBuilder& b, TDeviceConnectInfo&) {
                     // The type word at 400 still reaches the file as 12. EV, EVErr and EV2 are
                     // written as 0, whereas EV1_2 and ShowAsBack are left out altogether.
                     b.Descriptors(1).ExtraTemp(1).U16(400, 0x0C).DescByte(0, 18, 4);
                   },
                   {{M0, "Module", "TSD", "4"},
                    {M0, "Module", "EV", "0"},
                    {M0, "Module", "EVErr", "0"},
                    {M0, "Module", "EV2", "0"},
                    {M0, "Module", "EV1_2", kAbsent},
                    {M0, "Module", "ShowAsBack", kAbsent},
                    {M1, "Module", "ModuleType", "12"},
                    {M1, "Module", "TSA", "0"},
                    {D, "DeviceInfo", "ShowAs", kAbsent}}},
        WriterCase{"AModemConnectionWaitsLonger", TWriterKind::Gk1400,
                   [](BlockBuilder&, TDeviceConnectInfo& i) {
                     // A modem raises ReadDataTimeOut from 1500 to 3000. The telephone number is
                     // text, so its leading zero must survive.
                     i.Modem = true;
                     i.TelephonNumber = "0441234567";
                   },
                   {{D, "DeviceConnect", "ReadDataTimeOut", "3000"},
                    {D, "DeviceConnect", "Modem", "1"},
                    {D, "DeviceConnect", "TelephonNumber", "0441234567"}}},
        WriterCase{"DescriptorsBeyondTheSixPlacesAreIgnored", TWriterKind::Gk1000,
                   [](BlockBuilder& b, TDeviceConnectInfo&) { b.Descriptors(9).ExtraTemp(1); },
                   {{M6, "Module", "ModuleNumber", "6"},
                    {M6, "Module", "TSA", "0"},
                    {"100&200/#7/R88VModuleReestr.ini", "Module", "ModuleNumber", kAbsent}}}),
    [](const testing::TestParamInfo<WriterCase>& p) { return std::string(p.param.name); });

TEST_F(RegisterWriterTest, SerialAndIdentityAboveTwoToTheThirtyOneArePositive) {
  // Read as signed, these would be -2147483647 and -2, and the minus signs would get into the
  // folder name as well as the keys. Only pFlash is printed signed.
  BlockBuilder b = Block402(0x80000001u, 0xFFFFFFFEu);
  b.Descriptors(1);
  ASSERT_TRUE(family::WriteRegister(TWriterKind::Gk1400, b.bytes, Flags(0, 0), info, 0));
  const std::string dev = "2147483649&4294967294/";
  EXPECT_EQ(Key(dev + "R88VDeviceReestr.ini", "DeviceInfo", "SerialDevice"), "2147483649");
  EXPECT_EQ(Key(dev + "R88VDeviceReestr.ini", "DeviceInfo", "IDDevice"), "4294967294");
  EXPECT_EQ(Key(dev + "#0/R88VModuleReestr.ini", "DeviceInfo", "SerialDevice"), "2147483649");
}

TEST_F(RegisterWriterTest, EmptyAdapterSlotsWriteNothingInEveryWriter) {
  info.Loger = true;
  for (TWriterKind kind : {TWriterKind::Gk1000, TWriterKind::Gk1000_18, TWriterKind::Gk1400,
                           TWriterKind::Gk1800}) {
    // Serial 0 or identity 0xC3C3C3C3 alone marks an empty slot, so each is paired with an
    // ordinary 5.
    for (auto [serial, identity] : {std::pair{0u, 5u}, std::pair{5u, 0xC3C3C3C3u}}) {
      BlockBuilder b = BlockFor(kind);
      b.Serial(serial).Identity(identity).Descriptors(1);
      EXPECT_FALSE(family::WriteRegister(kind, b.bytes, Flags(0, 0), info, 0));
    }
  }
  // Checked after all eight runs: a refused block must not leave even an empty device folder.
  EXPECT_TRUE(std::filesystem::is_empty(base.path()));
}

TEST_F(RegisterWriterTest, ShowAsFollowsTheLanguage) {
  Language = 1;
  BlockBuilder b = Block402(42, 1);
  ASSERT_TRUE(family::WriteRegister(TWriterKind::Gk1000, b.bytes, Flags(0, 0), info, 0));
  EXPECT_EQ(Key("42&1/R88VDeviceReestr.ini", "DeviceInfo", "ShowAs"), "Прибор R88 №42");
}

TEST_F(RegisterWriterTest, RewritingADeviceKeepsTheKeysItDoesNotWrite) {
  std::filesystem::create_directories(base.File("100&200/#0"));
  WriteFile(base.File("100&200/R88VDeviceReestr.ini"),
            "[DeviceInfo]\nShowAs=Boiler house\n[Notes]\n0=first line\n");
  WriteFile(base.File("100&200/#0/R88VModuleReestr.ini"), "[Module]\nAddress=Main street 1\n");
  BlockBuilder b = Block476(100, 200, 300);
  // The writer merges into existing files. Recreating them would lose the name, notes and address
  // seeded above, none of which this writer sets.
  b.Descriptors(1).Modules(1);
  info.Loger = true;
  ASSERT_TRUE(family::WriteRegister(TWriterKind::Gk1800, b.bytes, Flags(0, 0), info, 0));
  EXPECT_EQ(Key(D, "DeviceInfo", "ShowAs"), "Boiler house");
  EXPECT_EQ(Key(D, "Notes", "0"), "first line");
  EXPECT_EQ(Key(D, "DeviceInfo", "AllModulesCounter"), "1");
  EXPECT_EQ(Key(M0, "Module", "Address"), "Main street 1");
  EXPECT_EQ(Key(M0, "Module", "ModuleNumber"), "0");
}

TEST_F(RegisterWriterTest, DirectWayTakesTypeAndVersionFromTheDeviceRegister) {
  // A 0x1405 device whose block says type 0x1400 and version 0.
  std::filesystem::create_directory(base.File("100&200"));
  WriteFile(base.File(D), "[DeviceInfo]\nTypeDevice=5125\nVersion=310\n");
  BlockBuilder b = Block402(100, 200);
  b.Type(0x1400).Version(0).Descriptors(1);
  // Loger is off here, which selects the register's values over the block's and leaves pFlash out
  // of the file.
  ASSERT_TRUE(family::WriteRegister(TWriterKind::Gk1400, b.bytes, Flags(0, 0), info, 0));
  EXPECT_EQ(Key(M0, "DeviceInfo", "TypeDevice"), "5125");
  EXPECT_EQ(Key(M0, "DeviceInfo", "Version"), "310");
  EXPECT_EQ(Key(D, "DeviceInfo", "Loger"), "0");
  EXPECT_EQ(Key(D, "DeviceInfo", "pFlash"), kAbsent);
  // WriteRegister also changes the block it is given: the type was 0x1400 before the call and is
  // the register's 0x1405 after it. Code that uses the bytes afterwards sees the corrected type.
  EXPECT_EQ(family::BlockType(b.bytes.data()), 0x1405);
}

}  // namespace
