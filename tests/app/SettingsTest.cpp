// "NetR88V.ini": the first-run dialog writing it, and reading it back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <sstream>

#include "app/Configuration.h"
#include "app/FR88VMain.h"
#include "app/FR88VSetup.h"
#include "app/register/Globals.h"
#include "app/dialogs/VqCheckListDevicePresence.h"
#include "components/widgets/EditDigital.h"
#include "devcom/serial/VqExistsDevName.h"
#include "tests/app/RegisterFixture.h"
#include "tests/support/ProcessIo.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The keys of a file in the order they stand.
std::vector<std::string> KeysInOrder(const std::string& text) {
  std::vector<std::string> keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    auto eq = line.find('=');
    // Only the part before the first "=" is kept. Section headers and blank lines have no "=" and
    // drop out, so the result says nothing about sections.
    if (eq != std::string::npos) keys.push_back(line.substr(0, eq));
  }
  return keys;
}

std::vector<std::string> ExpectedKeys() {
  std::vector<std::string> keys = {"Date", "Time", "PathLib", "PathBazaNet", "PathBazaLoger",
                                   "ChangingWay", "Language"};
  // The sixteen flags stand together before the sixteen names, hence two loops. With the seven
  // keys above and the six below, the file has 45 keys.
  for (int n = 1; n <= 16; ++n) keys.push_back("ConnectCOM" + std::to_string(n));
  for (int n = 1; n <= 16; ++n) keys.push_back("ConnectCOM" + std::to_string(n) + "_Name");
  for (const char* key : {"ShowDataArhive", "ShowInTray", "NewConnectTimeOut",
                          "NewConnectTimeOutModem", "ReadDataTimeOut", "ReadDataTimeOutModem"})
    keys.push_back(key);
  return keys;
}

// A first run of the main window in a fresh program folder; `answer` works the dialog while
// it is shown modally.
class FirstRunTest : public testing::Test {
 protected:
  void SetUp() override {
    Language = 0;
    main.ProgramFolder = folder.path();
    main.ConfigPath = folder.File("NetR88V.ini");
    main.FR88VSetup = &setup;
    main.PortKnown = [](const std::string&) { return false; };  // no real port is opened
    // The ports are added in reverse name order; the tests expect them sorted, with ttyTest0 in
    // slot 1.
    for (const char* name : {"ttyTestUSB0", "ttyTest0"}) AddPort(name);
    apptest::MakeFolder(devices.File("tty0"));  // no device behind it
    // This entry has a device folder like a real port, yet it must not be listed: the test with 19
    // ports counts only the ttyTest names.
    apptest::MakeFolder(devices.File("console/device"));
  }
  // A serial port present in the system.
  void AddPort(const std::string& name) { apptest::MakeFolder(devices.File(name + "/device")); }
  void TearDown() override { Language = 0; }

  void RunFirstRun(const std::function<void()>& answer) {
    // main.show() blocks while the dialog is modal, so the answer has to be queued beforehand. The
    // dialog's own event loop then runs it.
    QTimer::singleShot(0, &setup, [this, answer] {
      ASSERT_TRUE(setup.isVisible());
      answer();
    });
    // This returns only after the answer has closed the dialog, so callers can read the written
    // file straight away.
    main.show();
    ASSERT_FALSE(setup.isVisible());
  }

  // A new object is made from the path on each call, so the checks look at the file and not at
  // what the window holds in memory.
  platform::IniFile Written() const { return platform::IniFile(main.ConfigPath); }

  // The three folders under the program folder, ChangingWay on, and the folders made.
  void ExpectProgramFoldersWrittenAndCreated(const platform::IniFile& ini) const {
    for (const char* name : {"Lib", "BazaNet", "BazaLoger"}) {
      // The key is "Path" plus the folder's name, so Lib is looked up as PathLib.
      EXPECT_EQ(ini.ReadString("Adjustments Main", std::string("Path") + name, ""),
                folder.File(name));
      EXPECT_TRUE(std::filesystem::is_directory(folder.File(name))) << name;
    }
    EXPECT_EQ(ini.ReadString("Adjustments Main", "ChangingWay", ""), "1");
  }

