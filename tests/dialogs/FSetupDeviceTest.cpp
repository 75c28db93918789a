// The device set-up dialog: what it shows and what it writes into the register files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "app/dialogs/FSetupDevice.h"
#include "app/register/DataDevice.h"
#include "app/register/DataModule.h"
#include "platform/IniFile.h"
#include "platform/local/LanguageText.h"
#include "tests/dialogs/FindChild.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::Messages;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Drives the real dialog over register files in a temporary folder. A test usually writes the
// files, shows the dialog on a device or module record, changes controls found by object name,
// presses Button1 and reads the files back. One dialog serves both kinds of record: IsDevice picks
// the kind, and the pointer of the other kind is cleared. Language is a global shared with other
// tests, so it is set to 0 before and after each one.
class SetupDeviceTest : public testing::Test {
 protected:
  SetupDeviceTest() {
    Language = 0;
    std::filesystem::create_directories(deviceFolder());
    std::filesystem::create_directories(moduleFolder());
  }
  ~SetupDeviceTest() override { Language = 0; }

  std::string deviceFolder() const { return dir.path() + "/12345&678"; }
  std::string moduleFolder() const { return deviceFolder() + "/#0"; }
  std::string deviceFile() const { return deviceFolder() + "/R88VDeviceReestr.ini"; }
  std::string moduleFile() const { return moduleFolder() + "/R88VModuleReestr.ini"; }

  // The device record as the main window's scan builds it, with the values shown.
  void ShowDevice(int32_t timeOut = 2000) {
    // The assignment frees the record of an earlier call, so the dialog is given the new address
    // before it is shown. Qt's show() does nothing on a visible window, which is why a test
    // calling this twice hides the dialog in between.
    device = std::make_unique<TR88V_DataDevice>(dir.path(), 0, nullptr, "", deviceFolder());
    device->ReadDataTimeOut = timeOut;
    device->ShowAs = "Device R88 №12345";
    device->DataGosPoverka = "01.02.13";
    dialog.IsDevice = 1;
    dialog.Device = device.get();
    dialog.Module = nullptr;
    dialog.show();
  }
  // The dialog keeps only the address, so the caller's record must live for as long as the dialog
  // works on it.
  void ShowModule(TR88V_DataModule& module) {
    dialog.IsDevice = 0;
    dialog.Device = nullptr;
    dialog.Module = &module;
    dialog.show();
  }
  // The default fsb of 255 lies outside the range below 6 that enables TabSheet3, so a test
  // wanting that page must pass its own value.
  std::unique_ptr<TR88V_DataModule> Module(int16_t version, int32_t moduleType = 1,
                                           int32_t fsb = 255) const {
    auto module =
        std::make_unique<TR88V_DataModule>(deviceFolder(), moduleFolder(), "", nullptr, 0);
    module->Version = version;
    module->ModuleType = moduleType;
    module->FSB = fsb;
    return module;
  }
  template <typename T>
  T* Child(const char* name) {
    return FindChild<T>(dialog, name);
  }
  // Saves without closing: tests go on editing and press again during the same showing.
  void Accept() { Child<QPushButton>("Button1")->click(); }
  std::string ModuleKey(const std::string& key) {
    return platform::IniFile(moduleFile()).ReadString("Module", key, "<none>");
  }

  // Members are destroyed in reverse order: the dialog goes before the device record it points to,
  // and the folder last.
  TempDir dir;
  std::unique_ptr<TR88V_DataDevice> device;
  TFSetupDevice dialog;
};

