// A search dialog frees a port only with its line at rest (DTR on, the port open, no call up),
// and no step of a search acts after the search has ended: the DTR drops of the line pulse and
// of Close, a hang-up by DTR, the adapter dialog's wake step and a family plug-in's late end.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <chrono>

#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/FR88V_NewConnectLoger.h"
#include "app/connect/PortClaims.h"
#include "components/widgets/EditDigital.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "tests/connect/ConnectFixture.h"
#include "tests/connect/WatchedLine.h"

namespace connecttest {
namespace {

using namespace std::chrono_literals;

constexpr int kSlot = 5;
constexpr char kPortBusy[] = "Порт занят";

class LineAtRestTest : public ConnectFixture {
 protected:
  // The port of `net` (frames echoed), watched, with modem lines when `modem` is given.
  TNewDevCom* OpenWatched(sim::Modem* modem = nullptr) {
    net.SetEcho(sim::Echo::Frames);
    line = net.OpenPty();
    watch = std::make_shared<LineWatch>(net, modem);
    return OpenPort(line->Path(), kSlot, WatchedOpener(watch));
  }
  void OpenDialog() {
    dialog = std::make_unique<TFR88V_NewConnect>();
    dialog->Ports = ports.data();
    dialog->BaseFolder = PathBazaNet;
    dialog->show();
    dialog->CB1->setEditText(QString::fromStdString(line->Path()));
  }
  bool Dtr() {
    bool on = false;
    RunOnDevice([&] { on = port->GetDTR(); });
    return on;
  }
  // Waits for the search's line pulse to drop DTR.
  bool PulseDropsDtr() {
    return WaitUntil([&] { return !dialog->LStatus->text().isEmpty() && !Dtr(); }, 5s);
  }
  // The stand-in update tries the port until it takes it: never while DTR is off or the port
  // closed; once it holds the port, DTR stays on and nothing touches the line for `hold`.
  void UpdateTakesThePortAtRest(std::chrono::milliseconds hold = 900ms) {
    bool takenNotAtRest = false, taken = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
          RunOnDevice([&] {
            if (!ClaimPort(port)) return;
            taken = true;
            takenNotAtRest = !port->GetOpen() || !port->GetDTR();
            watch->SetHeldByOther(true);
          });
          return taken;
        },
        3s));
    EXPECT_FALSE(takenNotAtRest) << "the port was free with its line down";
    testsupport::Pump(hold);
    RunOnDevice([&] {
      EXPECT_TRUE(port->GetDTR());
      watch->SetHeldByOther(false);
      ReleasePort(port);
    });
    EXPECT_EQ(watch->Intrusions(), std::vector<std::string>{});
  }
  void TearDown() override {
    dialog.reset();
    loger.reset();
    ConnectFixture::TearDown();
  }

  sim::Network net;
  std::unique_ptr<sim::Line> line;
  std::shared_ptr<LineWatch> watch;
  std::unique_ptr<TFR88V_NewConnect> dialog;
  std::unique_ptr<TFR88V_NewConnectLoger> loger;
};

// Stop or Close while the search's line pulse has DTR down, or Close after the pulse (its own
// DTR drop): the port stays held until DTR is on again, then an update takes it with DTR on and
// the dialog touches it no more.
enum class PulseEnd { StopInThePulse, CloseInThePulse, CloseAfterThePulse };

class PulseEndTest : public LineAtRestTest, public testing::WithParamInterface<PulseEnd> {};

TEST_P(PulseEndTest, FreesThePortOnlyWithDtrOn) {
  OpenWatched();
  OpenDialog();
  dialog->SB1->click();
  ASSERT_TRUE(PulseDropsDtr());
  if (GetParam() == PulseEnd::CloseAfterThePulse) {
    ASSERT_TRUE(WaitUntil([&] { return !IdentityRequests(net).empty(); }, 5s));
  }
  if (GetParam() == PulseEnd::StopInThePulse)
    dialog->SB1->click();
  else
    dialog->BitBtn1->click();
  UpdateTakesThePortAtRest();
  // The dialog searches again on the port.
  if (GetParam() != PulseEnd::StopInThePulse) dialog->show();
  const int asked = IdentityRequests(net)[7];
  dialog->SB1->click();
  EXPECT_TRUE(WaitUntil([&] { return IdentityRequests(net)[7] > asked; }, 5s));
  dialog->BitBtn1->click();
}

