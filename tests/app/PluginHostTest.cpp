// The plug-in host: real libraries (stub plug-ins built by this test folder, loaded with
// dlopen) called by the main window's commands on the threads they belong to.
#include <gtest/gtest.h>

#include <future>

#include <QLabel>

#include "app/FR88VMain.h"
#include "app/register/Globals.h"
#include "platform/DeviceThread.h"
#include "platform/Library.h"
#include "tests/app/PseudoTerminal.h"
#include "tests/app/RegisterFixture.h"
#include "tests/app/StubCall.h"
#include "tests/support/TestSupport.h"

using apptest::MakeDevice;
using apptest::MakeFolder;
using apptest::SettingsText;
using testsupport::Messages;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The same string goes into each test's settings file as PathLib, so the library paths expected in
// the message boxes are built from exactly what the program was given.
const std::string kStubDir = APP_STUB_DIR;

// The calls a stub library recorded so far.
std::vector<StubCall> CallsOf(const std::string& library) {
  return StubCallsOf(kStubDir, library);
}

// Each test gets its own register folder, settings file, terminal and main window. The record of
// stub calls is not assumed to start empty: tests take a count first and compare against that.
class PluginHostTest : public testing::Test {
 protected:
  // The register folders and the settings file have to be on disk before main.show(), because
  // start-up reads them.
  void SetUp() override {
    net = MakeFolder(folder.File("net"));
    // TypeDevice 6400 is 0x1900. The three modules differ on purpose: "#0" has a viewer and port
    // slot 2, "#1" has a type without a viewer, and "#2" names slot 16, just past the last slot,
    // 15.
    gk1900 = MakeDevice(net, "2500000000&3000000000",
                        "[DeviceInfo]\nSerialDevice=2500000000\nIDDevice=3000000000\n"
                        "TypeDevice=6400\nShowAs=Gk 1900\nAllModulesCounter=3\n"
                        "[DeviceConnect]\nPortNumber=0\nPortName=" + line.Name() + "\n",
                        {{"#0", "[Module]\nModuleType=4\n[DeviceInfo]\nTypeDevice=6400\n"
                                "[DeviceConnect]\nPortNumber=2\n"},
                         {"#1", "[Module]\nModuleType=5\n[DeviceInfo]\nTypeDevice=6400\n"},
                         {"#2", "[Module]\nModuleType=4\n[DeviceInfo]\nTypeDevice=6400\n"
                                "[DeviceConnect]\nPortNumber=16\n"}});
    // 5120 is 0x1400 and, on the next line, 4096 is 0x1000; these two serve the failing library
    // cases.
    MakeDevice(net, "1400&1", "[DeviceInfo]\nTypeDevice=5120\nShowAs=Gk 1400\n");
    MakeDevice(net, "1000&1", "[DeviceInfo]\nTypeDevice=4096\nShowAs=Gk 1000\n");
    // 6144 is 0x1800, a type whose library exists, but the port name matches no connected port, so
    // only the port can stop its update.
    MakeDevice(net, "1800&1",
               "[DeviceInfo]\nTypeDevice=6144\nShowAs=Gk 1800\n[DeviceConnect]\nPortName=ttyNone\n");
    // Only COM1 is connected, to the terminal's far side, and it becomes main.Ports[0]. Language 0
    // matters because the tests compare English texts.
    WriteFile(folder.File("NetR88V.ini"),
              SettingsText(kStubDir, net, net, 0,
                           "ConnectCOM1=1\nConnectCOM1_Name=" + line.Name() + "\n"));
    main.ConfigPath = folder.File("NetR88V.ini");
    main.ProgramFolder = folder.path();
    main.show();  // start-up
    main.hide();  // nothing here needs the window painted
  }
  // Language is a global that start-up sets from the settings file, so it is put back for whatever
  // test runs next.
  void TearDown() override { Language = 0; }

  // An unknown name records a failure and returns null while the test goes on; a fatal ASSERT
  // cannot be used in a function that returns a value.
  TR88V_DataDevice* Device(const std::string& showAs) {
    for (int i = 0; i < main.DeviceCount; ++i)
      if (main.Devices[i]->ShowAs == showAs) return main.Devices[i];
    ADD_FAILURE() << "no device " << showAs;
    return nullptr;
  }

