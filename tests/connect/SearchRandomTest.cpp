// Both search dialogs under an operator who presses anything at any moment: Start and Stop on
// random lines and kinds (direct, infrared, modem, automatic or one address), Close, reopen,
// the adapter dialog's Start and Close on either adapter's line, and now and then an update
// that takes a port. After the adapter dialog's OK its devices are read one after the other,
// each reading ending at a random moment, while the operator goes on. Whatever the moment, a
// dialog frees a port only with its line at rest, touches no port that other work (an update,
// a reading) holds, asks nothing once its search has ended; a reading holds its port until
// its device ends and reads every device of its listing once, in order; and after every
// round no port is held, every DTR is on, no call is up and the dialogs' handlers are off
// every port.
//
// The seed is fixed and printed; NETR_SEARCH_SEED sets another, NETR_SEARCH_ROUNDS the number
// of rounds.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "app/connect/ConnectTexts.h"
#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/FR88V_NewConnectLoger.h"
#include "app/connect/LogerReading.h"
#include "app/connect/PortClaims.h"
#include "app/register/DataDevice.h"
#include "components/widgets/EditDigital.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "platform/MessageService.h"
#include "tests/connect/ConnectFixture.h"
#include "tests/connect/WatchedLine.h"

namespace connecttest {
namespace {

using namespace std::chrono_literals;

constexpr char kModemNumber[] = "5551234";

uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : otherwise;
}

// One line of the site: a simulated network on a watched pseudo-terminal, opened in a slot.
struct Site {
  const char* what;
  sim::Network net;
  std::unique_ptr<sim::Line> line;
  std::shared_ptr<LineWatch> watch;
  sim::Modem* modem = nullptr;
  TNewDevCom* port = nullptr;
  bool updateWanted = false;
  bool heldByUpdate = false;
};

class SearchRandomTest : public ConnectFixture {
 protected:
  void SetUp() override {
    ConnectFixture::SetUp();
    // A meter network, an adapter on its own line, a modem on a port with modem lines (hung up
    // by DTR) and a modem on a bare pseudo-terminal (hung up by closing the port).
    Site& meters = AddSite("meters");
    meters.net.SetEcho(sim::Echo::Frames);
    meters.net.AddMeter(2, 0x1405, 31, 240);
    AddListingAdapter(AddSite("adapter").net, {{1, 11}, {2, 22}});
    Site& modemLines = AddSite("modem with modem lines");
    modemLines.net.SetEcho(sim::Echo::Frames);
    modemLines.modem = &modemLines.net.AddModem();
    modemLines.net.AddMeter(2, 0x1405, 32, 240);
    Site& modemBare = AddSite("modem on a bare line");
    modemBare.net.SetEcho(sim::Echo::Frames);
    modemBare.modem = &modemBare.net.AddModem();
    modemBare.net.AddMeter(2, 0x1405, 33, 240);
    AddListingAdapter(AddSite("second adapter").net, {{4, 44}, {5, 55}, {6, 66}});
    for (size_t i = 0; i < sites.size(); ++i) {
      Site& site = *sites[i];
      site.line = site.net.OpenPty();
      site.watch = std::make_shared<LineWatch>(site.net, &site == &modemLines ? site.modem : nullptr);
      site.port = OpenPort(site.line->Path(), static_cast<int>(3 + i), WatchedOpener(site.watch));
    }

    dialog = std::make_unique<TFR88V_NewConnect>();
    dialog->Ports = ports.data();
    dialog->BaseFolder = PathBazaNet;
    dialog->ModemTimeOut = 300;
    dialog->Edit1->setText(kModemNumber);
    RunOnDevice([this] { dialog->NewNetGk6x6->SetTimeOut(150); });
    loger = std::make_unique<TFR88V_NewConnectLoger>();
    loger->Ports = ports.data();
    loger->BaseFolder = PathBazaLoger;

    holdStubEnds = reinterpret_cast<void (*)(bool)>(
        platform::FindExport(Stub("gkdata1000.so"), "StubConnectHoldReports"));
    releaseEnds = reinterpret_cast<void (*)()>(
        platform::FindExport(Stub("gkdata1000.so"), "StubConnectReleaseReports"));
    ASSERT_TRUE(holdStubEnds && releaseEnds);
    ASSERT_TRUE(stubReadings.Found());
    stubReadings.Hold(&ReadingStarts, this);
    // The main window after the adapter dialog's OK.
    QObject::connect(loger.get(), &QDialog::accepted, [this] { StartReading(); });
    platform::SetMessageHook([this](const platform::MessageRequest& box) { return Answer(box); });
  }

