// The adapter connection against the simulated logging adapter on a pseudo-terminal, with the
// stub gkdata1000.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <filesystem>

#include "app/connect/FR88V_NewConnectLoger.h"
#include "app/connect/LogerReading.h"
#include "app/connect/PortClaims.h"
#include "devcom/VqLabel.h"
#include "devcom/readers/NewNetGk_L6x6.h"
#include "app/register/DataDevice.h"
#include "tests/connect/ConnectFixture.h"

namespace connecttest {
namespace {

using namespace std::chrono_literals;

// The table index the port is opened at; the stub must report the same number back, and the
// register file of the busy-port test names it too.
constexpr int kSlot = 9;
constexpr uint8_t kModuleCounterCode = 0x80;
constexpr uint8_t kModuleInfoCode = 0x81;

// A test first sets up the simulated adapter, then calls Open, queues the answer to the expected
// message box with Messages::Expect, and only then starts the search, because the box comes up
// while RunOnce is still waiting.
class LogerConnectTest : public ConnectFixture {
 protected:
  sim::Adapter& AddAdapter(uint16_t version) {
    sim::Identity identity = sim::DefaultAdapterIdentity();
    identity.version = version;
    return net.AddAdapter(sim::kAdapterAddress, identity);
  }
  // The dialog gets the whole slot table and no port: it has to find the open one by the line path
  // typed into CB1, so the port is opened under that same path first.
  void Open() {
    line = net.OpenPty();
    OpenPort(line->Path(), kSlot);
    dialog = std::make_unique<TFR88V_NewConnectLoger>();
    dialog->Ports = ports.data();
    dialog->BaseFolder = PathBazaLoger;
    dialog->CB1->setEditText(QString::fromStdString(line->Path()));
  }
  // Returns true once the dialog has hidden itself, whether it was accepted or rejected, so
  // callers check result() separately. False means it was still visible after 10 s.
  bool RunOnce() {
    dialog->show();
    dialog->SB1->click();
    return WaitUntil([this] { return !dialog->isVisible(); }, 10s);
  }
  // Slot numbers in the order they were requested, taken from the byte after the command code; a
  // repeated request shows up as a repeated number. The size check keeps frame[3] in range.
  std::vector<int> SlotsAsked() const {
    std::vector<int> asked;
    for (const sim::Bytes& frame : net.Frames())
      if (frame.size() > 3 && frame[2] == kModuleInfoCode) asked.push_back(frame[3]);
    return asked;
  }
  int CounterRequests() const {
    int count = 0;
    for (const sim::Bytes& frame : net.Frames())
      if (frame.size() > 2 && frame[2] == kModuleCounterCode) ++count;
    return count;
  }
  // The adapter lists one device (serial 11, identity 1) and the dialog closes with OK; its
  // register file holds `deviceRegister`.
  void ListOneDevice(const std::string& deviceRegister) {
    sim::Adapter& adapter = AddAdapter(112);
    adapter.SetModuleCounter(1);
    adapter.SetSlotRecord(0, SlotRecord(1, 11));
    Open();
    Messages::Expect(platform::idOK);
    ASSERT_TRUE(RunOnce());
    // The folder name is the serial, '&', then the identity, so serial 11 with identity 1 gives
    // "11&1". The stub creates no folders, so the register file has to be written here before a
    // TR88V_DataDevice is built on it.
    std::filesystem::create_directories(PathBazaLoger + "/11&1");
    testsupport::WriteFile(PathBazaLoger + "/11&1/R88VDeviceReestr.ini", deviceRegister);
  }
  void TearDown() override {
    // The dialog points into the ports table and goes first, since the base class then deletes the
    // ports.
    dialog.reset();
    ConnectFixture::TearDown();
  }

