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
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>

#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/PortClaims.h"
#include "components/widgets/EditDigital.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "platform/DeviceThread.h"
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
  // Time enough for the answer at 2 on a loaded machine: a late answer would count as a
  // time-out and be asked again.
  SetLinkTimeOut(500);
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
  // Opens a line to `other` (echoing frames) in the next slot and types it into the port box;
  // `line` keeps it open.
  TNewDevCom* ChooseSecondPort(sim::Network& other, std::unique_ptr<sim::Line>& line) {
    other.SetEcho(sim::Echo::Frames);
    line = other.OpenPty();
    TNewDevCom* const opened = OpenPort(line->Path(), kSlot + 1);
    dialog->CB1->setEditText(QString::fromStdString(line->Path()));
    return opened;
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
  std::unique_ptr<sim::Line> otherLine;
  dialog->show();
  dialog->ChBModem->click();  // a direct search
  TNewDevCom* const other = ChooseSecondPort(silent, otherLine);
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
  EXPECT_TRUE(WaitUntil([&] { return PortIsFree(other); }, 2s));  // once the pulse has DTR on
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

// The moments at which a modem search can be stopped or closed.
enum class SearchMoment { AtStart, InTheLinePulse, AsTheDialStarts, DuringTheDial, AtConnect, AfterConnect };
enum class SearchEnd { Stop, Close };
struct MomentCase {
  const char* name;
  SearchMoment moment;
  SearchEnd end;
};

void PrintTo(const MomentCase& c, std::ostream* out) { *out << c.name; }

class SearchMomentTest : public ModemPortTest, public testing::WithParamInterface<MomentCase> {
 protected:
  // Starts a modem search to a silent network (a meter with no family library for
  // AfterConnect) and brings it to `moment`.
  sim::Modem& StartAndReach(SearchMoment moment) {
    if (moment == SearchMoment::AfterConnect) {
      sim::Modem& modem = ConnectWithTheFamilyMissing();
      EXPECT_TRUE(Messages::WaitForShown(2, 10s));
      return modem;
    }
    sim::Modem& modem = Start(net, sim::Modem::Outcome::Connect);
    if (moment == SearchMoment::DuringTheDial) modem.SetDialTime(1500ms);
    dialog->SB1->click();
    switch (moment) {
      case SearchMoment::AtStart:
        break;
      case SearchMoment::InTheLinePulse:
        EXPECT_TRUE(WaitUntil([&] { return !dialog->LStatus->text().isEmpty(); }, 5s));
        break;
      case SearchMoment::AsTheDialStarts:
        EXPECT_TRUE(WaitUntil([&] { return dialog->DialThread != nullptr; }, 5s));
        break;
      case SearchMoment::DuringTheDial:
        EXPECT_TRUE(WaitUntil([&] { return !modem.Dialed().empty(); }, 5s));
        testsupport::Pump(200ms);
        break;
      case SearchMoment::AtConnect:
        EXPECT_TRUE(WaitUntil([&] { return dialog->LStatus->text() == "CONNECT"; }, 5s));
        break;
      case SearchMoment::AfterConnect:
        break;
    }
    return modem;
  }
  void End(SearchEnd end) {
    if (end == SearchEnd::Stop) {
      dialog->SB1->click();
      EXPECT_FALSE(dialog->SB1->isChecked());
    } else {
      dialog->BitBtn1->click();
      EXPECT_FALSE(dialog->isVisible());
    }
  }
};

// Whatever moment Stop or Close comes at, the search ends with no call up, the port open and
// free (a port being hung up is free only once it is open again) and the dialog's handlers off
// it; a next search on the port dials.
TEST_P(SearchMomentTest, EndsWithNoCallUpAndThePortFreeForTheNextSearch) {
  sim::Modem& modem = StartAndReach(GetParam().moment);
  End(GetParam().end);
  EXPECT_EQ(dialog->DialThread, nullptr);
  ExpectFreedOnlyOnceOpen();
  testsupport::Pump(GetParam().moment == SearchMoment::DuringTheDial ? 1500ms : 100ms);
  EXPECT_FALSE(modem.Online());
  bool handlersOff = false;
  RunOnDevice([&] {
    handlersOff = !port->OnAllReceive && !port->GetComm()->OnConnect && !port->OnModemConnect;
  });
  EXPECT_TRUE(handlersOff);
  ExpectPortOpenFor(true, 300ms);

  const size_t dialled = modem.Dialed().size();
  if (GetParam().end == SearchEnd::Close) dialog->show();
  dialog->LStatus->clear();
  dialog->SB1->click();
  EXPECT_TRUE(WaitUntil([&] { return modem.Dialed().size() == dialled + 1; }, 5s));
  dialog->BitBtn1->click();
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SearchMomentTest,
    testing::Values(MomentCase{"StopAtStart", SearchMoment::AtStart, SearchEnd::Stop},
                    MomentCase{"CloseAtStart", SearchMoment::AtStart, SearchEnd::Close},
                    MomentCase{"StopInTheLinePulse", SearchMoment::InTheLinePulse, SearchEnd::Stop},
                    MomentCase{"CloseInTheLinePulse", SearchMoment::InTheLinePulse, SearchEnd::Close},
                    MomentCase{"StopAsTheDialStarts", SearchMoment::AsTheDialStarts, SearchEnd::Stop},
                    MomentCase{"CloseAsTheDialStarts", SearchMoment::AsTheDialStarts, SearchEnd::Close},
                    MomentCase{"StopDuringTheDial", SearchMoment::DuringTheDial, SearchEnd::Stop},
                    MomentCase{"CloseDuringTheDial", SearchMoment::DuringTheDial, SearchEnd::Close},
                    MomentCase{"StopAtConnect", SearchMoment::AtConnect, SearchEnd::Stop},
                    MomentCase{"CloseAtConnect", SearchMoment::AtConnect, SearchEnd::Close},
                    MomentCase{"StopAfterConnect", SearchMoment::AfterConnect, SearchEnd::Stop},
                    MomentCase{"CloseAfterConnect", SearchMoment::AfterConnect, SearchEnd::Close}),
    [](const testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

// Close right after Start on a second port, after a stopped search on the first: the second
// port is not left held.
TEST_F(ModemPortTest, CloseRightAfterStartOnASecondPortFreesIt) {
  Open(net);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return dialog->Port == port; }, 5s));
  dialog->SB1->click();  // Stop
  sim::Network second;
  std::unique_ptr<sim::Line> secondLine;
  TNewDevCom* const other = ChooseSecondPort(second, secondLine);
  dialog->SB1->click();
  dialog->BitBtn1->click();
  EXPECT_TRUE(WaitUntil([&] { return PortIsFree(other); }, 2s));
  EXPECT_TRUE(PortIsFree());
}

