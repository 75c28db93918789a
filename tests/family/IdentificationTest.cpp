// Identification by the real family plug-ins over the meter reader's link, against the
// simulated network on a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/register/DeviceConnectInfo.h"
#include "devcom/port/NewDevCom.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "devcom/readers/NewNetGk_L6x6.h"
#include "devcom/VqLabel.h"
#include "platform/IniFile.h"
#include "tests/family/FamilyPlugin.h"
#include "tests/sim/Sim.h"
#include "tests/support/TestSupport.h"

using familytest::FamilyExport;
using familytest::Reports;
using testsupport::RunOnDevice;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WriteFile;

namespace {

// Long enough that a busy machine never makes the link resend; the tests of a silent meter set
// their own.
constexpr int32_t kPatientTimeOut = 3000;

// Shared by the simulated meter, the link and the connect info, which must agree on the address
// for the meter to be reached.
constexpr uint8_t kAddress = 7;
constexpr uint32_t kSerial = 123456;
constexpr uint32_t kIdentity = 0x01000000u + kSerial;  // the simulated meter's default

// "<code> <parameter bytes>" of a request, in hexadecimal.
std::string Describe(const sim::Request& r) {
  // Gives text that can be compared with literal lines: code 0x30 with parameters 00 01 C8 becomes
  // "30 00 01 C8". Four characters of buffer suffice for a space, two digits and the terminator.
  std::string text;
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", r.code);
  text += hex;
  for (uint8_t b : r.parameters) {
    std::snprintf(hex, sizeof hex, " %02X", b);
    text += hex;
  }
  return text;
}

// A port component on the simulated line and a link of type Link bound to it, opened on the
// device thread; released there by Release.
template <class Link>
struct LineLink {
  // Declared before the link because the link is given a raw pointer to it; members are destroyed
  // in reverse order, so the link goes first.
  std::unique_ptr<TNewDevCom> port;
  std::unique_ptr<Link> link;

  void Open(const std::string& path) {
    RunOnDevice([&] {
      port = std::make_unique<TNewDevCom>();
      port->SetCommNet(path);
      port->SetOpen(true);
      link = std::make_unique<Link>();
      link->SetDeviceComm(port.get());
      // The long time-out is set on opening, so a test that wants a shorter one must set it after
      // the line is open.
      link->SetTimeOut(kPatientTimeOut);
      link->SendNullByte = false;
    });
  }
  void Release() {
    RunOnDevice([&] {
      link.reset();
      // The port is null when a test never opened the line, and the fixture's TearDown still calls
      // Release then.
      if (port) port->SetOpen(false);
      port.reset();
    });
  }
};

// Puts one simulated meter on a pseudo-terminal and fills the connect info for a direct link.
// Tests that talk to the meter call Start, then Identify, then WaitForReport, and afterwards look
// at the codes, the requests the meter received and the files written under the temporary folder.
class IdentificationTest : public testing::Test {
 protected:
  void Start(uint16_t type, uint16_t version = 310) {
    meter = &net.AddMeter(kAddress, type, kSerial, version);
    line = net.OpenPty();
    ASSERT_NE(line, nullptr);
    direct.Open(line->Path());
    RunOnDevice([&] {
      link->SetSlaveNetAddress(kAddress);
      // Installs a recognisable handler in place of the search's own, so a test can check that
      // identification puts it back.
      link->OnReceiveExecuted = searchHandler;
    });
    info.DirectLink = link.get();
    info.BaseFolder = base.path();
    info.StatusLabel = &label;
    info.PortName = line->Path();
    info.NetAddress = kAddress;
    // The search writes the identity answer's type and version before the call.
    const std::string device = DeviceFolder();
    std::filesystem::create_directory(device);
    WriteFile(device + "/R88VDeviceReestr.ini", "[DeviceInfo]\nTypeDevice=" +
                                                    std::to_string(type) + "\nVersion=" +
                                                    std::to_string(version) + "\n");
  }

  void TearDown() override { direct.Release(); }

  // Serial and identity joined by an ampersand. Here the identity is 16777216 + 123456, which
  // gives the folder "123456&16900672".
  std::string DeviceFolder() const {
    return base.path() + "/" + std::to_string(kSerial) + "&" + std::to_string(kIdentity);
  }

  // Returns when the plug-in's entry does, which can be before the identification has ended; the
  // outcome arrives through finish or fault.
  void Identify(const std::string& family) {
    auto entry = reinterpret_cast<TGetDeviceInfo>(FamilyExport(family, kGetDeviceInfoExport));
    ASSERT_NE(entry, nullptr);
    RunOnDevice([&] { entry(&info, finish.Notification(), fault.Notification()); });
  }