  sim::Network net;
  std::unique_ptr<sim::Line> line;
  std::unique_ptr<TFR88V_NewConnectLoger> dialog;
};

TEST_F(LogerConnectTest, FirmwareBelow112IsRefusedWithItsBox) {
  AddAdapter(111);
  Open();
  Messages::Expect();
  ASSERT_TRUE(RunOnce());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(Messages::Shown()[0].request.text, "Not supported,\n Need change firmware");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Error");
  // The version check comes before anything else is asked: version 111 ends the search without a
  // module counter request or a call into the plug-in.
  EXPECT_EQ(CounterRequests(), 0);
  EXPECT_TRUE(StubCalls("gkdata1000.so").empty());
}

TEST_F(LogerConnectTest, ListsTheSlotsTheIdentificationReadsAndIdentifiesThroughGkdata1000) {
  sim::Adapter& adapter = AddAdapter(112);
  // The counter gives the number of devices, not of slots. With 2 announced, slot 0 holds the
  // first, slot 1 is empty and is counted in EmptySlots, slot 2 holds the second, and the walk
  // ends there. Slot 3 is filled to show that it is not asked.
  adapter.SetModuleCounter(2);
  adapter.SetSlotRecord(0, SlotRecord(1, 11));
  adapter.SetEmptySlot(1);
  adapter.SetSlotRecord(2, SlotRecord(2, 22));
  adapter.SetSlotRecord(3, SlotRecord(3, 33));
  Open();
  Messages::Expect(platform::idOK);
  ASSERT_TRUE(RunOnce());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  ASSERT_EQ(Messages::Shown().size(), 1u);
  const std::string prompt = Messages::Shown()[0].request.text;
  EXPECT_NE(prompt.find("Версия ПО: №1.12"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("Количество модулей в архиве: 2\n"), std::string::npos) << prompt;
  EXPECT_EQ(SlotsAsked(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(dialog->ListedFolders,
            (std::vector<std::string>{PathBazaLoger + "/11&1", PathBazaLoger + "/22&2"}));
  EXPECT_EQ(dialog->EmptySlots, 1);

  const auto calls = StubCalls("gkdata1000.so");
  // One call covers the whole adapter, however many devices were listed.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].onDeviceThread);
  EXPECT_TRUE(calls[0].loger);
  EXPECT_FALSE(calls[0].directLink);
  EXPECT_TRUE(calls[0].adapterLink);
  EXPECT_EQ(calls[0].baseFolder, PathBazaLoger);
  EXPECT_EQ(calls[0].adapterModuleCounter, 2);
  EXPECT_EQ(calls[0].adapterVersion, 112);
  EXPECT_EQ(calls[0].netAddress, 203);
  EXPECT_EQ(calls[0].portNumber, kSlot);
  EXPECT_FALSE(calls[0].modem);
  EXPECT_TRUE(calls[0].telephonNumber.empty());
}

TEST_F(LogerConnectTest, SecondOpeningInTheSameRunWorksAgain) {
  sim::Adapter& adapter = AddAdapter(112);
  adapter.SetModuleCounter(1);
  adapter.SetSlotRecord(0, SlotRecord(5, 55));
  Open();
  // The same dialog object runs twice. The folder list must start afresh, or the second round
  // would hold "55&5" twice, while the stub's calls add up over both rounds.
  for (int round = 0; round < 2; ++round) {
    Messages::Expect(platform::idOK);
    ASSERT_TRUE(RunOnce()) << "round " << round;
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ListedFolders, std::vector<std::string>{PathBazaLoger + "/55&5"});
  }
  EXPECT_EQ(StubCalls("gkdata1000.so").size(), 2u);
}

TEST_F(LogerConnectTest, CancelAtThePromptKeepsTheDialogOpen) {
  sim::Adapter& adapter = AddAdapter(112);
  adapter.SetModuleCounter(1);
  Open();
  Messages::Expect(platform::idCancel);
  dialog->show();
  dialog->SB1->click();
  ASSERT_TRUE(Messages::WaitForShown(1, 10s));
  // Leaves time for a late close or slot request to show itself before the checks that neither
  // happened.
  testsupport::Pump(50ms);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(SlotsAsked().empty());
  dialog->BitBtn1->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(LogerConnectTest, ReadsTheListedDevicesOneAfterTheOther) {
  sim::Adapter& adapter = AddAdapter(112);
  adapter.SetModuleCounter(2);
  adapter.SetSlotRecord(0, SlotRecord(1, 11));
  adapter.SetSlotRecord(1, SlotRecord(2, 22));
  Open();
  Messages::Expect(platform::idOK);
  ASSERT_TRUE(RunOnce());
  // The main window's rescan: the stub made no folders, so the devices are built here.
  std::vector<std::unique_ptr<TR88V_DataDevice>> owned;
  std::array<TR88V_DataDevice*, TLogerReading::kMaxDevices> devices{};
  // The table is filled in the opposite order to the listing. The readings checked below still run
  // 11&1 first, then 22&2, so the order comes from the adapter's list and not from this table.
  for (const std::string& folder : {PathBazaLoger + "/22&2", PathBazaLoger + "/11&1"}) {
    owned.push_back(std::make_unique<TR88V_DataDevice>(PathBazaLoger, 0, nullptr, PathLib, folder));
    devices[owned.size() - 1] = owned.back().get();
  }
  dialog->Devices = devices.data();
  dialog->WalkIndex = 0;
  // Called once for two devices: the second reading has to be started by the end of the first.
  dialog->ReadNextLogerDevice();
  // Three calls are the identification made by RunOnce plus one reading per device; the pump after
  // it would let an unwanted fourth appear.
  ASSERT_TRUE(WaitUntil([] { return StubCalls("gkdata1000.so").size() == 3; }));
  testsupport::Pump(50ms);
  const auto calls = StubCalls("gkdata1000.so");
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].exportName, "_UpDadaBaza");
  EXPECT_EQ(calls[1].deviceFolder, PathBazaLoger + "/11&1");
  EXPECT_EQ(calls[2].deviceFolder, PathBazaLoger + "/22&2");
  EXPECT_TRUE(calls[2].onDeviceThread);
  EXPECT_TRUE(WaitUntil([this] { return !dialog->ReadingUnderWay(); }));
  EXPECT_TRUE(PortIsFree());
}

TEST_F(LogerConnectTest, PortBusyWithOtherWorkAsksNothing) {
  AddAdapter(112);
  Open();
  // Claimed on the device thread before the search starts, as other work would do it, so the
  // dialog finds the port taken.
  RunOnDevice([this] { ASSERT_TRUE(ClaimPort(port)); });
  dialog->show();
  dialog->SB1->click();
  EXPECT_TRUE(WaitUntil([this] { return dialog->LStatus->text() == "Порт занят"; }));
  testsupport::Pump(100ms);
  EXPECT_TRUE(net.Frames().empty());
  EXPECT_TRUE(dialog->isVisible());
  RunOnDevice([this] { ReleasePort(port); });
}

TEST_F(LogerConnectTest, ReadingStopsAtADeviceWhosePortIsBusy) {
  ListOneDevice("[DeviceConnect]\nPortNumber=" + std::to_string(kSlot) + "\n");
  // Declared before the device that keeps a pointer to it, so it is destroyed after it. The busy
  // text is expected on this label, not in the dialog's own status.
  TVqLabel relay;
  TR88V_DataDevice device(PathBazaLoger, 0, &relay, PathLib, PathBazaLoger + "/11&1");
  std::array<TR88V_DataDevice*, TLogerReading::kMaxDevices> devices{&device};
  // The claim must follow ListOneDevice, whose own search needs the port free.
  RunOnDevice([this] { ASSERT_TRUE(ClaimPort(port)); });
  // The identification has already called the stub, so the check compares with this count instead
  // of with zero.
  const size_t before = StubCalls("gkdata1000.so").size();
  dialog->Devices = devices.data();
  dialog->WalkIndex = 0;
  dialog->ReadNextLogerDevice();
  EXPECT_TRUE(WaitUntil([&] { return relay.GetCaption() == "Порт занят"; }));
  EXPECT_EQ(StubCalls("gkdata1000.so").size(), before);
  EXPECT_TRUE(WaitUntil([this] { return !dialog->ReadingUnderWay(); }));
  // The reading's end frees only its own port: the other work still holds this one.
  testsupport::Pump(50ms);
  bool stillHeld = false;
  RunOnDevice([&] { stillHeld = PortClaimed(port); });
  EXPECT_TRUE(stillHeld);
  RunOnDevice([this] { ReleasePort(port); });
}

// Esc and the window's close button stop the adapter link's requests and free the port, as the
// close button does. No adapter answers: the link asks again every time-out until then.
class LogerCloseTest : public LogerConnectTest, public testing::WithParamInterface<bool> {};

TEST_P(LogerCloseTest, StopsTheAdapterLinkAndFreesThePort) {
  const bool escape = GetParam();
  Open();
  // A short time-out makes the unanswered link repeat quickly, so a request that survived the
  // close would fall well inside the quiet period checked at the end.
  RunOnDevice([this] { dialog->NewNetGk_L6x61->SetTimeOut(20); });
  dialog->show();
  dialog->SB1->click();
  // A second frame proves the link is already repeating its request when the dialog is closed.
  ASSERT_TRUE(WaitUntil([&] { return net.Frames().size() >= 2; }));
  if (escape)
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
  else
    dialog->close();
  EXPECT_FALSE(dialog->isVisible());
  ExpectNothingMoreSent(net);
  EXPECT_TRUE(PortIsFree());
}

INSTANTIATE_TEST_SUITE_P(Ways, LogerCloseTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "Escape" : "WindowClose");
                         });

TEST_F(LogerConnectTest, ReadingOfADeviceWithoutAPortSlotSaysSo) {
  // The table has 16 slots, numbered 0 to 15, so 16 is the first number with no slot behind it.
  ListOneDevice("[DeviceConnect]\nPortNumber=16\n");
  TR88V_DataDevice device(PathBazaLoger, 0, nullptr, PathLib, PathBazaLoger + "/11&1");
  std::array<TR88V_DataDevice*, TLogerReading::kMaxDevices> devices{&device};
  const size_t before = StubCalls("gkdata1000.so").size();
  dialog->Devices = devices.data();
  dialog->WalkIndex = 0;
  Messages::Expect();
  dialog->ReadNextLogerDevice();
  // The count includes the prompt answered in ListOneDevice, which stays in the list at index 0;
  // the error box is therefore the second one, at index 1.
  ASSERT_TRUE(Messages::WaitForShown(2));
  EXPECT_EQ(Messages::Shown()[1].request.text, "Communication Error!");
  testsupport::Pump(50ms);
  // No further plug-in call: the reading is given up before the device is handed over.
  EXPECT_EQ(StubCalls("gkdata1000.so").size(), before);
}

}  // namespace
}  // namespace connecttest