  TempDir folder;
  TempDir devices;  // the system's tty devices
  TFR88VMain main;
  // The dialog looks for ports in the scratch folder and keeps its store in the program folder,
  // not in the system's own places. Both folders must be declared before it because its
  // initializer uses them.
  TFR88VSetup setup{std::make_unique<TVqExistsDevName>(devices.path(), folder.File("store.ini"))};
};

TEST_F(FirstRunTest, OkWithThePresetsWritesEveryKeyInOrder) {
  RunFirstRun([this] { setup.BitBtn2->click(); });

  const std::string text = ReadFile(main.ConfigPath);
  EXPECT_EQ(KeysInOrder(text), ExpectedKeys());
  // KeysInOrder ignores section headers, so the order of the two sections is checked separately.
  EXPECT_LT(text.find("[Date of creation]"), text.find("[Adjustments Main]"));
  platform::IniFile ini = Written();
  const char* main_ = "Adjustments Main";
  ExpectProgramFoldersWrittenAndCreated(ini);
  EXPECT_EQ(ini.ReadString(main_, "Language", ""), "1");
  // Only the first port found is ticked in advance; the second is written with its name but
  // switched off.
  EXPECT_EQ(ini.ReadString(main_, "ConnectCOM1", ""), "1");
  EXPECT_EQ(ini.ReadString(main_, "ConnectCOM1_Name", "?"), "ttyTest0");
  EXPECT_EQ(ini.ReadString(main_, "ConnectCOM2", ""), "0");
  EXPECT_EQ(ini.ReadString(main_, "ConnectCOM2_Name", "?"), "ttyTestUSB0");
  EXPECT_EQ(ini.ReadString(main_, "ConnectCOM3", ""), "0");
  // The default "?" separates a key with an empty value from a missing key. Slots without a port
  // get an empty name here, whereas Cancel writes COM1 to COM16.
  EXPECT_EQ(ini.ReadString(main_, "ConnectCOM3_Name", "?"), "");
  EXPECT_EQ(ini.ReadString(main_, "ShowDataArhive", ""), "0");
  EXPECT_EQ(ini.ReadString(main_, "ShowInTray", ""), "0");
  EXPECT_EQ(ini.ReadString(main_, "NewConnectTimeOut", ""), "2000");
  EXPECT_EQ(ini.ReadString(main_, "NewConnectTimeOutModem", ""), "2000");
  EXPECT_EQ(ini.ReadString(main_, "ReadDataTimeOut", ""), "2000");
  EXPECT_EQ(ini.ReadString(main_, "ReadDataTimeOutModem", ""), "3000");
  EXPECT_FALSE(ini.ReadString("Date of creation", "Date", "").empty());
  EXPECT_FALSE(ini.ReadString("Date of creation", "Time", "").empty());
  // The window has to take over the chosen time-outs at once, not only at the next start.
  EXPECT_EQ(main.SearchTimeOut, 2000);
  EXPECT_EQ(main.ModemTimeOut, 2000);
}

