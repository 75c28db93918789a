// The new-connection search against the simulated network on a pseudo-terminal, with stub
// family plug-ins.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QToolButton>
#include <chrono>
#include <filesystem>

#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/PortClaims.h"
#include "components/widgets/EditDigital.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "platform/IniFile.h"
#include "tests/connect/ConnectFixture.h"

namespace connecttest {
namespace {

using namespace std::chrono_literals;

constexpr int kSlot = 5;
constexpr int kLastAddress = 201;        // the automatic search's last address
constexpr int kRequestsPerAddress = 7;  // identity requests to a silent address

class NewConnectTest : public ConnectFixture {
 protected:
  void Open(sim::Network& net) {
    net.SetEcho(sim::Echo::Frames);  // the two-wire line returns every frame
    line = net.OpenPty();
    OpenPort(line->Path(), kSlot);
    dialog = std::make_unique<TFR88V_NewConnect>();
    dialog->Ports = ports.data();
    dialog->BaseFolder = PathBazaNet;
    dialog->FilterEdit = &filter;
    dialog->show();
    dialog->CB1->setEditText(QString::fromStdString(line->Path()));
  }
  void SetLinkTimeOut(int32_t ms) {
    RunOnDevice([this, ms] { dialog->NewNetGk6x6->SetTimeOut(ms); });
  }
  bool Closed(std::chrono::milliseconds timeout = 10s) {
    return WaitUntil([this] { return !dialog->isVisible(); }, timeout);
  }
  // After a search up to the last address that no device answered: its last request may
  // still be on its way through the line when the search ends.
  std::map<int, int> IdentityRequestsOfTheWholeSearch() {
    WaitUntil([this] {
      const std::map<int, int> sent = IdentityRequests(net);
      return sent.count(kLastAddress) != 0 && sent.at(kLastAddress) >= kRequestsPerAddress;
    });
    return IdentityRequests(net);
  }
  void TearDown() override {
    dialog.reset();
    ConnectFixture::TearDown();
  }