  void TearDown() override {
    Messages::Install();
    dialog.reset();
    loger.reset();
    ConnectFixture::TearDown();
  }

  Site& AddSite(const char* what) {
    sites.push_back(std::make_unique<Site>());
    sites.back()->what = what;
    return *sites.back();
  }

  void Violation(const std::string& what) {
    std::ostringstream text;
    text << what << " (round " << round << ", after:";
    for (const std::string& action : recent) text << " " << action << ";";
    text << ")";
    violations.push_back(text.str());
  }

  // The operator's answer to a box; a box from a dialog that is closed or not searching, or
  // one saying a port of the site is not open, is a fault.
  int Answer(const platform::MessageRequest& box) {
    lastBoxSlice = slice;
    if (box.text.rfind(connect_texts::kPortNotOpen, 0) == 0) Violation("box: " + box.text);
    if (box.buttons != platform::MsgButtons::OKCancel) {
      if (!dialog->isVisible() && !loger->isVisible()) Violation("box with no dialog open: " + box.text);
      return platform::idOK;
    }
    const bool fromLoger = box.text.find(LanguageText(connect_texts::kModulesInArchive)) != std::string::npos;
    // A dialog asks only while it is open and its Start button is down.
    const bool asking = fromLoger ? loger->isVisible() && loger->SB1->isChecked()
                                  : dialog->isVisible() && dialog->SB1->isChecked();
    ++prompts;
    if (!asking) Violation(std::string("prompt from a closed or stopped dialog: ") + box.text);
    const bool add = Chance(fromLoger ? 70 : 50);
    if (add) {
      ++(fromLoger ? logerAdds : dialogAdds);
      addedSearch[fromLoger] = CurrentSearch(fromLoger);
    }
    return add ? platform::idOK : platform::idCancel;
  }

  bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; }
  template <class T>
  T& Pick(std::vector<T>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  }
  Site& PickSite() { return *Pick(sites); }

  void Did(std::string action) {
    recent.push_back(std::move(action));
    if (recent.size() > 12) recent.pop_front();
  }

  // The operator sets the direct dialog up for a search (while it is not searching).
  void SetUpSearch() {
    const int kind = std::uniform_int_distribution<int>(0, 2)(random);  // direct, infrared, modem
    // Mostly a line where the search can find a meter.
    const bool likely = Chance(70);
    Site& site = !likely ? PickSite() : kind == 2 ? *sites[Chance(50) ? 2 : 3] : *sites[0];
    dialog->CB1->setEditText(QString::fromStdString(site.line->Path()));
    if (dialog->ChBIrDA->isChecked() != (kind == 1)) dialog->ChBIrDA->click();
    if (dialog->ChBModem->isChecked() != (kind == 2)) dialog->ChBModem->click();
    const bool automatic = Chance(30);
    dialog->ChBAutoSearch->setChecked(automatic);
    const char* address = Chance(60) ? "2" : "9";
    dialog->EditDigital1->setText(address);
    Did(std::string("start ") + (kind == 0 ? "direct" : kind == 1 ? "infrared" : "modem") +
        (automatic ? " auto" : std::string(" at ") + address) + " on " + site.what);
  }