TEST_F(FirstRunTest, CancelWritesTheDefaultsWithBothTimeOutsAt2000) {
  RunFirstRun([this] { setup.BitBtn1->click(); });

  const std::string text = ReadFile(main.ConfigPath);
  EXPECT_EQ(KeysInOrder(text), ExpectedKeys());
  platform::IniFile ini = Written();
  const char* main_ = "Adjustments Main";
  ExpectProgramFoldersWrittenAndCreated(ini);
  for (int n = 1; n <= 16; ++n) {
    const std::string key = "ConnectCOM" + std::to_string(n);
    // Cancel still yields a usable file: slot 1 is on, the other fifteen are off.
    EXPECT_EQ(ini.ReadString(main_, key, ""), n == 1 ? "1" : "0") << key;
    EXPECT_EQ(ini.ReadString(main_, key + "_Name", ""), "COM" + std::to_string(n)) << key;
  }
  EXPECT_EQ(ini.ReadString(main_, "NewConnectTimeOut", ""), "2000");
  EXPECT_EQ(ini.ReadString(main_, "NewConnectTimeOutModem", ""), "2000");
  EXPECT_EQ(ini.ReadString(main_, "ShowDataArhive", ""), "0");
  EXPECT_EQ(ini.ReadString(main_, "ShowInTray", ""), "0");
}

TEST_F(FirstRunTest, SettingsThatCannotBeWrittenAreReported) {
  // The parent folder does not exist, so the file cannot be created there.
  main.ConfigPath = folder.File("no-such-folder/NetR88V.ini");
  testsupport::Messages::Expect();
  RunFirstRun([this] { setup.BitBtn1->click(); });
  const auto shown = testsupport::Messages::Shown();
  ASSERT_EQ(shown.size(), 1u);
  // The first-run dialog starts in Russian.
  EXPECT_EQ(shown[0].request.text, "Не удалось записать настройки в " + main.ConfigPath);
}

TEST_F(FirstRunTest, SettingsAreWrittenInOneWrite) {
  // This gives the settings of a cancelled dialog without showing one, so no other work is mixed
  // into the byte count.
  TR88VConfiguration config = CancelledFirstRun(folder.path());
  platform::IniFile ini(main.ConfigPath);
  // The counter covers the whole process, so only the difference across the call counts.
  const long long before = testsupport::BytesWrittenByThisProcess();
  ASSERT_TRUE(WriteConfiguration(ini, config, "01.02.24", "10:20:30"));
  const long long written = testsupport::BytesWrittenByThisProcess() - before;
  const std::string text = ReadFile(main.ConfigPath);
  EXPECT_EQ(KeysInOrder(text), ExpectedKeys());
  // One write costs about the size of the text. Saving again after each of the 45 keys would cost
  // many times that, so twice the size separates the two while leaving some slack.
  EXPECT_LT(written, 2 * static_cast<long long>(text.size()));
  // A file that is not a regular file cannot take them.
  std::filesystem::remove(main.ConfigPath);
  // A directory at the file's path makes the write fail whatever rights the test runs with; the
  // regular file had to be removed first.
  std::filesystem::create_directory(main.ConfigPath);
  EXPECT_FALSE(WriteConfiguration(ini, config, "01.02.24", "10:20:30"));
}