  sim::Network net;
  std::unique_ptr<sim::Line> line;
  std::unique_ptr<TFR88V_NewConnect> dialog;
  QLineEdit filter;
};

TEST_F(NewConnectTest, SilentLineGetsSevenIdentityRequestsPerAddressUpTo201) {
  Open(net);
  SetLinkTimeOut(2);
  dialog->ChBAutoSearch->setChecked(true);
  Messages::Expect();
  dialog->SB1->click();
  ASSERT_TRUE(Closed(300s));
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(Messages::Shown()[0].request.text, "Поиск завершен.");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Внимание.");
  const std::map<int, int> count = IdentityRequestsOfTheWholeSearch();
  EXPECT_EQ(count.size(), 201u);
  for (int address = 1; address <= 201; ++address)
    EXPECT_EQ(count.count(address) ? count.at(address) : 0, 7) << "address " << address;
  EXPECT_EQ(dialog->EditDigital1->text(), "201");
}

TEST_F(NewConnectTest, PortNotInTheTableIsReportedAndNothingIsSent) {
  Open(net);
  dialog->CB1->setEditText("/dev/no-such-port");
  Messages::Expect();
  dialog->SB1->click();
  ASSERT_TRUE(Messages::WaitForShown(1));
  EXPECT_EQ(Messages::Shown()[0].request.text, "Порт не открыт /dev/no-such-port");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Ошибка");
  EXPECT_FALSE(dialog->SB1->isChecked());
  EXPECT_TRUE(net.Frames().empty());
}

struct IdentifyCase {
  uint16_t type;
  const char* library;
  const char* other;
};

class IdentifyTest : public NewConnectTest, public testing::WithParamInterface<IdentifyCase> {};

TEST_P(IdentifyTest, ConfirmedDeviceGetsItsFolderAndTheFamilyPlugin) {
  sim::Identity identity;
  identity.type = GetParam().type;
  identity.version = 312;
  identity.serial = 555;
  identity.id = 777;
  net.AddMeter(7, identity);
  Open(net);
  dialog->EditDigital1->setText("7");
  Messages::Expect(platform::idOK);
  dialog->SB1->click();
  ASSERT_TRUE(Closed());
  ASSERT_EQ(Messages::Shown().size(), 1u);
  const std::string prompt = Messages::Shown()[0].request.text;
  EXPECT_NE(prompt.find("Версия ПО: №3.12"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("Серийный номер устройства: №555"), std::string::npos) << prompt;
  const std::string question = "\n\nДобавить в базу?";
  EXPECT_EQ(prompt.substr(prompt.size() - std::min(prompt.size(), question.size())), question);
  EXPECT_EQ(Messages::Shown()[0].request.buttons, platform::MsgButtons::OKCancel);
  EXPECT_EQ(filter.text(), "555");

  platform::IniFile ini(PathBazaNet + "/555&777/R88VDeviceReestr.ini");
  EXPECT_EQ(ini.ReadInteger("DeviceInfo", "TypeDevice", 0), GetParam().type);
  EXPECT_EQ(ini.ReadInteger("DeviceInfo", "Version", 0), 312);

  const auto calls = StubCalls(GetParam().library);
  ASSERT_EQ(calls.size(), 1u);
  const ConnectStubCall& call = calls[0];
  EXPECT_EQ(call.exportName, "_GetDeviceInfo");
  EXPECT_TRUE(call.onDeviceThread);
  EXPECT_FALSE(call.loger);
  EXPECT_TRUE(call.directLink);
  EXPECT_FALSE(call.adapterLink);
  EXPECT_TRUE(call.statusLabel);
  EXPECT_EQ(call.baseFolder, PathBazaNet);
  EXPECT_EQ(call.language, 1);
  EXPECT_FALSE(call.modem);
  EXPECT_FALSE(call.irda);
  EXPECT_EQ(call.portName, line->Path());
  EXPECT_EQ(call.netAddress, 7);
  EXPECT_EQ(call.portNumber, kSlot);
  EXPECT_EQ(call.adapterModuleCounter, 0);
  EXPECT_TRUE(StubCalls(GetParam().other).empty());
}

INSTANTIATE_TEST_SUITE_P(Types, IdentifyTest,
                         testing::Values(IdentifyCase{0x1800, "gkdata1800.so", "gkdata1000.so"},
                                         IdentifyCase{0x1805, "gkdata1000.so", "gkdata1800.so"},
                                         IdentifyCase{0x1A00, "gkdata1800.so", "gkdata1000.so"},
                                         IdentifyCase{0x1400, "gkdata1000.so", "gkdata1800.so"}));

TEST_F(NewConnectTest, DeclinedDeviceEndsTheSingleSearchWithoutAFolder) {
  net.AddMeter(7, 0x1405, 123456, 240);
  Open(net);
  Messages::Expect(platform::idCancel);
  Messages::Expect();
  dialog->SB1->click();
  ASSERT_TRUE(Closed());
  ASSERT_EQ(Messages::Shown().size(), 2u);
  EXPECT_EQ(Messages::Shown()[1].request.text, "Поиск завершен.");
  EXPECT_TRUE(StubCalls("gkdata1000.so").empty());
  EXPECT_FALSE(std::filesystem::exists(PathBazaNet + "/123456&0"));
}

TEST_F(NewConnectTest, AutomaticSearchGoesOnAfterAnIdentificationWithFreshRequests) {
  net.AddMeter(2, 0x1405, 42, 240);
  Open(net);
  SetLinkTimeOut(2);
  dialog->ChBAutoSearch->setChecked(true);
  Messages::Expect(platform::idOK);  // the device at 2
  Messages::Expect();                // the end of the search
  // Identification sets the link's time-out to ModemTimeOut for the rest of the search.
  dialog->ModemTimeOut = 2;
  dialog->SB1->click();
  ASSERT_TRUE(Closed(300s));
  ASSERT_EQ(Messages::Shown().size(), 2u);
  EXPECT_EQ(Messages::Shown()[1].request.text, "Поиск завершен.");
  ASSERT_EQ(StubCalls("gkdata1000.so").size(), 1u);
  EXPECT_EQ(StubCalls("gkdata1000.so")[0].netAddress, 2);
  const std::map<int, int> count = IdentityRequestsOfTheWholeSearch();
  EXPECT_EQ(count.at(1), 7);
  EXPECT_EQ(count.at(2), 1);
  EXPECT_EQ(count.at(3), 7);  // the count starts again at every address
  EXPECT_EQ(count.at(201), 7);
}

TEST_F(NewConnectTest, InfraredAndModemExcludeEachOther) {
  Open(net);
  dialog->ChBIrDA->click();
  EXPECT_FALSE(dialog->ChBModem->isEnabled());
  EXPECT_FALSE(dialog->ChBModem->isChecked());
  dialog->ChBIrDA->click();
  EXPECT_TRUE(dialog->ChBModem->isEnabled());
  dialog->ChBModem->click();
  EXPECT_FALSE(dialog->ChBIrDA->isEnabled());
}

TEST_F(NewConnectTest, ControlsCarryTheirFormNamesAndTexts) {
  Open(net);
  for (const char* name : {"ChBModem", "ChBIrDA", "Edit1", "CB1", "ChBAutoSearch", "EditDigital1",
                           "LStatus", "LPortName", "LModemString", "LNetAddress", "SB1", "BitBtn1",
                           "Timer1"})
    EXPECT_NE(dialog->findChild<QObject*>(name), nullptr) << name;
  EXPECT_EQ(dialog->windowTitle(), "Новое соединение");
  EXPECT_EQ(dialog->SB1->text(), "Старт");
  EXPECT_EQ(dialog->ChBAutoSearch->text(), "Автоматический поиск");
}

class ModemSearchTest : public NewConnectTest {
 protected:
  sim::Modem& Start(sim::Network& net, sim::Modem::Outcome outcome) {
    sim::Modem& modem = net.AddModem();
    modem.SetOutcome(outcome);
    Open(net);
    dialog->ChBModem->click();
    dialog->Edit1->setText("5551234");
    dialog->ModemTimeOut = 500;
    return modem;
  }
  // A search by modem that connects to the meter at 7, whose prompt is declined: the dialog
  // closes after "Поиск завершен.".
  sim::Modem& ConnectDeclineAndClose() {
    net.AddMeter(7, 0x1405, 31, 240);
    sim::Modem& modem = Start(net, sim::Modem::Outcome::Connect);
    Messages::Expect(platform::idCancel);
    Messages::Expect();
    dialog->SB1->click();
    EXPECT_TRUE(Closed());
    return modem;
  }
  // Waits until the test's port, closed for a hang-up, is free and open again: it is never
  // free while closed.
  void ExpectFreedOnlyOnceOpen() {
    bool freeWhileClosed = false, freeAndOpen = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
          RunOnDevice([&] {
            const bool free = ClaimPort(port);
            if (free) ReleasePort(port);
            freeWhileClosed = freeWhileClosed || (free && !port->GetOpen());
            freeAndOpen = free && port->GetOpen();
          });
          return freeAndOpen;
        },
        5s));
    EXPECT_FALSE(freeWhileClosed);
  }
  // A modem search that connects to the meter at 7 and has the device added, with no family
  // library: after the two boxes the search stays on the call.
  sim::Modem& ConnectWithTheFamilyMissing() {
    PathLib = noLibraries.path();
    net.AddMeter(7, 0x1405, 31, 240);
    sim::Modem& modem = Start(net, sim::Modem::Outcome::Connect);
    Messages::Expect(platform::idOK);  // add the device found
    Messages::Expect();                // its family library is missing
    dialog->SB1->click();
    return modem;
  }
  const testsupport::TempDir noLibraries;
};