  // Runs the update of `device` and waits until the stub has `count` calls in all.
  bool UpdateReaches(TR88V_DataDevice* device, size_t count) {
    main.SelectedDevice = device;
    main.UpDateBaza1Click();
    // The click only starts the update. The library is called later on the device thread, so the
    // record has to be polled.
    return testsupport::WaitUntil([&] { return CallsOf("gkdata1800.so").size() >= count; });
  }

  // Destroyed after the window: waits until the device thread has run the port deletions the
  // window posted, so the next test's terminal is never refused by a port still open here.
  struct DeviceDrain {
    ~DeviceDrain() {
      // The promise may be captured by reference because wait() keeps this frame alive until the
      // posted function has run.
      std::promise<void> drained;
      platform::PostToDevice([&drained] { drained.set_value(); });
      drained.get_future().wait();
    }
  };

  // The declaration order matters. Members are destroyed in reverse, so main goes first, drain
  // then waits for the device thread, and only after that does line close its terminal and folder
  // go.
  TempDir folder;
  apptest::PseudoTerminal line;
  DeviceDrain drain;
  std::string net, gk1900;
  TFR88VMain main;
};

TEST_F(PluginHostTest, UpdateOfType1900LoadsGkdata1800AndCallsItOnTheDeviceThread) {
  TR88V_DataDevice* device = Device("Gk 1900");
  const size_t before = CallsOf("gkdata1800.so").size();
  ASSERT_TRUE(UpdateReaches(device, before + 1));
  const StubCall call = CallsOf("gkdata1800.so").back();
  EXPECT_STREQ(call.exportName, "_UpDadaBaza");
  EXPECT_EQ(call.record, device);
  // The library sees 0x1800 although the register file says 6400 (0x1900): the type is mapped to
  // the family that serves it.
  EXPECT_EQ(call.typeDevice, 0x1800);
  EXPECT_EQ(call.port, main.Ports[0]);
  EXPECT_TRUE(call.onDeviceThread);
  // Opening a library that is already loaded yields the same handle, so equality shows which file
  // the device holds.
  EXPECT_EQ(device->FamilyLibrary, platform::LoadLibrary(kStubDir + "/gkdata1800.so"));
  // The stub leaves the update running until its notification is called; calling it ends the
  // update before the window is destroyed.
  testsupport::RunOnDevice([&] { call.notify(0); });
}

TEST_F(PluginHostTest, SecondUpdateOnABusyPortWaitsForTheFirstToEnd) {
  TR88V_DataDevice* device = Device("Gk 1900");
  const size_t before = CallsOf("gkdata1800.so").size();
  ASSERT_TRUE(UpdateReaches(device, before + 1));
  // The device is still selected and its first update has not been notified, so this click meets a
  // busy port.
  main.UpDateBaza1Click();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return main.LStatus->text() == "Port is busy"; }));
  EXPECT_EQ(CallsOf("gkdata1800.so").size(), before + 1);

  // CallsOf returns a temporary vector, so the notification is copied out before it is used on the
  // other thread.
  const TNotification ended = CallsOf("gkdata1800.so").back().notify;
  testsupport::RunOnDevice([&] { ended(0); });
  // This clicks again, and the second call can only arrive if the notification has released the
  // port.
  ASSERT_TRUE(UpdateReaches(device, before + 2));
  const TNotification second = CallsOf("gkdata1800.so").back().notify;
  testsupport::RunOnDevice([&] { second(0); });
}

// `text` is only the head of the message; the test appends the library path to it.
struct MissingCase {
  const char* device;
  const char* text;
};

class MissingFamilyTest : public PluginHostTest,
                          public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingFamilyTest, ShowsTheBoxWithTheFullPathAndStops) {
  Messages::Expect();
  main.SelectedDevice = Device(GetParam().device);
  main.UpDateBaza1Click();
  testsupport::Pump(std::chrono::milliseconds(50));  // no port box follows
  ASSERT_EQ(Messages::Shown().size(), 1u);
  // The box carries the whole file name, unlike the viewer's box further down. The device name is
  // compared as a std::string, since comparing two char pointers would not compare the text.
  EXPECT_EQ(Messages::Shown()[0].request.text, GetParam().text + kStubDir + "/" +
                                                   (GetParam().device == std::string("Gk 1400")
                                                        ? "gkdata1400.so"
                                                        : "gkdata1000.so"));
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Error ");
}

