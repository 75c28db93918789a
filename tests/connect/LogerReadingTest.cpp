// The reading that the adapter dialog starts after OK is work of its own: while it reads the
// listed devices one after the other, the operator opens the dialog again, closes it, starts a
// search on the reading's line or on another, lists a second adapter. None of it frees the
// reading's port, sends on it, or changes which devices it reads.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <chrono>

#include "app/connect/FR88V_NewConnectLoger.h"
#include "app/connect/PortClaims.h"
#include "platform/MessageService.h"
#include "tests/connect/ConnectFixture.h"
#include "tests/connect/WatchedLine.h"

namespace connecttest {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kModuleInfoCode = 0x81;
constexpr char kPortBusy[] = "Порт занят";

// A watched line to a network of its own, opened in a port slot.
struct AdapterLine {
  sim::Network net;
  std::unique_ptr<sim::Line> line;
  std::shared_ptr<LineWatch> watch;
  TNewDevCom* port = nullptr;
  int slot = 0;

  std::vector<int> SlotsAsked() const {
    std::vector<int> asked;
    for (const sim::Bytes& frame : net.Frames())
      if (frame.size() > 3 && frame[2] == kModuleInfoCode) asked.push_back(frame[3]);
    return asked;
  }
};

class LogerReadingTest : public ConnectFixture {
 protected:
  // Adapter A lists devices 11&1 and 22&2; line B has an adapter listing 44&4, 55&5 and 66&6
  // when `secondAdapter`, else nothing answers there.
  void Open(bool secondAdapter) {
    AddListingAdapter(a.net, {{1, 11}, {2, 22}});
    if (secondAdapter) AddListingAdapter(b.net, {{4, 44}, {5, 55}, {6, 66}});
    for (AdapterLine* at : {&a, &b}) {
      at->line = at->net.OpenPty();
      at->watch = std::make_shared<LineWatch>(at->net, nullptr);
      at->slot = at == &a ? 4 : 6;
      at->port = OpenPort(at->line->Path(), at->slot, WatchedOpener(at->watch));
    }
    dialog = std::make_unique<TFR88V_NewConnectLoger>();
    dialog->Ports = ports.data();
    dialog->BaseFolder = PathBazaLoger;
    ASSERT_TRUE(readings.Found());
    readings.Hold();
  }
  void TearDown() override {
    Messages::Install();
    while (!HeldReadings().empty()) EndReading(0);
    if (dialog) WaitUntil([this] { return !dialog->ReadingUnderWay(); });
    dialog.reset();
    ConnectFixture::TearDown();
  }

  // Start on `at`: the prompt is answered OK, the listing runs and the identification ends.
  void ListOn(AdapterLine& at) {
    dialog->CB1->setEditText(QString::fromStdString(at.line->Path()));
    dialog->show();
    dialog->SB1->click();
    ASSERT_TRUE(WaitUntil([this] { return !dialog->isVisible(); }, 10s));
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
  }
  // The main window after OK: the listed devices, registered on `at`'s slot, are read.
  void StartReading(const AdapterLine& at) {
    listed.Register(dialog->ListedFolders, at.slot);
    dialog->Devices = listed.Table();
    dialog->WalkIndex = 0;
    dialog->ReadNextLogerDevice();
  }
  std::vector<std::string> HeldReadings() const { return readings.Held(); }
  bool ReadingOf(const std::string& folder) {
    return WaitUntil([&] { return HeldReadings() == std::vector<std::string>{folder}; }, 5s);
  }
  void EndReading(size_t index) const { readings.End(index); }
  // The devices handed to the family plug-in's reading, in order.
  static std::vector<std::string> Read() {
    std::vector<std::string> folders;
    for (const ConnectStubCall& call : StubCalls("gkdata1000.so"))
      if (call.exportName == "_UpDadaBaza") folders.push_back(call.deviceFolder);
    return folders;
  }
  std::string Folder(const char* name) const { return PathBazaLoger + "/" + name; }
  // Ends the device readings of A one by one: 11&1 is under way, 22&2 follows; the port stays
  // held until the reading is over, then it is free.
  void ReadingOfAGoesOn() {
    ASSERT_FALSE(PortIsFree(a.port));
    EndReading(0);
    ASSERT_TRUE(ReadingOf(Folder("22&2")));
    EXPECT_FALSE(PortIsFree(a.port));
    EndReading(0);
    EXPECT_TRUE(WaitUntil([this] { return !dialog->ReadingUnderWay(); }));
    EXPECT_TRUE(WaitUntil([this] { return PortIsFree(a.port); }));
  }

  // A is listed and its reading is under way at its first device; from then on nothing else
  // may touch A's line.
  void StartReadingOfA() {
    Messages::Expect(platform::idOK);
    ASSERT_NO_FATAL_FAILURE(ListOn(a));
    StartReading(a);
    ASSERT_TRUE(ReadingOf(Folder("11&1")));
    a.watch->SetHeldByOther(true);
    sentOnA = a.net.Frames().size();
  }