TEST_F(ModemSearchTest, ConnectLeadsToOneIdentityRequest) {
  sim::Modem& modem = ConnectDeclineAndClose();
  EXPECT_EQ(modem.Dialed(), std::vector<std::string>{"5551234"});
  EXPECT_EQ(IdentityRequests(net).at(7), 1);
  // The dial thread ends by itself; its end reaches the dialog through the window thread's queue.
  EXPECT_TRUE(WaitUntil([&] { return dialog->DialThread == nullptr; }, 5s));
}

// Close ends the call: the line of the test has no DTR, so the port is closed for the pulse
// (the modem hangs up) and opened again; it is busy until then.
TEST_F(ModemSearchTest, CloseHangsUpTheCallAndOpensThePortAgain) {
  sim::Modem& modem = ConnectDeclineAndClose();
  ASSERT_TRUE(WaitUntil([&] { return !modem.Online(); }, 5s));
  ASSERT_TRUE(WaitUntil(
      [&] {
        bool free = false;
        RunOnDevice([&] {
          free = port->GetOpen() && ClaimPort(port);
          if (free) ReleasePort(port);
        });
        return free;
      },
      5s));
  EXPECT_EQ(modem.Dialed().size(), 1u);
}

// Close hangs the call up with the port closed for the pulse; a search the dialog starts on
// another port meanwhile keeps that port for itself, and the hung-up port is freed only once it
// is open again.
TEST_F(ModemSearchTest, SearchOnAnotherPortDuringTheHangUpKeepsItsPort) {
  sim::Modem& modem = ConnectDeclineAndClose();
  sim::Network silent;
  silent.SetEcho(sim::Echo::Frames);
  const std::unique_ptr<sim::Line> otherLine = silent.OpenPty();
  TNewDevCom* const other = OpenPort(otherLine->Path(), kSlot + 1);
  dialog->show();
  dialog->ChBModem->click();  // a direct search
  dialog->CB1->setEditText(QString::fromStdString(otherLine->Path()));
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return dialog->Port == other; }));

  // The first port, closed for the hang-up, is never free while closed; it is free once open.
  bool closedWhenSecondClaimed = false;
  RunOnDevice([&] { closedWhenSecondClaimed = !port->GetOpen(); });
  ASSERT_TRUE(closedWhenSecondClaimed) << "the hang-up ended before the second search began";
  ExpectFreedOnlyOnceOpen();
  EXPECT_FALSE(modem.Online());
  // The second search still holds its port, until it stops.
  EXPECT_TRUE(dialog->SB1->isChecked());
  EXPECT_FALSE(PortIsFree(other));
  dialog->SB1->click();
  EXPECT_TRUE(PortIsFree(other));
}