  void DialogAction() {
    if (!dialog->isVisible()) {
      Did("reopen");
      dialog->show();
      if (Chance(50)) return;
    } else if (Chance(dialog->SB1->isChecked() ? 40 : 15)) {
      Did("close");
      dialog->BitBtn1->click();
      return;
    }
    const bool start = !dialog->SB1->isChecked();
    if (start) SetUpSearch(); else Did("stop");
    dialog->SB1->click();
    // An update of that port's device is asked for while the search runs.
    if (start && Chance(30) && !std::any_of(sites.begin(), sites.end(), [](const auto& site) {
          return site->heldByUpdate;
        }))
      if (Site* site = SiteNamed(dialog->CB1)) WantUpdate(*site);
  }

  void LogerAction() {
    if (!loger->isVisible()) {
      Did("adapter dialog open");
      loger->show();
      if (Chance(40)) return;
    }
    if (loger->SB1->isChecked() && Chance(60)) {
      Did("adapter dialog close");
      loger->BitBtn1->click();
      return;
    }
    // Mostly an adapter's line: while one adapter is being read, mostly the other one's.
    Site* adapter = sites[Chance(50) ? 1 : 4].get();
    for (const Reading& reading : readings)
      if (reading.site && Chance(65)) adapter = sites[reading.site == sites[1].get() ? 4 : 1].get();
    Site& site = Chance(80) ? *adapter : PickSite();
    loger->CB1->setEditText(QString::fromStdString(site.line->Path()));
    Did(std::string("adapter start on ") + site.what);
    loger->SB1->click();
  }

  // The main window after the adapter dialog's OK: the listed devices are registered on the
  // listing's port slot (a folder listed before keeps its device record) and read.
  void StartReading() {
    int32_t slot = -1;
    for (size_t i = 0; i < sites.size(); ++i)
      if (sites[i]->port == loger->Port) slot = static_cast<int32_t>(3 + i);
    Site* const site = slot < 0 ? nullptr : sites[static_cast<size_t>(slot - 3)].get();
    if (!site) return Violation("OK from the adapter dialog on no line of the site");
    listed.Register(loger->ListedFolders, slot);
    loger->Devices = listed.Table();
    loger->WalkIndex = 0;
    loger->ReadNextLogerDevice();
    const size_t count = std::min<size_t>(loger->ListedFolders.size(),
                                          static_cast<size_t>(std::max(loger->ModuleCounter, 0)));
    std::vector<std::string>& expected = toRead[site->port];
    expected.insert(expected.end(), loger->ListedFolders.begin(), loger->ListedFolders.begin() + count);
    readings.push_back(Reading{loger->Readings().back(), site});
    Did("a reading of " + std::to_string(count) + " devices starts on " + site->what);
  }

  // The family plug-in's reading of a device: the line is the reading's from now on (device
  // thread, called by the stub before it returns).
  static void ReadingStarts(void* context, const TR88V_DataDevice* device) {
    for (auto& site : static_cast<SearchRandomTest*>(context)->sites)
      if (site->port == device->Port) site->watch->SetHeldByOther(true);
  }

  std::vector<std::string> HeldReadings() const { return stubReadings.Held(); }

  // The family plug-in ends the reading of one device.
  void EndReadingAction() {
    const std::vector<std::string> held = HeldReadings();
    if (held.empty()) return;
    const size_t index = std::uniform_int_distribution<size_t>(0, held.size() - 1)(random);
    Did("the reading of " + std::filesystem::path(held[index]).filename().string() + " ends");
    stubReadings.End(index);
  }

  // While a device is being read its reading holds its port; once a reading is over, its line
  // is free for others.
  void WatchReadings() {
    for (const std::string& folder : HeldReadings()) {
      TR88V_DataDevice* const device = listed.Of(folder);
      bool held = false;
      RunOnDevice([&] { held = PortClaimed(device->Port); });
      if (!held) Violation("the port of a device being read is free: " + folder);
    }
    for (Reading& reading : readings)
      if (reading.site && reading.reading->Over()) {
        if (!reading.site->heldByUpdate) reading.site->watch->SetHeldByOther(false);
        reading.site = nullptr;
      }
  }