  // Since the reading of A began, nothing but the reading used A's line.
  void ExpectNothingElseOnA() const {
    EXPECT_EQ(a.net.Frames().size(), sentOnA);
    EXPECT_EQ(a.watch->Intrusions(), std::vector<std::string>{});
  }

  AdapterLine a, b;
  size_t sentOnA = 0;
  std::unique_ptr<TFR88V_NewConnectLoger> dialog;
  ListedDevices listed;
  StubReadings readings;
};

TEST_F(LogerReadingTest, OpenAndCloseDuringTheReadingKeepItsPort) {
  Open(false);
  ASSERT_NO_FATAL_FAILURE(StartReadingOfA());
  dialog->show();
  dialog->BitBtn1->click();
  testsupport::Pump(100ms);
  ReadingOfAGoesOn();
  EXPECT_EQ(Read(), (std::vector<std::string>{Folder("11&1"), Folder("22&2")}));
  ExpectNothingElseOnA();
}

TEST_F(LogerReadingTest, StartOnTheReadingsLineIsRefusedAsBusy) {
  Open(false);
  ASSERT_NO_FATAL_FAILURE(StartReadingOfA());
  dialog->show();
  dialog->SB1->click();
  EXPECT_TRUE(WaitUntil([this] { return dialog->LStatus->text() == kPortBusy; }));
  EXPECT_FALSE(dialog->SB1->isChecked());
  testsupport::Pump(300ms);
  EXPECT_EQ(Messages::Shown().size(), 1u);  // the first listing's prompt only
  dialog->BitBtn1->click();
  ReadingOfAGoesOn();
  EXPECT_EQ(Read(), (std::vector<std::string>{Folder("11&1"), Folder("22&2")}));
  ExpectNothingElseOnA();
}

TEST_F(LogerReadingTest, ASearchOnAnotherLineAndTheReadingKeepTheirOwnPorts) {
  Open(false);
  ASSERT_NO_FATAL_FAILURE(StartReadingOfA());
  dialog->CB1->setEditText(QString::fromStdString(b.line->Path()));
  dialog->show();
  dialog->SB1->click();
  ASSERT_TRUE(WaitUntil([this] { return !b.net.Frames().empty(); }, 5s));
  EXPECT_FALSE(PortIsFree(a.port));
  EndReading(0);
  ASSERT_TRUE(ReadingOf(Folder("22&2")));
  // The device's end freed nothing of the search under way on B.
  testsupport::Pump(100ms);
  EXPECT_FALSE(PortIsFree(b.port));
  EXPECT_TRUE(dialog->SB1->isChecked());
  EndReading(0);
  EXPECT_TRUE(WaitUntil([this] { return !dialog->ReadingUnderWay(); }));
  EXPECT_FALSE(PortIsFree(b.port));
  dialog->BitBtn1->click();
  EXPECT_TRUE(WaitUntil([this] { return PortIsFree(a.port) && PortIsFree(b.port); }));
  ExpectNothingElseOnA();
}

// The first reading's device ends right as the second adapter's prompt is answered.
TEST_F(LogerReadingTest, ASecondListingWhileTheFirstReadingGoesOnChangesNeither) {
  Open(true);
  ASSERT_NO_FATAL_FAILURE(StartReadingOfA());
  platform::SetMessageHook([this](const platform::MessageRequest&) {
    EndReading(0);
    return platform::idOK;
  });
  ASSERT_NO_FATAL_FAILURE(ListOn(b));
  EXPECT_EQ(b.SlotsAsked(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(dialog->ListedFolders,
            (std::vector<std::string>{Folder("44&4"), Folder("55&5"), Folder("66&6")}));
  ASSERT_TRUE(ReadingOf(Folder("22&2")));
  StartReading(b);
  ASSERT_TRUE(WaitUntil([this] { return HeldReadings().size() == 2; }));
  // Both readings go on, each on its own port, to their ends.
  for (const char* next : {"55&5", "66&6"}) {
    EndReading(1);
    ASSERT_TRUE(WaitUntil([&] { return HeldReadings().size() == 2 && HeldReadings()[1] == Folder(next); }));
  }
  EndReading(1);
  EndReading(0);
  EXPECT_TRUE(WaitUntil([this] { return !dialog->ReadingUnderWay(); }));
  EXPECT_EQ(Read(), (std::vector<std::string>{Folder("11&1"), Folder("22&2"), Folder("44&4"),
                                              Folder("55&5"), Folder("66&6")}));
  EXPECT_TRUE(WaitUntil([this] { return PortIsFree(a.port) && PortIsFree(b.port); }));
  ExpectNothingElseOnA();
}

}  // namespace
}  // namespace connecttest