// Saving has to delete the old keys 2 to 4 as well as overwrite 0 and 1; otherwise the next
// showing would append "three", "four" and "five" to the new text.
TEST_F(SetupDeviceTest, NotesShortenedFromFiveLinesToTwoLeaveKeysZeroAndOne) {
  WriteFile(deviceFile(),
            "[DeviceInfo]\nSerialDevice=12345\n[Notes]\n0=one\n1=two\n2=three\n3=four\n4=five\n"
            "[DeviceConnect]\nReadDataTimeOut=2000\n");
  ShowDevice();
  auto* memo = Child<QPlainTextEdit>("Memo1");
  EXPECT_EQ(memo->toPlainText().toStdString(), "one\ntwo\nthree\nfour\nfive");

  // The closing newline gives the memo an empty third line, which must not become a key 2.
  memo->setPlainText(QStringLiteral("first\nsecond\n"));
  Accept();

  platform::IniFile ini(deviceFile());
  EXPECT_EQ(ini.ReadSection("Notes"), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(ini.ReadString("Notes", "0", ""), "first");
  EXPECT_EQ(ini.ReadString("Notes", "1", ""), "second");
  EXPECT_EQ(ini.ReadString("DeviceInfo", "SerialDevice", ""), "12345");
}

TEST_F(SetupDeviceTest, EmptyMemoRemovesEveryNote) {
  WriteFile(deviceFile(), "[Notes]\n0=one\n1=two\n");
  ShowDevice();
  Child<QPlainTextEdit>("Memo1")->clear();
  Accept();
  EXPECT_TRUE(platform::IniFile(deviceFile()).ReadSection("Notes").empty());
}

// The file holds keys 0 to 255, one more than is shown, so "line255" is dropped and "line254" is
// the last line.
TEST_F(SetupDeviceTest, NotesStopAtTheFirstEmptyKeyAndShowAtMost255Lines) {
  std::string notes = "[Notes]\n";
  for (int n = 0; n < 256; ++n) notes += std::to_string(n) + "=line" + std::to_string(n) + "\n";
  WriteFile(deviceFile(), notes);
  ShowDevice();
  QStringList lines = Child<QPlainTextEdit>("Memo1")->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 255);
  EXPECT_EQ(lines.back().toStdString(), "line254");

  // Key 1 exists but is empty, which ends the list: "c" under key 2 is not reached.
  WriteFile(deviceFile(), "[Notes]\n0=a\n1=\n2=c\n");
  dialog.hide();
  ShowDevice();
  EXPECT_EQ(Child<QPlainTextEdit>("Memo1")->toPlainText().toStdString(), "a");
}

// No file exists beforehand, so the texts shown come from the record. The check date is left
// unedited and must still be written, while a device must not gain a Module section.
TEST_F(SetupDeviceTest, DeviceAcceptWritesTimeOutNameAndCheckDate) {
  ShowDevice(3500);
  EXPECT_EQ(Child<QLineEdit>("EditDigital1")->text().toStdString(), "3500");
  EXPECT_EQ(Child<QLineEdit>("EdShowAs")->text().toStdString(), "Device R88 №12345");
  EXPECT_EQ(Child<QLineEdit>("EdDateOfCheck")->text().toStdString(), "01.02.13");
  Child<QLineEdit>("EditDigital1")->setText("4000");
  Child<QLineEdit>("EdShowAs")->setText(QString::fromUtf8("Котельная"));
  Accept();

  platform::IniFile ini(deviceFile());
  EXPECT_EQ(ini.ReadString("DeviceConnect", "ReadDataTimeOut", ""), "4000");
  EXPECT_EQ(ini.ReadString("DeviceInfo", "ShowAs", ""), "Котельная");
  EXPECT_EQ(ini.ReadString("DeviceInfo", "DataGosPoverka", ""), "01.02.13");
  EXPECT_FALSE(ini.SectionExists("Module"));
}

// The time-out has to be checked before the first write, so the whole file is compared, not just
// the time-out key. The three texts are an empty one, a number beyond the 32-bit limit of
// 2147483647, and digits followed by a letter.
TEST_F(SetupDeviceTest, BadTimeOutWritesNothingAtAll) {
  const std::string before =
      "[DeviceInfo]\nShowAs=old\nDataGosPoverka=old date\n[Notes]\n0=old note\n";
  // Shown() keeps the boxes of earlier rounds, so the expected count grows 1, 2, 3.
  size_t boxes = 0;
  for (const char* bad : {"", "99999999999", "12a"}) {
    SCOPED_TRACE(bad);
    WriteFile(deviceFile(), before);
    ShowDevice();
    Child<QLineEdit>("EditDigital1")->setText(QString::fromLatin1(bad));
    Child<QLineEdit>("EdShowAs")->setText("new");
    Child<QPlainTextEdit>("Memo1")->setPlainText("new note");
    Messages::Expect();
    Accept();
    ASSERT_EQ(Messages::Shown().size(), ++boxes);
    EXPECT_EQ(Messages::Shown().back().request.text,
              std::string("'") + bad + "' is not a valid integer value");
    EXPECT_EQ(ReadFile(deviceFile()), before);
    dialog.hide();
  }
}

// Only the folder exists at first. The fallback of 0 differs from the 2000 set by ShowDevice, so a
// missing key cannot pass.
TEST_F(SetupDeviceTest, RegisterFileIsCreatedByTheFirstWrite) {
  ShowDevice();
  Accept();
  EXPECT_EQ(platform::IniFile(deviceFile()).ReadInteger("DeviceConnect", "ReadDataTimeOut", 0),
            2000);
}