  // Every device of every confirmed listing was read once, in order, on its listing's port.
  void ExpectEveryListedDeviceRead() {
    std::map<const void*, std::vector<std::string>> read;
    for (const ConnectStubCall& call : StubCalls("gkdata1000.so"))
      if (call.exportName == "_UpDadaBaza") read[call.port].push_back(call.deviceFolder);
    for (auto& site : sites)
      if (read[site->port] != toRead[site->port]) {
        std::string text = std::string("devices read on ") + site->what + ":";
        for (const std::string& folder : read[site->port]) text += " " + folder;
        text += "; listed:";
        for (const std::string& folder : toRead[site->port]) text += " " + folder;
        Violation(text);
      }
  }

  // The stand-in update: wanted on a port, it takes the port as soon as it is free (never one
  // whose line is down or closed), keeps it a while with the line untouched, then lets it go.
  void UpdateAction() {
    for (auto& held : sites)
      if (held->heldByUpdate) {
        Release(*held);
        if (Chance(50)) return;
      }
    // Mostly the port a dialog works on: there the races are.
    const int pick = std::uniform_int_distribution<int>(0, 3)(random);
    Site* named = pick < 3 ? SiteNamed(pick < 2 ? dialog->CB1 : loger->CB1) : nullptr;
    WantUpdate(named ? *named : PickSite());
  }

  void WantUpdate(Site& site) {
    for (auto& other : sites) other->updateWanted = false;
    site.updateWanted = true;
    Did(std::string("update wanted on ") + site.what);
    TryUpdate(site);
  }

  Site* SiteNamed(const QComboBox* box) {
    for (auto& site : sites)
      if (box->currentText().toStdString() == site->line->Path()) return site.get();
    return nullptr;
  }

  void TryUpdate(Site& site) {
    bool taken = false, notAtRest = false;
    RunOnDevice([&] {
      if (!ClaimPort(site.port)) return;
      taken = true;
      notAtRest = !site.port->GetOpen() || !site.port->GetDTR();
      site.watch->SetHeldByOther(true);
    });
    if (!taken) return;
    Did(std::string("update takes ") + site.what);
    if (notAtRest) Violation(std::string("port freed with its line not at rest: ") + site.what);
    site.updateWanted = false;
    site.heldByUpdate = true;
    ++updates;
  }

  // Events run for `time`; a wanted update tries its port every 20 ms meanwhile.
  void Wait(std::chrono::milliseconds time) {
    open[0] = dialog->isVisible();
    open[1] = loger->isVisible();
    const auto end = std::chrono::steady_clock::now() + time;
    do {
      ++slice;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      testsupport::Pump(std::clamp<std::chrono::milliseconds>(left, 0ms, 20ms));
      CheckSelfClose();
      NoteHeldEnds();
      WatchReadings();
      for (auto& site : sites)
        if (site->updateWanted) TryUpdate(*site);
    } while (std::chrono::steady_clock::now() < end);
  }

  // The search a dialog runs now (0: none); `adapter`: the adapter dialog.
  uint32_t CurrentSearch(bool adapter) const {
    if (adapter) return loger->isVisible() && loger->SB1->isChecked() ? loger->SearchGeneration() : 0;
    return dialog->SearchGeneration();
  }

  // The family plug-in's ends held back since the last look: each belongs to the search whose
  // prompt was last answered OK in its dialog (only that search can hand the device over).
  void NoteHeldEnds() {
    size_t calls[2] = {};
    for (const ConnectStubCall& call : StubCalls("gkdata1000.so"))
      if (call.exportName == "_GetDeviceInfo") ++calls[call.loger];
    for (const bool adapter : {false, true}) {
      if (holdEnds)
        for (size_t n = callsSeen[adapter]; n < calls[adapter]; ++n)
          heldEnds.push_back(HeldEnd{adapter, addedSearch[adapter]});
      callsSeen[adapter] = calls[adapter];
    }
  }

  // The family plug-in ends every identification it holds; an end may act only on its own
  // search.
  void ReleaseEnds() {
    NoteHeldEnds();
    if (heldEnds.empty()) return;
    for (const HeldEnd& end : heldEnds)
      if (end.search != 0 && end.search == CurrentSearch(end.adapter)) ownEndSlice[end.adapter] = slice;
    Did("the family plug-in ends " + std::to_string(heldEnds.size()));
    heldEnds.clear();
    RunOnDevice(releaseEnds);
  }