// Runs a task on the window thread after the current one, before the window tasks posted from
// now on.
class Soon : public QObject {
 public:
  explicit Soon(std::function<void()> task) : task_(std::move(task)) {}
  static void Post(std::function<void()> task) {
    QCoreApplication::postEvent(new Soon(std::move(task)), new QEvent(QEvent::User),
                                Qt::HighEventPriority);
  }
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    task_();
    deleteLater();
    return true;
  }

 private:
  std::function<void()> task_;
};

// Put in front of a port's reply handler: after handing on the first block that holds `word`,
// it steps back and keeps the device thread for up to 300 ms or until opened, so that what
// the block sets going elsewhere (a dial thread's end) reaches the window only after it.
struct ReplyGate {
  ReplyGate(TNewDevCom* gated, const char* awaited) : port(gated), word(awaited) {}
  TNewDevCom* port;
  const char* word;
  TNewDevCom::TAllReceiveEvent next;
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  bool held = false;

  void Received(const uint8_t* bytes, uint32_t count) {
    next(bytes, count);
    if (held || std::string(reinterpret_cast<const char*>(bytes), count).find(word) == std::string::npos)
      return;
    held = true;
    port->OnAllReceive = next;
    std::unique_lock lock(mutex);
    opened.wait_for(lock, 300ms, [this] { return open; });
  }
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
};