TEST_F(FirstRunTest, LanguageButtonsSwitchTheTextsAtOnceAndTheLastChoiceIsWritten) {
  RunFirstRun([this] {
    EXPECT_EQ(setup.windowTitle().toStdString(), "NetR88V Настройка");
    // Each language button must retitle the open dialog at once, before anything is confirmed.
    setup.RadioButton1->click();
    EXPECT_EQ(setup.windowTitle().toStdString(), "NetR88V Setup");
    EXPECT_EQ(setup.GroupBox6->title().toStdString(),
              "Rotational latency of the answer at searching for mS");
    setup.RadioButton3->click();
    EXPECT_EQ(setup.windowTitle().toStdString(), "NetR88V Налаштування");
    EXPECT_EQ(setup.RadioButton1->text().toStdString(), "Англiйска");
    setup.RadioButton6->click();
    setup.CheckBox5->setChecked(false);
    // This one field supplies both search time-outs: NewConnectTimeOut and NewConnectTimeOutModem
    // are each expected to be 1500.
    setup.EditDigital1->setText("1500");
    // List items count from 0 and slots from 1, so item 1 is ConnectCOM2.
    setup.VqCheckListDevicePresence1->item(1)->setCheckState(Qt::Checked);
    setup.ChBChangingWay->setChecked(false);
    // The folder does not exist yet; confirming the dialog has to create it as well as write its
    // path.
    setup.Edit2->setText(QString::fromStdString(folder.File("net")));
    setup.BitBtn2->click();
  });
  platform::IniFile ini = Written();
  const char* main_ = "Adjustments Main";
  // Language 2 belongs to RadioButton3, which was clicked after RadioButton1, so the last click
  // wins.
  EXPECT_EQ(ini.ReadString(main_, "Language", ""), "2");
  EXPECT_EQ(ini.ReadString(main_, "ShowDataArhive", ""), "2");
  EXPECT_EQ(ini.ReadString(main_, "ConnectCOM2", ""), "1");
  EXPECT_EQ(ini.ReadString(main_, "ChangingWay", ""), "0");
  EXPECT_EQ(ini.ReadString(main_, "PathBazaNet", ""), folder.File("net"));
  EXPECT_EQ(ini.ReadString(main_, "NewConnectTimeOut", ""), "1500");
  EXPECT_EQ(ini.ReadString(main_, "NewConnectTimeOutModem", ""), "1500");
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("net")));
  EXPECT_EQ(Language, 2);
}

TEST_F(FirstRunTest, OnlyTheFirstSixteenListedPortsBecomeSlots) {
  // These seventeen ports join the two from SetUp, which makes the 19 expected in the list, three
  // more than there are slots.
  for (int i = 1; i < 18; ++i) AddPort("ttyTest" + std::to_string(i));
  RunFirstRun([this] {
    ASSERT_EQ(setup.VqCheckListDevicePresence1->count(), 19);
    for (int i = 0; i < 19; ++i)
      setup.VqCheckListDevicePresence1->item(i)->setCheckState(Qt::Checked);
    setup.BitBtn2->click();
  });
  platform::IniFile ini = Written();
  // In name order: ttyTest0, ttyTest1, ttyTest10 .. ttyTest17, ttyTest2 .. ttyTest9, ttyTestUSB0.
  EXPECT_EQ(ini.ReadString("Adjustments Main", "ConnectCOM16_Name", ""), "ttyTest7");
  EXPECT_EQ(ini.ReadString("Adjustments Main", "ConnectCOM16", ""), "1");
  // The ticked ports beyond the sixteenth are left out rather than written under further keys.
  EXPECT_FALSE(ini.ValueExists("Adjustments Main", "ConnectCOM17"));
}

// ReadConfiguration returns some settings and stores the others, such as the paths, Language and
// the port tables, in globals. The tests therefore check both places.
class ReadConfigurationTest : public testing::Test {
 protected:
  void TearDown() override { Language = 0; }
  TempDir folder;
  // This object is made before the file exists. Each test writes the file afterwards, and
  // ReadConfiguration must still see that text.
  platform::IniFile ini{folder.File("NetR88V.ini")};
};

TEST_F(ReadConfigurationTest, MovedInstallationUsesItsOwnFoldersAndKeepsTheFile) {
  // With ChangingWay on, a PathLib other than the program folder's own Lib means that the program
  // was moved, so the three written paths are dropped together.
  const std::string text =
      "[Adjustments Main]\nChangingWay=1\nPathLib=/old/place/Lib\nPathBazaNet=/old/place/Net\n"
      "PathBazaLoger=/old/place/Log\n";
  WriteFile(ini.FileName(), text);
  ReadConfiguration(ini, "/new/place");
  EXPECT_EQ(PathLib, "/new/place/Lib");
  EXPECT_EQ(PathBazaNet, "/new/place/BazaNet");
  EXPECT_EQ(PathBazaLoger, "/new/place/BazaLoger");
  // The replacement applies to the running program only; reading must not rewrite the file.
  EXPECT_EQ(ReadFile(ini.FileName()), text);
}