  bool WaitForReport() {
    // Either notification ends the wait, so a failing identification shows up as a wrong code and
    // not as a time-out.
    return WaitUntil([&] { return !finish.Codes().empty() || !fault.Codes().empty(); },
                     std::chrono::seconds(10));
  }

  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const auto& r : meter->Received()) out.push_back(Describe(r));
    return out;
  }

  // Does nothing when called; its address serves to tell this handler from an empty one.
  static void SearchReply(void*, int16_t, const uint8_t*) {}
  const TMethod<int16_t, const uint8_t*> searchHandler{&SearchReply, nullptr};

  sim::Network net;
  sim::Meter* meter = nullptr;
  std::unique_ptr<sim::Line> line;
  LineLink<TNewNetGk_6x6> direct;
  // References to the pointers inside direct, so they follow the objects that Open creates later.
  // They must be declared after direct.
  std::unique_ptr<TNewDevCom>& port = direct.port;
  std::unique_ptr<TNewNetGk_6x6>& link = direct.link;
  TVqLabel label;
  TDeviceConnectInfo info;
  TempDir base;
  Reports finish, fault;
};

using Lines = std::vector<std::string>;

TEST_F(IdentificationTest, Family10xxReadsTheBlockAndFlagsThenWritesTheRegister) {
  Start(0x1405);
  Identify("gkdata1000");
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(finish.Codes(), (std::vector<int32_t>{10}));
  EXPECT_TRUE(fault.Codes().empty());
  // The first two requests read the block in two pieces. Their parameters are a start, low byte
  // first, and a length: 0x0100 with 200 bytes, then 0x01C8 with 202, which makes 402 bytes
  // without a gap.
  EXPECT_EQ(Requests(), (Lines{"30 00 01 C8", "30 C8 01 CA", "31 10 00 00 00 46", "10 20 02 10"}));
  platform::IniFile device(DeviceFolder() + "/R88VDeviceReestr.ini");
  EXPECT_EQ(device.ReadString("DeviceInfo", "SerialDevice", ""), "123456");
  EXPECT_EQ(device.ReadString("DeviceInfo", "ShowAs", ""), "Device R88 №123456");
  EXPECT_EQ(device.ReadString("DeviceConnect", "NetAddress", ""), "7");
  platform::IniFile module(DeviceFolder() + "/#0/R88VModuleReestr.ini");
  EXPECT_EQ(module.ReadInteger("DeviceInfo", "TypeDevice", 0), 0x1405);
  EXPECT_EQ(module.ReadInteger("DeviceInfo", "Version", 0), 310);
  // The expected number is 0, so the default is -1: a missing key must not look like a match.
  EXPECT_EQ(module.ReadInteger("Module", "ModuleNumber", -1), 0);
  // The search's handlers are back on its link.
  bool restored = false;
  // OnFB6x6 is expected to be empty because Start does not set it.
  RunOnDevice([&] { restored = link->OnReceiveExecuted == searchHandler && !link->OnFB6x6; });
  EXPECT_TRUE(restored);
}

// The same meter type as in the 10xx test, but this family ends with code 0 where that one ends
// with 10.
TEST_F(IdentificationTest, Family14xxReportsZero) {
  Start(0x1405);
  Identify("gkdata1400");
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(finish.Codes(), (std::vector<int32_t>{0}));
  EXPECT_TRUE(std::filesystem::exists(DeviceFolder() + "/#0/R88VModuleReestr.ini"));
}

TEST_F(IdentificationTest, Family18xxReadsFivePieces) {
  Start(0x1800, 480);
  Identify("gkdata1800");
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(finish.Codes(), (std::vector<int32_t>{0}));
  EXPECT_TRUE(fault.Codes().empty());
  // Four pieces of 100 bytes and one of 76 make 476. Each start is the previous one plus its
  // length, from 0x0100 through 0x0164, 0x01C8 and 0x022C to 0x0290.
  EXPECT_EQ(Requests(), (Lines{"30 00 01 64", "30 64 01 64", "30 C8 01 64", "30 2C 02 64",
                               "30 90 02 4C", "31 10 00 00 00 46", "10 20 02 10"}));
  platform::IniFile module(DeviceFolder() + "/#0/R88VModuleReestr.ini");
  EXPECT_EQ(module.ReadString("Module", "ShowAsBack", ""), "1");
}

TEST_F(IdentificationTest, Family18xxReports17WhenTheLinkGivesUp) {
  Start(0x1800);
  meter->AddFault(sim::Fault::Silent(1000));
  RunOnDevice([&] {
    link->RepetitionLimit = 2;
    // Replaces the patient time-out that Start has just set, so the link gives up well within the
    // wait for a report.
    link->SetTimeOut(100);
  });
  Identify("gkdata1800");
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(fault.Codes(), (std::vector<int32_t>{17}));
  EXPECT_TRUE(finish.Codes().empty());
  // Searching backwards from position 0 matches at the start of the caption or not at all; the
  // text after the prefix is left open.
  EXPECT_EQ(label.GetCaption().rfind("Repetition  ", 0), 0u) << label.GetCaption();
}