// A dial answered BUSY stops the search; Start pressed before the dial's end reaches the window
// begins a search of its own, which the ended dial does not stop: it dials.
TEST_F(ModemSearchTest, StartRightAfterABusyDialIsANewSearch) {
  sim::Modem& modem = Start(net, sim::Modem::Outcome::Busy);
  modem.SetDialTime(300ms);
  ReplyGate gate(port, "BUSY");
  bool restarted = false;
  QObject::connect(dialog->SB1, &QToolButton::toggled, dialog.get(), [&](bool down) {
    if (down || restarted) return;
    restarted = true;
    modem.SetOutcome(sim::Modem::Outcome::Silent);
    Soon::Post([&] {
      dialog->SB1->click();
      gate.Open();
    });
  });
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return dialog->DialThread != nullptr; }, 5s));
  TVqModemConnectThr* const dial = dialog->DialThread;
  ASSERT_TRUE(WaitUntil(
      [&] {
        bool bound = false;
        RunOnDevice([&] {
          bound = port->OnAllReceive.object == dial;
          if (!bound) return;
          gate.next = port->OnAllReceive;
          port->OnAllReceive = TNewDevCom::TAllReceiveEvent::Of<&ReplyGate::Received>(&gate);
        });
        return bound;
      },
      5s));
  ASSERT_TRUE(WaitUntil([&] { return restarted; }, 5s));
  EXPECT_TRUE(WaitUntil([&] { return modem.Dialed().size() == 2; }, 5s));
  EXPECT_TRUE(dialog->SB1->isChecked());
  EXPECT_NE(dialog->LStatus->text(), "BUSY");
  dialog->BitBtn1->click();
}

// After a modem search on the first port was stopped, the dialog searches by modem on a second
// port (its modem silent) while an update dials on the first and gets BUSY: the update's replies
// do not reach the dialog, its search goes on.
TEST_F(ModemSearchTest, RepliesOfOtherWorkOnALeftPortDoNotReachTheSearch) {
  sim::Modem& modem = Start(net, sim::Modem::Outcome::Connect);
  modem.SetDialTime(1500ms);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return !modem.Dialed().empty(); }, 5s));
  dialog->SB1->click();  // Stop
  ExpectFreedOnlyOnceOpen();

  sim::Network second;
  second.AddModem().SetOutcome(sim::Modem::Outcome::Silent);
  std::unique_ptr<sim::Line> secondLine;
  ChooseSecondPort(second, secondLine);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return dialog->DialThread != nullptr; }, 5s));

  // The update on the first port.
  modem.SetOutcome(sim::Modem::Outcome::Busy);
  modem.SetDialTime(20ms);
  RunOnDevice([this] {
    ASSERT_TRUE(ClaimPort(port));
    port->SetReceiveType(rtAll);
  });
  bool dialEnded = false;
  struct End {
    bool* ended;
    void OnTerminate(void*) { *ended = true; }
  } end{&dialEnded};
  StartDial(port, "777", TNotifyEvent::Of<&End::OnTerminate>(&end));
  ASSERT_TRUE(WaitUntil([&] { return dialEnded; }, 5s));
  testsupport::Pump(200ms);
  EXPECT_TRUE(dialog->SB1->isChecked());
  EXPECT_NE(dialog->LStatus->text(), "BUSY");
  dialog->BitBtn1->click();
  RunOnDevice([this] { ReleasePort(port); });
}

