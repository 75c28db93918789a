// The main window's modem update against the simulated modem and meter on a pseudo-terminal:
// dial, outcome on the status line, the family plug-in (a stub that records its calls) after a
// connection, and the window's identity request on a carrier.
#include <gtest/gtest.h>

#include <QLabel>
#include <future>

#include "app/FR88VMain.h"
#include "app/PortSlots.h"
#include "platform/DeviceThread.h"
#include "platform/Library.h"
#include "tests/app/RegisterFixture.h"
#include "tests/app/StubCall.h"
#include "tests/sim/Sim.h"
#include "tests/support/TestSupport.h"

using apptest::MakeDevice;
using apptest::MakeFolder;
using apptest::SettingsText;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WriteFile;

namespace {

using namespace std::chrono_literals;

const std::string kStubDir = APP_STUB_DIR;
constexpr uint8_t kMeterAddress = 9;
constexpr uint8_t kGetIdentity = 0x0F;  // request code of the identity frame

std::vector<StubCall> CallsOf(const std::string& library) {
  return StubCallsOf(kStubDir, library);
}

class ModemUpdateTest : public testing::Test {
 protected:
  explicit ModemUpdateTest(bool modem = true, int typeDevice = 0x1800)
      : modem_(modem), typeDevice_(typeDevice) {}
  void SetUp() override {
    if (modem_) net.AddModem();
    net.AddMeter(kMeterAddress, 0x1800, 4711);
    line = net.OpenPty();
    ASSERT_TRUE(line);
    const std::string base = MakeFolder(folder.File("net"));
    MakeDevice(base, "4711&1",
               "[DeviceInfo]\nTypeDevice=" + std::to_string(typeDevice_) +
                   "\nShowAs=Modem 1800\n"
               "[DeviceConnect]\nPortName=" + line->Path() +
                   "\nModem=1\nTelephonNumber=5551234\nNetAddress=9\nReadDataTimeOut=1500\n");
    WriteFile(folder.File("NetR88V.ini"),
              SettingsText(kStubDir, base, base, 0,
                           "ConnectCOM1=1\nConnectCOM1_Name=" + line->Path() + "\n"));
    main = std::make_unique<TFR88VMain>();
    main->ConfigPath = folder.File("NetR88V.ini");
    main->ProgramFolder = folder.path();
    main->show();
    main->hide();
    ASSERT_EQ(main->DeviceCount, 1);
    device = main->Devices[0];
  }
  void TearDown() override {
    main.reset();
    // The window's ports are deleted by posts to the device thread: let them run before the
    // terminal goes.
    std::promise<void> drained;
    platform::PostToDevice([&drained] { drained.set_value(); });
    drained.get_future().wait();
    line.reset();
  }

  size_t FamilyCalls() { return CallsOf("gkdata1800.so").size(); }

  // The device's port is open and no work holds it (waits for that).
  bool PortOpenAndFree() {
    const bool free = WaitUntil(
        [&] {
          bool claimed = false;
          testsupport::RunOnDevice([&] {
            claimed = ClaimPort(main->Ports[0]);
            if (claimed) ReleasePort(main->Ports[0]);
          });
          return claimed;
        },
        5s);
    bool open = false;
    testsupport::RunOnDevice([&] { open = PortIsOpen(main->Ports[0]); });
    return free && open;
  }

  TempDir folder;
  sim::Network net;
  std::unique_ptr<sim::Line> line;
  std::unique_ptr<TFR88VMain> main;
  TR88V_DataDevice* device = nullptr;