// Needs neither Start nor a line, because with a module counter of 0 the plug-ins report without
// using a link.
TEST_F(IdentificationTest, AnAdapterWithoutDevicesReportsBeforeTheCallReturns) {
  info.Loger = true;
  info.AdapterModuleCounter = 0;
  for (const char* family : {"gkdata1000", "gkdata1400", "gkdata1800"}) {
    Reports first, second;
    auto entry = reinterpret_cast<TGetDeviceInfo>(FamilyExport(family, kGetDeviceInfoExport));
    ASSERT_NE(entry, nullptr);
    std::vector<int32_t> firstAtReturn, secondAtReturn;
    RunOnDevice([&] {
      entry(&info, first.Notification(), second.Notification());
      // Copied inside the same device call, right after the entry returns, so a report that came
      // later would not be counted.
      firstAtReturn = first.Codes();
      secondAtReturn = second.Codes();
    });
    // This family reports the empty adapter through the second notification, the other two through
    // the first.
    if (std::string(family) == "gkdata1800") {
      EXPECT_TRUE(firstAtReturn.empty());
      EXPECT_EQ(secondAtReturn, (std::vector<int32_t>{10}));
    } else {
      EXPECT_EQ(firstAtReturn, (std::vector<int32_t>{10})) << family;
      EXPECT_TRUE(secondAtReturn.empty()) << family;
    }
  }
}

// Device images behind the adapter, read by a family plug-in's adapter identification.
class AdapterIdentificationTest : public testing::Test {
 protected:
  // Stores one image per block; `counted` is the module counter the dialog hands over.
  void Open(const std::vector<sim::InfoBlock>& blocks, int32_t counted) {
    adapter = &net.AddAdapter();
    // The order of the blocks decides the slots, so the block at index 1 is the one
    // SetEmptySlot(1) blanks out.
    for (const sim::InfoBlock& block : blocks) adapter->AddImage(block);
    line = net.OpenPty();
    ASSERT_NE(line, nullptr);
    adapterLink.Open(line->Path());
    info.AdapterLink = link.get();
    info.Loger = true;
    info.AdapterModuleCounter = counted;
    info.BaseFolder = base.path();
    info.StatusLabel = &label;
    info.PortName = line->Path();
  }

  void TearDown() override { adapterLink.Release(); }

  // Runs the family's identification to its end report.
  void Identify(const std::string& family) {
    auto entry = reinterpret_cast<TGetDeviceInfo>(FamilyExport(family, kGetDeviceInfoExport));
    ASSERT_NE(entry, nullptr);
    RunOnDevice([&] { entry(&info, finish.Notification(), fault.Notification()); });
    // Waits for finish alone; an identification that ended with just a fault would run out the 20
    // seconds and fail here.
    ASSERT_TRUE(WaitUntil([&] { return !finish.Codes().empty(); }, std::chrono::seconds(20)));
  }

  std::string Folder(uint32_t serial, uint32_t identity) const {
    return base.path() + "/" + std::to_string(serial) + "&" + std::to_string(identity);
  }
  // Uses the same numbers as the blocks the test builds: slot 2 has serial 502 and identity
  // 33554432 + 102, so its folder is "502&33554534".
  std::string DeviceFolder(uint32_t i) const { return Folder(500 + i, 0x02000000u + 100 + i); }

  // Slot 2 holds an 18xx device, which the 10xx family hands to the 476-byte writer.
  static constexpr uint16_t kTypes[4] = {0x1001, 0x1001, 0x1800, 0x1405};

  sim::Network net;
  sim::Adapter* adapter = nullptr;
  std::unique_ptr<sim::Line> line;
  LineLink<TNewNetGk_L6x6> adapterLink;
  std::unique_ptr<TNewDevCom>& port = adapterLink.port;
  std::unique_ptr<TNewNetGk_L6x6>& link = adapterLink.link;
  TVqLabel label;
  TDeviceConnectInfo info;
  TempDir base;
  Reports finish, fault;
};