// The first case fails while loading the library, the second while looking up its function. The
// space before the second line break is part of the exact text.
INSTANTIATE_TEST_SUITE_P(Libraries, MissingFamilyTest,
                         testing::Values(MissingCase{"Gk 1400", "Not library is found\n"},
                                         MissingCase{"Gk 1000", "Not function is found \n"}));

TEST_F(PluginHostTest, DeviceWithoutAnOpenPortIsNotUpdated) {
  Messages::Expect();
  const size_t before = CallsOf("gkdata1800.so").size();
  main.SelectedDevice = Device("Gk 1800");
  main.UpDateBaza1Click();
  ASSERT_TRUE(Messages::WaitForShown(1));
  EXPECT_EQ(Messages::Shown()[0].request.text, "Communication Error!");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Error!");
  EXPECT_EQ(CallsOf("gkdata1800.so").size(), before);
}

TEST_F(PluginHostTest, ViewDoesNothingBeforeTheDeviceWasRead) {
  const size_t before = CallsOf("GKVIEW1804.so").size();
  TR88V_DataModule* module = Device("Gk 1900")->Modules[0];
  main.SelectedModule = module;
  main.View1Click();
  // Without a DevError file in the device folder the command stops early; the null ViewLibrary
  // below shows that the viewer was not even loaded.
  EXPECT_EQ(CallsOf("GKVIEW1804.so").size(), before);
  EXPECT_EQ(module->ViewLibrary, nullptr);
}

TEST_F(PluginHostTest, ViewCallsTheViewerOnTheWindowThreadWithThePortOfItsSlot) {
  // The file's presence alone marks the device as read, so empty content is enough.
  WriteFile(gk1900 + "/DevError.VQD", "");
  const size_t before = CallsOf("GKVIEW1804.so").size();
  TR88V_DataModule* module = Device("Gk 1900")->Modules[0];
  main.SelectedModule = module;
  main.View1Click();
  const std::vector<StubCall> calls = CallsOf("GKVIEW1804.so");
  ASSERT_EQ(calls.size(), before + 1);
  EXPECT_STREQ(calls.back().exportName, "_ViewBaza");
  EXPECT_EQ(calls.back().record, module);
  // PortNumber=2 in the register file of "#0" is a zero-based index into the port table.
  EXPECT_EQ(calls.back().port, main.Ports[2]);
  EXPECT_EQ(module->Port, main.Ports[2]);
  EXPECT_TRUE(calls.back().onWindowThread);
  EXPECT_NE(module->ViewLibrary, nullptr);
}

TEST_F(PluginHostTest, MissingViewerNamesOnlyTheFamilyPartOfItsPath) {
  // The other letter case and the other extension must count as a read mark too; otherwise no box
  // would appear.
  WriteFile(gk1900 + "/deverror.vqt", "");
  Messages::Expect();
  main.SelectedModule = Device("Gk 1900")->Modules[1];  // type 5: no such viewer
  main.View1Click();
  ASSERT_EQ(Messages::Shown().size(), 1u);
  // The path stops before the module type digits and the extension: GKVIEW18 rather than
  // GKVIEW1805.so.
  EXPECT_EQ(Messages::Shown()[0].request.text, "Not library is found\n" + kStubDir + "/GKVIEW18");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Error ");
}

TEST_F(PluginHostTest, ViewOfAModuleWithAPortSlotOutsideTheTableIsRefused) {
  WriteFile(gk1900 + "/DevError.VQD", "");
  Messages::Expect();
  const size_t before = CallsOf("GKVIEW1804.so").size();
  TR88V_DataModule* module = Device("Gk 1900")->Modules[2];
  main.SelectedModule = module;
  main.View1Click();
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(Messages::Shown()[0].request.text, "Communication Error!");
  EXPECT_EQ(CallsOf("GKVIEW1804.so").size(), before);
  // The slot is checked before use, so index 16 neither reaches the viewer nor leaves a port in
  // the module.
  EXPECT_EQ(module->Port, nullptr);
}

}  // namespace