// The dial connects and the device is confirmed, but the family library is missing: the box
// says so and the search stays on the call. Stop ends the call (the modem sees the line closed)
// and frees the port once it is open again.
TEST_F(ModemSearchTest, StopAfterAMissingFamilyHangsUpTheCall) {
  sim::Modem& modem = ConnectWithTheFamilyMissing();
  ASSERT_TRUE(Messages::WaitForShown(2, 10s));
  EXPECT_TRUE(modem.Online());
  EXPECT_TRUE(dialog->SB1->isChecked());
  dialog->SB1->click();  // Stop
  EXPECT_TRUE(WaitUntil([&] { return !modem.Online(); }, 5s));
  EXPECT_TRUE(WaitUntil(
      [&] {
        bool open = false;
        RunOnDevice([&] { open = port->GetOpen(); });
        return open && PortIsFree();
      },
      5s));
  EXPECT_EQ(modem.Dialed().size(), 1u);
}

// Stop while the modem is still dialling: the dial is ended and the line closed for the
// hang-up, so the modem never comes online; the port is never free while closed and is free
// once open again. Stop returns at once, not when the dial would have ended.
TEST_F(ModemSearchTest, StopDuringTheDialLeavesNoCallUp) {
  net.AddMeter(7, 0x1405, 31, 240);
  sim::Modem& modem = Start(net, sim::Modem::Outcome::Connect);
  modem.SetDialTime(1500ms);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return !modem.Dialed().empty(); }, 5s));
  testsupport::Pump(200ms);
  dialog->SB1->click();  // Stop
  EXPECT_FALSE(dialog->SB1->isChecked());
  EXPECT_FALSE(modem.Online());
  EXPECT_EQ(dialog->DialThread, nullptr);

  ExpectFreedOnlyOnceOpen();
  testsupport::Pump(2000ms);  // past the dial's time
  EXPECT_FALSE(modem.Online());
  EXPECT_EQ(modem.Dialed().size(), 1u);
  EXPECT_TRUE(IdentityRequests(net).empty());
}