  // A dialog closes by itself only on a box (not found, search done, old firmware) or on the
  // end of its own search's identification, both within the last slices.
  void CheckSelfClose() {
    for (const bool adapter : {false, true}) {
      QDialog* const d = adapter ? static_cast<QDialog*>(loger.get()) : dialog.get();
      if (open[adapter] && !d->isVisible() && slice - lastBoxSlice > 2 &&
          slice - ownEndSlice[adapter] > 2)
        Violation(std::string(adapter ? "the adapter dialog" : "the search dialog") +
                  " closed by itself on no box and no end of its own search");
      open[adapter] = d->isVisible();
    }
  }

  void Release(Site& site) {
    bool changed = false;
    RunOnDevice([&] {
      changed = !site.port->GetOpen() || !site.port->GetDTR();
      site.watch->SetHeldByOther(false);
      ReleasePort(site.port);
    });
    if (changed) Violation(std::string("line changed under the update: ") + site.what);
    for (const std::string& touched : site.watch->Intrusions())
      Violation(std::string(site.what) + " touched while the update held it: " + touched);
    site.watch->ClearIntrusions();
    site.heldByUpdate = false;
    Did(std::string("update ends on ") + site.what);
  }

  // After both dialogs are closed: every port free, open, DTR on, no call up, no handler of a
  // dialog left on it.
  void ExpectAtRest() {
    // What is not at rest, "" when all is.
    const auto notAtRest = [this] {
      std::string found;
      for (auto& site : sites) {
        TNewDevCom* const p = site->port;
        bool free = false, open = false, dtr = false;
        RunOnDevice([&] {
          free = ClaimPort(p);
          if (free) ReleasePort(p);
          open = p->GetOpen();
          dtr = p->GetDTR();
        });
        const bool online = site->modem && site->modem->Online();
        if (!free || !open || !dtr || online)
          found += std::string(" ") + site->what + ":" + (free ? "" : " held") +
                   (open ? "" : " closed") + (dtr ? "" : " DTR off") + (online ? " call up" : "");
      }
      return found;
    };
    if (!WaitUntil([&] { return notAtRest().empty(); }, 5s))
      Violation("not at rest after both dialogs closed:" + notAtRest());
    for (auto& site : sites) {
      TNewDevCom* const p = site->port;
      bool bound = false;
      RunOnDevice([&] {
        bound = p->OnAllReceive || p->GetComm()->OnConnect || p->GetComm()->OnDisconnect ||
                p->OnModemConnect || p->OnModemDisconnect || p->OnTransmitEnabled ||
                p->OnReceivePacket;
      });
      if (bound) Violation(std::string("a dialog's handler left on ") + site->what);
    }
    if (dialog->DialThread) Violation("a dial thread left running");
    for (auto& site : sites)
      for (const std::string& touched : site->watch->Intrusions())
        Violation(std::string(site->what) + " touched while other work held it: " + touched);
  }

  // The adapter dialog's readings, each with the line it holds while under way.
  struct Reading {
    std::shared_ptr<TLogerReading> reading;
    Site* site;  // null once over
  };
  ListedDevices listed;  // the device records the main window built
  std::map<const void*, std::vector<std::string>> toRead;  // by port: what its listings named
  std::vector<Reading> readings;
  StubReadings stubReadings;

  std::vector<std::unique_ptr<Site>> sites;
  std::unique_ptr<TFR88V_NewConnect> dialog;
  std::unique_ptr<TFR88V_NewConnectLoger> loger;
  std::mt19937_64 random;
  std::deque<std::string> recent;
  std::vector<std::string> violations;
  int round = 0;
  int prompts = 0, dialogAdds = 0, logerAdds = 0, updates = 0;