// Four images behind the adapter, slot 1 emptied; the adapter dialog reports three devices.
TEST_F(AdapterIdentificationTest, Family10xxSkipsTheEmptySlotAndWritesThreeDevices) {
  std::vector<sim::InfoBlock> blocks;
  for (uint32_t i = 0; i < 4; ++i)
    blocks.push_back(sim::DefaultInfoBlock(
        sim::Identity{kTypes[i], 310, 0x02000000u + 100 + i, 500 + i, 0}));
  // Four images but a count of 3, since one slot is emptied before the identification starts.
  Open(blocks, 3);
  adapter->SetEmptySlot(1);
  Identify("gkdata1000");
  EXPECT_EQ(finish.Codes(), (std::vector<int32_t>{10}));
  EXPECT_TRUE(fault.Codes().empty());
  // Slots 0 to 3 asked for: the empty one raised the bound by one.
  Lines asked;
  // The adapter receives other requests as well; those with code 0x81 carry the slot number asked
  // for.
  for (const auto& r : adapter->Received())
    if (r.code == 0x81) asked.push_back(Describe(r));
  EXPECT_EQ(asked, (Lines{"81 00", "81 01", "81 02", "81 03"}));
  for (uint32_t i : {0u, 2u, 3u}) {
    platform::IniFile device(DeviceFolder(i) + "/R88VDeviceReestr.ini");
    EXPECT_EQ(device.ReadString("DeviceInfo", "SerialDevice", ""), std::to_string(500 + i)) << i;
    EXPECT_TRUE(std::filesystem::exists(DeviceFolder(i) + "/#0/R88VModuleReestr.ini")) << i;
  }
  EXPECT_FALSE(std::filesystem::exists(DeviceFolder(1)));
  // Counts the entries of the base folder, so a stray folder or file beside the three devices
  // would fail the test.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base.path()),
                          std::filesystem::directory_iterator()),
            3);
  // The last slot's caption; the adapter dialog's handlers are back on its link.
  EXPECT_EQ(label.GetCaption(), "Найден прибор №503");
  bool restored = false;
  // Open sets none of these handlers, so empty is the state to which the plug-in has to return
  // them.
  RunOnDevice([&] { restored = !link->OnModuleInfoRAM && !link->On6x6FlagsByte && !link->OnRepetition; });
  EXPECT_TRUE(restored);
}

TEST_F(AdapterIdentificationTest, ASerialAbove2To31IsShownUnsigned) {
  // Hides the outer kSerial. Read as a signed 32-bit number it would be -2147483571, which would
  // show in both the caption and the folder name.
  constexpr uint32_t kSerial = 0x80000000u + 77;  // 2147483725
  Open({sim::DefaultInfoBlock(sim::Identity{0x1001, 310, 42, kSerial, 0})}, 1);
  Identify("gkdata1000");
  EXPECT_EQ(label.GetCaption(), "Найден прибор №2147483725");
  EXPECT_TRUE(std::filesystem::exists(Folder(kSerial, 42) + "/#0/R88VModuleReestr.ini"));
}

// Devices of the 18xx generation behind the adapter keep the 476-byte block layout, of which the
// adapter holds the first 402 bytes; the 10xx family writes them with the 18xx keys.
class Adapter18xxBlockTest : public AdapterIdentificationTest,
                             public testing::WithParamInterface<uint16_t> {};

// The channel values differ from one another, so a value taken from the wrong offset shows up. The
// temperature constant 25.9 is expected as "25", cut and not rounded, while the pressure constant
// keeps its fraction as "1.5".
TEST_P(Adapter18xxBlockTest, IsWrittenFromThe476ByteLayout) {
  sim::InfoBlock block = sim::DefaultInfoBlock(sim::Identity{GetParam(), 480, 43, 901, 0});
  block.modules[0].temperature = {10, 11, 12, 13};
  block.modules[0].temperatureConstants = {25.9f, 0, 0, 0};
  block.modules[0].pressureConstants = {1.5f, 0, 0, 0};
  block.modules[0].pressureChannels = {4, 5, 6, 7};
  Open({block}, 1);
  Identify("gkdata1000");
  platform::IniFile module(Folder(901, 43) + "/#0/R88VModuleReestr.ini");
  EXPECT_EQ(module.ReadString("Module", "TSD", ""), "13");
  EXPECT_EQ(module.ReadString("Module", "TA", ""), "25");
  EXPECT_EQ(module.ReadString("Module", "PA", ""), "1.5");
  EXPECT_EQ(module.ReadString("Module", "PSA", ""), "4");
  EXPECT_EQ(module.ReadString("Module", "PSD", ""), "7");
  // Bytes 402 on are not held by the adapter: written as 0.
  EXPECT_EQ(module.ReadString("Module", "EVErr", ""), "0");
  EXPECT_EQ(module.ReadString("Module", "EV2", ""), "0");
  EXPECT_EQ(module.ReadInteger("DeviceInfo", "TypeDevice", 0), GetParam());
}

// Names the cases by type in hexadecimal, for example "Type1A00"; GoogleTest accepts just letters,
// digits and underscores in such a suffix.
INSTANTIATE_TEST_SUITE_P(Types, Adapter18xxBlockTest, testing::Values(0x1800, 0x1900, 0x1A00),
                         [](const testing::TestParamInfo<uint16_t>& p) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Type%04X", p.param);
                           return std::string(name);
                         });

}  // namespace