// A modem search on a device whose family library is missing, stopped after "CONNECT": the call
// is hung up and the port freed once open again.
class ModemPortTest : public ModemSearchTest {
 protected:
  sim::Modem& ConnectAndStop() {
    sim::Modem& modem = ConnectWithTheFamilyMissing();
    EXPECT_TRUE(Messages::WaitForShown(2, 10s));
    dialog->SB1->click();  // Stop
    EXPECT_TRUE(WaitUntil(
        [&] {
          bool open = false;
          RunOnDevice([&] { open = port->GetOpen(); });
          return open && PortIsFree() && !modem.Online();
        },
        5s));
    return modem;
  }
  // Over the next `time`, the test's port stays open and free or held as given.
  void ExpectPortOpenFor(bool free, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    bool alwaysOpen = true, asGiven = true;
    while (std::chrono::steady_clock::now() < end) {
      RunOnDevice([&] { alwaysOpen = alwaysOpen && port->GetOpen(); });
      asGiven = asGiven && PortIsFree() == free;
      testsupport::Pump(20ms);
    }
    EXPECT_TRUE(alwaysOpen);
    EXPECT_TRUE(asGiven);
  }
};

// Close after the Stop's hang-up is over touches the port no more.
TEST_F(ModemPortTest, CloseAfterTheStopsHangUpLeavesThePortAlone) {
  ConnectAndStop();
  dialog->BitBtn1->click();
  EXPECT_FALSE(dialog->isVisible());
  ExpectPortOpenFor(true, 800ms);
}

// The dialog opened again, the Modem box still ticked, while an update holds the port of its
// last search: Close without a search leaves the update's port open and held.
TEST_F(ModemPortTest, CloseWithoutASearchLeavesThePortOfOtherWorkAlone) {
  ConnectAndStop();
  dialog->BitBtn1->click();
  RunOnDevice([this] { ASSERT_TRUE(ClaimPort(port)); });  // the update
  dialog->show();
  ASSERT_TRUE(dialog->ChBModem->isChecked());
  dialog->BitBtn1->click();
  ExpectPortOpenFor(false, 800ms);
  RunOnDevice([this] { ReleasePort(port); });
}

// After a connected search ended by Stop, a new modem search stopped before it dials has no
// call to hang up: its port is free at once and stays open.
TEST_F(ModemPortTest, StopBeforeTheDialOfTheNextSearchHangsNothingUp) {
  sim::Modem& modem = ConnectAndStop();
  dialog->LStatus->clear();
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return !dialog->LStatus->text().isEmpty(); }, 5s));  // port found
  dialog->SB1->click();  // Stop within the line pulse
  ExpectPortOpenFor(true, 800ms);
  EXPECT_EQ(modem.Dialed().size(), 1u);
}

struct DialFailure {
  const char* name;
  sim::Modem::Outcome outcome;
  std::vector<std::string> status;  // the texts the status may end with
};

class ModemFailureTest : public ModemSearchTest, public testing::WithParamInterface<DialFailure> {};

TEST_P(ModemFailureTest, EndsTheSearchWithItsStatusWord) {
  net.AddMeter(7, 0x1405, 31, 240);
  Start(net, GetParam().outcome);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([this] { return !dialog->SB1->isChecked(); }, 10s));
  ASSERT_TRUE(WaitUntil([this] { return dialog->DialThread == nullptr; }, 10s));
  const std::string status = dialog->LStatus->text().toStdString();
  EXPECT_NE(std::find(GetParam().status.begin(), GetParam().status.end(), status),
            GetParam().status.end())
      << status;
  EXPECT_TRUE(IdentityRequests(net).empty());
  EXPECT_TRUE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ModemFailureTest,
    testing::Values(DialFailure{"Busy", sim::Modem::Outcome::Busy, {"BUSY"}},
                    DialFailure{"NoCarrier", sim::Modem::Outcome::NoCarrier,
                                {"NOCARRIER", "NOCARRIERR"}},
                    DialFailure{"NoDialtone", sim::Modem::Outcome::NoDialtone, {"NODIALTONE"}},
                    DialFailure{"NoAnswer", sim::Modem::Outcome::NoAnswer, {"NO ANSWER"}}),
    [](const testing::TestParamInfo<DialFailure>& info) { return info.param.name; });

TEST_F(ModemSearchTest, CloseEndsARunningDial) {
  Start(net, sim::Modem::Outcome::Silent);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([this] { return dialog->DialThread != nullptr; }));
  dialog->BitBtn1->click();
  EXPECT_FALSE(dialog->isVisible());
  ASSERT_TRUE(WaitUntil([this] { return dialog->DialThread == nullptr; }, 5s));
}