INSTANTIATE_TEST_SUITE_P(Ends, PulseEndTest,
                         testing::Values(PulseEnd::StopInThePulse, PulseEnd::CloseInThePulse,
                                         PulseEnd::CloseAfterThePulse),
                         [](const testing::TestParamInfo<PulseEnd>& info) {
                           switch (info.param) {
                             case PulseEnd::StopInThePulse: return "StopInThePulse";
                             case PulseEnd::CloseInThePulse: return "CloseInThePulse";
                             default: return "CloseAfterThePulse";
                           }
                         });

// On a port with modem lines the call is hung up by DTR: Stop at CONNECT and Start at once is
// refused as busy, and so is an update, until DTR is on again; the call is down by then.
TEST_F(LineAtRestTest, HangUpByDtrHoldsThePortUntilDtrIsBack) {
  sim::Modem& modem = net.AddModem();
  OpenWatched(&modem);
  OpenDialog();
  dialog->ChBModem->click();
  dialog->Edit1->setText("5551234");
  dialog->ModemTimeOut = 500;
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return dialog->LStatus->text() == "CONNECT"; }, 5s));
  dialog->SB1->click();  // Stop
  dialog->SB1->click();  // Start
  EXPECT_TRUE(WaitUntil([&] { return dialog->LStatus->text() == kPortBusy; }, 5s));
  EXPECT_FALSE(dialog->SB1->isChecked());
  bool open = false;
  RunOnDevice([&] { open = port->GetOpen(); });
  EXPECT_TRUE(open);  // hung up by DTR, not by closing the port
  EXPECT_FALSE(modem.Online());
  UpdateTakesThePortAtRest(300ms);
  dialog->SB1->click();
  EXPECT_TRUE(WaitUntil([&] { return modem.Dialed().size() == 2; }, 5s));
  dialog->BitBtn1->click();
}

// The adapter dialog closed within its 100 ms wake step: nothing is asked, no prompt comes, and
// the port is free with its line untouched for the next holder.
TEST_F(LineAtRestTest, AdapterDialogClosedBeforeItsWakeStepAsksNothing) {
  sim::Adapter& adapter = net.AddAdapter();
  adapter.SetModuleCounter(1);
  adapter.SetSlotRecord(0, SlotRecord(1, 11));
  net.SetEcho(sim::Echo::None);
  line = net.OpenPty();
  watch = std::make_shared<LineWatch>(net, nullptr);
  OpenPort(line->Path(), kSlot, WatchedOpener(watch));
  loger = std::make_unique<TFR88V_NewConnectLoger>();
  loger->Ports = ports.data();
  loger->BaseFolder = PathBazaLoger;
  loger->CB1->setEditText(QString::fromStdString(line->Path()));
  loger->show();
  loger->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return loger->Port == port; }, 5s));
  loger->BitBtn1->click();
  UpdateTakesThePortAtRest(300ms);
  EXPECT_TRUE(net.Frames().empty());
  EXPECT_TRUE(Messages::Shown().empty());
}

// A family plug-in whose end comes after Stop and a new Start: the end belongs to the stopped
// search and does not end the new one.
TEST_F(LineAtRestTest, AnIdentificationsLateEndDoesNotEndTheNextSearch) {
  net.AddMeter(2, 0x1405, 31, 240);
  OpenWatched();
  OpenDialog();
  RunOnDevice([this] { dialog->NewNetGk6x6->SetTimeOut(300); });
  dialog->EditDigital1->setText("2");
  auto hold = reinterpret_cast<void (*)(bool)>(
      platform::FindExport(Stub("gkdata1000.so"), "StubConnectHoldReports"));
  auto release = reinterpret_cast<void (*)()>(
      platform::FindExport(Stub("gkdata1000.so"), "StubConnectReleaseReports"));
  ASSERT_TRUE(hold && release);
  hold(true);
  Messages::Expect(platform::idOK);
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([&] { return StubCalls("gkdata1000.so").size() == 1; }, 10s));
  dialog->SB1->click();  // Stop
  dialog->EditDigital1->setText("9");
  dialog->SB1->click();  // Start: a silent address
  ASSERT_TRUE(WaitUntil([&] { return IdentityRequests(net)[9] >= 1; }, 5s));
  RunOnDevice(release);
  testsupport::Pump(300ms);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->SB1->isChecked());
  dialog->BitBtn1->click();
}

}  // namespace
}  // namespace connecttest