 private:
  bool modem_;
  int typeDevice_;
};

TEST_F(ModemUpdateTest, ConnectionDialsTheDeviceNumberThenTheFamilyReadsOnThePort) {
  const size_t before = FamilyCalls();
  main->SelectedDevice = device;
  main->UpDateBaza1Click();
  ASSERT_TRUE(WaitUntil([&] { return FamilyCalls() == before + 1; }, 10s));
  EXPECT_EQ(net.AddModem().Dialed(), std::vector<std::string>{"5551234"});
  EXPECT_EQ(main->LStatus->text(), "CONNECT");
  EXPECT_TRUE(main->ModemConnected);
  const StubCall call = CallsOf("gkdata1800.so").back();
  EXPECT_STREQ(call.exportName, "_UpDadaBaza");
  EXPECT_EQ(call.record, device);
  EXPECT_EQ(call.port, main->Ports[0]);
  EXPECT_TRUE(call.onDeviceThread);
  EXPECT_EQ(main->DialThread, nullptr);

  // The port stays busy until the family reports its end.
  main->UpDateBaza1Click();
  EXPECT_TRUE(WaitUntil([&] { return main->LStatus->text() == "Port is busy"; }));
  // The family's report ends the call: the program hangs up (a pseudo-terminal has no DTR, so
  // its port is closed for a moment) and frees the port; the next update dials anew.
  EXPECT_TRUE(net.AddModem().Online());
  testsupport::RunOnDevice([&] { call.notify(0); });
  // While the hang-up holds the port (closed) an update finds it busy, with no box.
  main->LStatus->setText("");
  main->UpDateBaza1Click();
  EXPECT_TRUE(WaitUntil([&] { return main->LStatus->text() == "Port is busy"; }));
  ASSERT_TRUE(WaitUntil([&] { return !net.AddModem().Online(); }, 5s));
  EXPECT_TRUE(PortOpenAndFree());
  main->UpDateBaza1Click();
  EXPECT_TRUE(WaitUntil([&] { return FamilyCalls() == before + 2; }, 10s));
  EXPECT_EQ(net.AddModem().Dialed().size(), 2u);
  const StubCall second = CallsOf("gkdata1800.so").back();
  testsupport::RunOnDevice([&] { second.notify(0); });
}

// A device of the 14xx family, whose family library the program's library folder lacks.
class MissingFamilyTest : public ModemUpdateTest {
 protected:
  MissingFamilyTest() : ModemUpdateTest(true, 0x1400) {}
};

// The dial connects, then the family library cannot be loaded: the box says so, the call is hung
// up (the modem sees the line closed) and the port is open and free again.
TEST_F(MissingFamilyTest, ConnectedCallIsHungUpBeforeThePortIsFree) {
  testsupport::Messages::Expect();
  const size_t before = FamilyCalls();
  main->SelectedDevice = device;
  main->UpDateBaza1Click();
  ASSERT_TRUE(testsupport::Messages::WaitForShown(1, 10s));
  EXPECT_EQ(net.AddModem().Dialed(), std::vector<std::string>{"5551234"});
  EXPECT_TRUE(WaitUntil([&] { return !net.AddModem().Online(); }, 5s));
  EXPECT_TRUE(PortOpenAndFree());
  EXPECT_EQ(FamilyCalls(), before);
}

struct FailedDial {
  sim::Modem::Outcome outcome;
  const char* status;
};

class FailedDialTest : public ModemUpdateTest, public testing::WithParamInterface<FailedDial> {};

TEST_P(FailedDialTest, ShowsTheModemsWordAndReadsNothing) {
  net.AddModem().SetOutcome(GetParam().outcome);
  const size_t before = FamilyCalls();
  main->SelectedDevice = device;
  main->UpDateBaza1Click();
  ASSERT_TRUE(WaitUntil([&] { return main->LStatus->text() == GetParam().status; }, 10s));
  EXPECT_TRUE(WaitUntil([&] { return main->DialThread == nullptr; }));
  EXPECT_FALSE(main->ModemConnected);
  EXPECT_EQ(FamilyCalls(), before);

  // The port is free again: the next update dials anew.
  net.AddModem().SetOutcome(sim::Modem::Outcome::Connect);
  main->UpDateBaza1Click();
  ASSERT_TRUE(WaitUntil([&] { return FamilyCalls() == before + 1; }, 10s));
  const StubCall call = CallsOf("gkdata1800.so").back();
  testsupport::RunOnDevice([&] { call.notify(0); });
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailedDialTest,
    testing::Values(FailedDial{sim::Modem::Outcome::Busy, "BUSY"},
                    FailedDial{sim::Modem::Outcome::NoCarrier, "NOCARRIERR"},
                    FailedDial{sim::Modem::Outcome::NoDialtone, "NODIALTONE"},
                    FailedDial{sim::Modem::Outcome::NoAnswer, "NO ANSWER"}));

// The meter sits on the line itself: the dial gets no answer, and the window's frames reach it.
class CarrierTest : public ModemUpdateTest {
 protected:
  CarrierTest() : ModemUpdateTest(false) {}
};

TEST_F(CarrierTest, CarrierAsksTheDialledDeviceForItsIdentityOnce) {
  main->SelectedDevice = device;
  main->UpDateBaza1Click();
  ASSERT_TRUE(WaitUntil([&] { return main->DialThread != nullptr; }));
  testsupport::Pump(100ms);  // the dial command has gone out
  // A pseudo-terminal has no carrier line: the carrier event is raised by hand.
  main->NewNetGk6x6ModemConnect();
  main->NewNetGk6x6ModemConnect();
  EXPECT_EQ(main->LStatus->text(), "CONNECT");
  ASSERT_TRUE(WaitUntil([&] { return !net.Frames().empty(); }, 5s));
  testsupport::Pump(100ms);
  const std::vector<sim::Bytes> frames = net.Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0][0], kMeterAddress);
  EXPECT_EQ(frames[0][2], kGetIdentity);
}

TEST_F(ModemUpdateTest, WindowClosedDuringADialEndsItCleanly) {
  net.AddModem().SetOutcome(sim::Modem::Outcome::Silent);
  main->SelectedDevice = device;
  main->UpDateBaza1Click();
  ASSERT_TRUE(WaitUntil([&] { return !net.AddModem().Dialed().empty(); }, 10s));
  TNewDevCom* const claimed = main->Ports[0];
  main.reset();
  testsupport::Pump(50ms);  // the dial's end is posted after the window went
  // The claim went with the port: a component built later at that address starts free.
  bool free = false;
  testsupport::RunOnDevice([&] {
    free = ClaimPort(claimed);
    ReleasePort(claimed);
  });
  EXPECT_TRUE(free);
}

}  // namespace