TEST_F(ModemSearchTest, DirectSearchAfterAModemSearchSendsTheWakeUpByteAgain) {
  net.AddMeter(7, 0x1405, 31, 240);
  Start(net, sim::Modem::Outcome::Busy);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([this] { return !dialog->SB1->isChecked() && !dialog->DialThread; }, 10s));
  dialog->ChBModem->click();
  dialog->SB1->click();
  bool sendNullByte = false;
  ASSERT_TRUE(WaitUntil([&] {
    RunOnDevice([&] { sendNullByte = dialog->NewNetGk6x6->SendNullByte; });
    return sendNullByte;
  }));
  dialog->SB1->click();
}

TEST_F(NewConnectTest, PortBusyWithOtherWorkStartsNoSearch) {
  Open(net);
  RunOnDevice([this] { ASSERT_TRUE(ClaimPort(port)); });
  dialog->SB1->click();
  EXPECT_TRUE(WaitUntil([this] { return dialog->LStatus->text() == "Порт занят"; }));
  EXPECT_FALSE(dialog->SB1->isChecked());
  testsupport::Pump(100ms);
  EXPECT_TRUE(net.Frames().empty());
  RunOnDevice([this] { ReleasePort(port); });
}

TEST_F(NewConnectTest, SearchHoldsItsPortUntilItStops) {
  Open(net);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([this] { return !IdentityRequests(net).empty(); }));
  bool free = true;
  RunOnDevice([&] { free = ClaimPort(port); });
  EXPECT_FALSE(free);
  dialog->SB1->click();  // stop
  RunOnDevice([&] {
    free = ClaimPort(port);
    ReleasePort(port);
  });
  EXPECT_TRUE(free);
}

// How the operator closes the dialog.
enum class CloseWay { Escape, WindowClose };

class CloseWayTest : public NewConnectTest, public testing::WithParamInterface<CloseWay> {
 protected:
  void CloseTheDialog() {
    if (GetParam() == CloseWay::Escape)
      QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
      dialog->close();
  }
};

// Esc and the window's close button stop the search as the close button does: nothing more is
// asked and the port is free.
TEST_P(CloseWayTest, StopsTheSearchAndFreesThePort) {
  Open(net);
  SetLinkTimeOut(20);
  dialog->ChBAutoSearch->setChecked(true);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([this] { return IdentityRequests(net).size() >= 2; }));
  CloseTheDialog();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->SB1->isChecked());
  ExpectNothingMoreSent(net);
  EXPECT_TRUE(PortIsFree());
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseWayTest,
                         testing::Values(CloseWay::Escape, CloseWay::WindowClose),
                         [](const testing::TestParamInfo<CloseWay>& p) {
                           return std::string(p.param == CloseWay::Escape ? "Escape" : "WindowClose");
                         });

// The link keeps its previous address (5 as designed) for a typed one outside 1..238; the
// register is given the address the link asked.
class OutsideAddressTest : public NewConnectTest, public testing::WithParamInterface<const char*> {};

TEST_P(OutsideAddressTest, RegistersTheAddressTheLinkAsked) {
  net.AddMeter(5, 0x1405, 555, 240);
  Open(net);
  dialog->EditDigital1->setText(GetParam());
  Messages::Expect(platform::idOK);
  dialog->SB1->click();
  ASSERT_TRUE(Closed());
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_NE(Messages::Shown()[0].request.text.find("№555"), std::string::npos);
  const auto calls = StubCalls("gkdata1000.so");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].netAddress, 5);
}

INSTANTIATE_TEST_SUITE_P(Typed, OutsideAddressTest, testing::Values("0", "240", "300", "65541"));

// The window system's show (a restore from minimised) keeps the running search's texts.
TEST_F(NewConnectTest, RestoringFromMinimisedKeepsTheSearchTexts) {
  Open(net);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([this] { return dialog->SB1->text() == "Стоп"; }));
  // Delivered as the window system delivers it (sendEvent would mark it as the program's own).
  QShowEvent restore;
  QSpontaneKeyEvent::setSpontaneous(&restore);
  static_cast<QObject*>(dialog.get())->event(&restore);
  EXPECT_EQ(dialog->SB1->text(), "Стоп");
  EXPECT_EQ(dialog->LStatus->text(), "Поиск прибора");
  dialog->SB1->click();  // stop
}

}  // namespace
}  // namespace connecttest