TEST_F(SetupDeviceTest, DevicePagesAndModulePagesAreEnabledByTheirRules) {
  ShowDevice();
  auto enabled = [&](const char* name) { return Child<QWidget>(name)->isEnabled(); };
  EXPECT_EQ(Child<QTabWidget>("PageControl1")->count(), 8);
  for (const char* page : {"TabSheet1", "TabSheet5", "TabSheet6", "TabSheet7"})
    EXPECT_TRUE(enabled(page)) << page;
  for (const char* page : {"TabSheet2", "TabSheet3", "TabSheet4"})
    EXPECT_FALSE(enabled(page)) << page;

  dialog.hide();
  // FSB 2 is below 6, which TabSheet3 needs in order to be enabled.
  auto module = Module(300, 1, 2);
  ShowModule(*module);
  for (const char* page : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"})
    EXPECT_TRUE(enabled(page)) << page;
  for (const char* page : {"TabSheet5", "TabSheet6", "TabSheet7"})
    EXPECT_FALSE(enabled(page)) << page;
  // A disabled page keeps its tab and can still be looked at.
  auto* pages = Child<QTabWidget>("PageControl1");
  EXPECT_TRUE(pages->isTabEnabled(pages->indexOf(Child<QWidget>("TabSheet5"))));
}

// One row of the version table: accumulativeChosen false means the operator switches to
// RadioButton1 before accepting, and written is the text expected under the Accumulative key.
struct AccumulativeCase {
  int16_t version;
  bool accumulativeChosen;
  bool groupEnabled;
  const char* written;
};

class SetupAccumulativeTest : public SetupDeviceTest,
                              public testing::WithParamInterface<AccumulativeCase> {};

// At version 200 the accumulative button stays checked although disabled, and "0" is still
// written: the version decides along with the button. At 201 the button's state is what gets
// saved.
TEST_P(SetupAccumulativeTest, AccumulativeIsWrittenOnlyAboveVersion200) {
  const AccumulativeCase c = GetParam();
  auto module = Module(c.version);
  module->Accumulative = true;  // as read: the accumulative button is checked
  ShowModule(*module);
  EXPECT_EQ(Child<QGroupBox>("GroupBox1")->isEnabled(), c.groupEnabled);
  EXPECT_EQ(Child<QRadioButton>("RadioButton2")->isEnabled(), c.groupEnabled);
  EXPECT_TRUE(Child<QRadioButton>("RadioButton2")->isChecked());
  if (!c.accumulativeChosen) Child<QRadioButton>("RadioButton1")->setChecked(true);
  Accept();
  EXPECT_EQ(ModuleKey("Accumulative"), c.written);
}

// 200 and 201 sit on either side of the limit. Version is a signed 16-bit field, so -1 has the
// bits of 65535 and must count as above 200; a signed comparison would disable the group.
INSTANTIATE_TEST_SUITE_P(Versions, SetupAccumulativeTest,
                         testing::Values(AccumulativeCase{200, true, false, "0"},
                                         AccumulativeCase{201, true, true, "1"},
                                         AccumulativeCase{201, false, true, "0"},
                                         AccumulativeCase{-1, true, true, "1"}));  // 65535

// With FSB 6 the page is disabled and accepting leaves the key out altogether, even though the
// record's ShowAsBack is true. With 5 the page is enabled and the choice is saved.
TEST_F(SetupDeviceTest, FlowChannelBPageOnlyBelowSix) {
  auto module = Module(300, 1, 6);
  module->ShowAsBack = true;
  ShowModule(*module);
  EXPECT_FALSE(Child<QWidget>("TabSheet3")->isEnabled());
  Accept();
  EXPECT_EQ(ModuleKey("ShowAsBack"), "<none>");

  dialog.hide();
  module->FSB = 5;
  ShowModule(*module);
  EXPECT_TRUE(Child<QWidget>("TabSheet3")->isEnabled());
  EXPECT_TRUE(Child<QRadioButton>("RadioButton3")->isChecked());
  Child<QRadioButton>("RadioButton4")->setChecked(true);
  Accept();
  EXPECT_EQ(ModuleKey("ShowAsBack"), "0");
}

// Both halves use version 401, so only the change of module type from 7 to 6 can disable the box.
TEST_F(SetupDeviceTest, SecondEnergyBoxFromVersion401AndModuleType7) {
  auto energy = Module(401, 7);
  ShowModule(*energy);
  auto* box = Child<QCheckBox>("ChBShowEV2");
  EXPECT_TRUE(box->isEnabled());
  box->setChecked(true);
  Accept();
  EXPECT_EQ(ModuleKey("ShowEV2"), "1");

  dialog.hide();
  // Empties the file, since the "1" saved by the first half would otherwise still be found below.
  WriteFile(moduleFile(), "");
  auto noEnergy = Module(401, 6);
  ShowModule(*noEnergy);
  EXPECT_FALSE(Child<QCheckBox>("ChBShowEV2")->isEnabled());
  Accept();
  EXPECT_EQ(ModuleKey("ShowEV2"), "<none>");
}

TEST_F(SetupDeviceTest, ModuleAddressAndAccountKeepTheirTexts) {
  // A module without a register file: the record holds the register's default texts, the
  // account's longer than its box.
  auto module = Module(300);
  EXPECT_EQ(module->Licevoy, std::string(22, '_'));
  ShowModule(*module);
  EXPECT_EQ(Child<QLineEdit>("Ed_Licevoy")->text().size(), 22);
  Accept();
  EXPECT_EQ(ModuleKey("Address"), std::string(50, '_'));
  EXPECT_EQ(ModuleKey("Licevoy"), std::string(22, '_'));

  // Saved from the same showing, without hiding the dialog; the Cyrillic text must come back from
  // the file as the same UTF-8 bytes.
  Child<QLineEdit>("Ed_Address")->setText(QString::fromUtf8("ул. Мира, 5"));
  Accept();
  EXPECT_EQ(ModuleKey("Address"), "ул. Мира, 5");
}

// The same record is shown three times while only the file changes, so the constants must be read
// from the file at each showing.
TEST_F(SetupDeviceTest, PressureLabelsShowOnlyNonZeroConstants) {
  auto module = Module(300);
  WriteFile(moduleFile(), "[Module]\nPA=0.25\nPB=0\nPC=0\nPD=0\n");
  ShowModule(*module);
  // isHidden() tells whether the label itself was hidden; isVisible() would also be false whenever
  // its tab page is not the current one.
  EXPECT_FALSE(Child<QLabel>("Label2")->isHidden());
  EXPECT_EQ(Child<QLabel>("Label2")->text().toStdString(), "PA=0.25Mpa");
  for (const char* name : {"Label3", "Label4", "Label5"})
    EXPECT_TRUE(Child<QLabel>(name)->isHidden()) << name;

  dialog.hide();
  WriteFile(moduleFile(), "[Module]\nPA=0\nPD=1.5\n");
  ShowModule(*module);
  EXPECT_TRUE(Child<QLabel>("Label2")->isHidden());
  EXPECT_EQ(Child<QLabel>("Label5")->text().toStdString(), "PD=1.50Mpa");

  dialog.hide();
  // PB, PC and PD are missing here and must count as zero. Label5, shown a moment ago, has to be
  // hidden again.
  WriteFile(moduleFile(), "[Module]\nPA=0\n");
  ShowModule(*module);
  for (const char* name : {"Label2", "Label3", "Label4", "Label5"})
    EXPECT_TRUE(Child<QLabel>(name)->isHidden()) << name;
}

// One dialog object changes language between showings, so its texts have to be set on each
// showing, not just on construction.
TEST_F(SetupDeviceTest, TextsFollowTheLanguage) {
  Language = 1;
  ShowDevice();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Настройка и описание");
  EXPECT_EQ(Child<QPushButton>("Button1")->text().toStdString(), "Принять");
  dialog.hide();
  Language = 0;
  ShowDevice();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Setup and notes");
  EXPECT_EQ(Child<QLabel>("Label1")->text().toStdString(),
            "Rotational latency of the answer (mS).");
}

// Execute blocks until the dialog closes, so the clicks are queued first and run inside its event
// loop. Closing with Button2 alone gives false and leaves no file content.
TEST_F(SetupDeviceTest, ExecuteReportsWhetherTheOperatorAccepted) {
  TR88V_DataDevice record(dir.path(), 0, nullptr, "", deviceFolder());
  QTimer::singleShot(0, &dialog, [&] { Child<QPushButton>("Button2")->click(); });
  EXPECT_FALSE(dialog.Execute(true, &record, nullptr));
  EXPECT_EQ(ReadFile(deviceFile()), "");

  // Button2 closes the dialog here too, yet the result is true because Button1 was pressed before
  // it.
  QTimer::singleShot(0, &dialog, [&] {
    Accept();
    Child<QPushButton>("Button2")->click();
  });
  EXPECT_TRUE(dialog.Execute(true, &record, nullptr));
  EXPECT_NE(ReadFile(deviceFile()), "");
}

}  // namespace