// A direct search stopped or closed just after its port was found; then an update takes the
// port once it is free and sets DTR on, RTS off: the search's line pulse touches the port no
// more.
class LinePulseEndTest : public NewConnectTest, public testing::WithParamInterface<SearchEnd> {};

TEST_P(LinePulseEndTest, LeavesTheLinesOfTheNextHolderAlone) {
  Open(net);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return !dialog->LStatus->text().isEmpty(); }, 5s));
  if (GetParam() == SearchEnd::Stop)
    dialog->SB1->click();
  else
    dialog->BitBtn1->click();
  // Close drops DTR and keeps the port until DTR is on again.
  ASSERT_TRUE(WaitUntil([&] { return PortIsFree(); }, 2s));
  RunOnDevice([this] {
    ASSERT_TRUE(ClaimPort(port));
    port->SetDTR(true);
    port->SetRTS(false);
  });
  bool linesKept = true;
  const auto until = std::chrono::steady_clock::now() + 900ms;
  while (std::chrono::steady_clock::now() < until) {
    RunOnDevice([&] { linesKept = linesKept && port->GetDTR() && !port->GetRTS(); });
    testsupport::Pump(10ms);
  }
  EXPECT_TRUE(linesKept);
  RunOnDevice([this] { ReleasePort(port); });
}

INSTANTIATE_TEST_SUITE_P(Ends, LinePulseEndTest, testing::Values(SearchEnd::Stop, SearchEnd::Close),
                         [](const testing::TestParamInfo<SearchEnd>& info) {
                           return std::string(info.param == SearchEnd::Stop ? "Stop" : "Close");
                         });

// The link's time-out and an identity answer of a search fire just before Stop and a new Start:
// they reach the window after the new search has begun and must not act on it (no prompt, no
// identity request during the new search's line pulse).
TEST_F(NewConnectTest, EventsOfAStoppedSearchDoNotActOnTheNextOne) {
  Open(net);
  SetLinkTimeOut(5000);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([this] { return !IdentityRequests(net).empty(); }, 5s));
  testsupport::Pump(100ms);
  const size_t asked = IdentityRequests(net).at(7);
  std::promise<void> fired;
  platform::PostToDevice([&] {
    TNewNetGk_6x6* const link = dialog->NewNetGk6x6;
    link->OnTimeOut(link);
    SIDDevice identity;
    identity.TypeDevice = 0x1405;
    identity.SerialDevice = 31;
    link->OnReceivedIDDevice(&identity);
    fired.set_value();
  });
  fired.get_future().wait();
  dialog->SB1->click();  // Stop
  dialog->SB1->click();  // Start
  testsupport::Pump(500ms);  // within the new search's line pulse
  EXPECT_TRUE(Messages::Shown().empty());
  EXPECT_EQ(IdentityRequests(net).at(7), asked);
  EXPECT_TRUE(dialog->SB1->isChecked());
  dialog->BitBtn1->click();
}

// Start at once after a Stop at CONNECT: the port is closed for the hang-up, so the search is
// refused as busy (no box); once the hang-up is over, Start dials again.
TEST_F(ModemSearchTest, StartDuringTheHangUpIsRefusedAsBusy) {
  sim::Modem& modem = Start(net, sim::Modem::Outcome::Connect);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return dialog->LStatus->text() == "CONNECT"; }, 5s));
  dialog->SB1->click();  // Stop
  dialog->SB1->click();  // Start
  EXPECT_TRUE(WaitUntil([&] { return dialog->LStatus->text() == "Порт занят"; }, 5s));
  EXPECT_FALSE(dialog->SB1->isChecked());
  ExpectFreedOnlyOnceOpen();
  dialog->SB1->click();
  EXPECT_TRUE(WaitUntil([&] { return modem.Dialed().size() == 2; }, 5s));
  dialog->BitBtn1->click();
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
  EXPECT_TRUE(WaitUntil([this] { return PortIsFree(); }, 2s));  // once Close's DTR drop is over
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