TEST_F(ReadConfigurationTest, LibraryInTheProgramFolderKeepsTheWrittenFolders) {
  WriteFile(ini.FileName(),
            "[Adjustments Main]\nPathLib=/new/place/Lib\nPathBazaNet=/data/Net\n"
            "PathBazaLoger=/data/Log\n");
  ReadConfiguration(ini, "/new/place");
  // The file has no ChangingWay key, so it defaults to on. The other two paths still stay as
  // written, because PathLib matches the program folder.
  EXPECT_TRUE(ChangingWay);
  EXPECT_EQ(PathLib, "/new/place/Lib");
  EXPECT_EQ(PathBazaNet, "/data/Net");
  EXPECT_EQ(PathBazaLoger, "/data/Log");
}

TEST_F(ReadConfigurationTest, ChangingWayOffUsesThePathsAsWritten) {
  // PathLib differs from "/prog/Lib" here too, but with ChangingWay off that has no effect.
  WriteFile(ini.FileName(),
            "[Adjustments Main]\nChangingWay=0\nPathLib=/x/Lib\nPathBazaNet=/y/Net\n");
  ReadConfiguration(ini, "/prog");
  EXPECT_FALSE(ChangingWay);
  EXPECT_EQ(PathLib, "/x/Lib");
  EXPECT_EQ(PathBazaNet, "/y/Net");
  EXPECT_EQ(PathBazaLoger, "/prog/BazaLoger");  // a missing path key: the program folder's
}

TEST_F(ReadConfigurationTest, MissingKeysGiveTheirDefaults) {
  WriteFile(ini.FileName(), "[Adjustments Main]\nLanguage=7\n");
  TR88VConfiguration config = ReadConfiguration(ini, "/prog");
  EXPECT_EQ(PathLib, "/prog/Lib");
  EXPECT_EQ(PathBazaNet, "/prog/BazaNet");
  EXPECT_EQ(PathBazaLoger, "/prog/BazaLoger");
  EXPECT_EQ(Language, 1);  // outside 0..2
  for (int slot = 0; slot < kPortSlotCount; ++slot) {
    EXPECT_FALSE(ConnectCOM[slot]);
    // Slots count from 0 in the tables and from 1 in the names, so slot 0 falls back to "COM1".
    EXPECT_EQ(ConnectCOM_Name[slot], "COM" + std::to_string(slot + 1));
  }
  EXPECT_EQ(config.ShowDataArhive, 0);
  EXPECT_FALSE(config.ShowInTray);
  // The defaults for missing keys are 1000 and 3000, not the 2000 that a first run writes for
  // both.
  EXPECT_EQ(config.SearchTimeOut, 1000);
  EXPECT_EQ(config.ModemTimeOut, 3000);
}

TEST_F(ReadConfigurationTest, ReadsTheWrittenValuesWithKeysInAnyLetterCase) {
  // Neither the section name nor the keys have the letter case the program writes, yet they must
  // be found.
  WriteFile(ini.FileName(),
            "[adjustments main]\nlanguage=0\nCONNECTCOM3=1\nConnectCOM3_Name=/dev/ttyUSB2\n"
            "ShowDataArhive=2\nShowInTray=1\nNewConnectTimeOut=1200\nNewConnectTimeOutModem=4000\n");
  TR88VConfiguration config = ReadConfiguration(ini, "/prog");
  EXPECT_EQ(Language, 0);
  EXPECT_TRUE(ConnectCOM[2]);
  // The third port is index 2, and a name given as a full device path is kept whole.
  EXPECT_EQ(ConnectCOM_Name[2], "/dev/ttyUSB2");
  EXPECT_EQ(config.ShowDataArhive, 2);
  EXPECT_TRUE(config.ShowInTray);
  EXPECT_EQ(config.SearchTimeOut, 1200);
  EXPECT_EQ(config.ModemTimeOut, 4000);
}

}  // namespace