  // The family plug-in's identification ends, held back in some rounds.
  struct HeldEnd {
    bool adapter;
    uint32_t search;
  };
  void (*holdStubEnds)(bool) = nullptr;
  void (*releaseEnds)() = nullptr;
  bool holdEnds = false;
  std::vector<HeldEnd> heldEnds;
  uint32_t addedSearch[2] = {};  // by dialog (the adapter dialog second): last OK's search
  size_t callsSeen[2] = {};
  // Time in slices of Wait; what each dialog's closing may follow.
  int64_t slice = 0;
  int64_t lastBoxSlice = -100;
  int64_t ownEndSlice[2] = {-100, -100};
  bool open[2] = {};
};

TEST_F(SearchRandomTest, EveryPortIsFreedAtRestAndNoStepOutlivesItsSearch) {
  const uint64_t seed = FromEnvironment("NETR_SEARCH_SEED", 5);
  const uint64_t rounds = FromEnvironment("NETR_SEARCH_ROUNDS", 16);
  std::printf("search dialogs, random: seed %llu, %llu rounds (NETR_SEARCH_SEED, NETR_SEARCH_ROUNDS)\n",
              static_cast<unsigned long long>(seed), static_cast<unsigned long long>(rounds));
  RecordProperty("seed", std::to_string(seed));
  random.seed(seed);
  dialog->show();

  for (round = 1; round <= static_cast<int>(rounds); ++round) {
    holdEnds = Chance(50);
    holdStubEnds(holdEnds);
    for (int step = 0; step < 10; ++step) {
      const int pick = std::uniform_int_distribution<int>(0, 99)(random);
      if (pick < 30)
        DialogAction();
      else if (pick < 60)
        LogerAction();
      else if (pick < 75)
        UpdateAction();
      else if (pick < 85)
        ReleaseEnds();
      else
        EndReadingAction();
      // Most races are in quick succession: often a short pause.
      Wait(std::chrono::milliseconds(
          std::uniform_int_distribution<int>(0, Chance(40) ? 150 : 800)(random)));
    }
    ReleaseEnds();
    Wait(50ms);
    // The family plug-in ends every device reading, one after the other.
    const auto readingsOver = [this] {
      return std::all_of(readings.begin(), readings.end(),
                         [](const Reading& r) { return r.reading->Over(); });
    };
    for (int end = 0; end < 100 && !(readingsOver() && HeldReadings().empty()); ++end) {
      if (!HeldReadings().empty()) stubReadings.End(0);
      Wait(20ms);
    }
    if (!readingsOver()) Violation("a reading never ended");
    ExpectEveryListedDeviceRead();
    for (auto& site : sites) {
      site->updateWanted = false;
      if (site->heldByUpdate) Release(*site);
    }
    if (dialog->isVisible()) dialog->BitBtn1->click();
    if (loger->isVisible()) loger->BitBtn1->click();
    Did("both dialogs closed");
    ExpectAtRest();
    if (!violations.empty()) break;
  }
  size_t dials = 0;
  for (auto& site : sites)
    if (site->modem) dials += site->modem->Dialed().size();
  size_t devicesRead = 0;
  for (const ConnectStubCall& call : StubCalls("gkdata1000.so"))
    devicesRead += call.exportName == "_UpDadaBaza";
  std::printf("%d prompts answered, %zu dials, %d updates took a port, %zu adapter readings read %zu devices\n",
              prompts, dials, updates, readings.size(), devicesRead);
  for (const std::string& violation : violations) ADD_FAILURE() << violation;
  if (!violations.empty()) ADD_FAILURE() << "replay with NETR_SEARCH_SEED=" << seed;

  // A family plug-in is handed a device only after the operator said to add it.
  int dialogCalls = 0, logerCalls = 0;
  for (const char* name : {"gkdata1000.so", "gkdata1800.so"})
    for (const ConnectStubCall& call : StubCalls(name))
      if (call.exportName == "_GetDeviceInfo") ++(call.loger ? logerCalls : dialogCalls);
  EXPECT_LE(dialogCalls, dialogAdds);
  EXPECT_LE(logerCalls, logerAdds);
}

}  // namespace
}  // namespace connecttest
