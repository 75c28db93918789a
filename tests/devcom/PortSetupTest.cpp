// Port names from a device root, the port-name store, and the set-up dialog (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "devcom/port/VqCOMFlow_language.h"
#include "devcom/serial/VqExistsDevName.h"
#include "devcom/port/VqRS232_Modem.h"
#include "devcom/port/VqRS232_Setup.h"
#include "tests/fakeline/FakeLine.h"
#include "tests/support/TestSupport.h"

using testsupport::Messages;
using testsupport::ReadFile;
using testsupport::RunOnDevice;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// A directory counts as a port when it contains an entry named device, the layout Linux uses for
// its tty class. The store file does not exist until a test writes it.
class PortNamesTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"ttyUSB0", "ttyS0", "ttyACM1"})
      std::filesystem::create_directories(root.path() + "/" + name + "/device");
    std::filesystem::create_directories(root.path() + "/console");  // no device: not a port
  }
  std::string Store() const { return root.File("PortNames.ini"); }
  TempDir root;
};

TEST_F(PortNamesTest, FilterIgnoresCaseAndNamesComeBackUnchanged) {
  TVqExistsDevName names(root.path(), Store());
  using List = std::vector<std::string>;
  EXPECT_EQ(names.GetDevisesNames("usb"), (List{"ttyUSB0"}));
  EXPECT_EQ(names.GetDevisesNames("USB"), (List{"ttyUSB0"}));
  // The result is sorted, "ttyACM1" before "ttyS0" before "ttyUSB0", although the directories are
  // created in another order.
  EXPECT_EQ(names.GetDevisesNames("TTY"), (List{"ttyACM1", "ttyS0", "ttyUSB0"}));
  EXPECT_TRUE(names.GetDevisesNames("xyz").empty());  // the previous result is cleared
  // An empty filter lets each port through, but console stays out because it has no device entry.
  EXPECT_EQ(names.GetDevisesNames("").size(), 3u);
}

TEST_F(PortNamesTest, ThePortObjectListsThroughIt) {
  TVqRS232_Modem port;
  // The port takes ownership of the lister, which replaces the default one and keeps the machine's
  // real ports out of the test.
  port.SetExistsDevName(std::make_unique<TVqExistsDevName>(root.path(), Store()));
  EXPECT_EQ(port.GetDeviceNames("Acm"), (std::vector<std::string>{"ttyACM1"}));
}

TEST(PortNameTextTest, NextSubstringWalksZeroSeparatedNames) {
  // The length is given because a string built from the literal alone would end at the first zero:
  // 5 bytes for "COM1" with its zero and 6 for "COM22" make 11.
  const std::string text("COM1\0COM22\0", 11);
  // Positions count from 1. Each call moves to the character behind the zero: 1 + 5 = 6, then 6 +
  // 6 = 12, one past the end.
  int position = 1;
  std::string name;
  TVqExistsDevName::GetNextSubstring(text, position, name);
  EXPECT_EQ(name, "COM1");
  EXPECT_EQ(position, 6);
  TVqExistsDevName::GetNextSubstring(text, position, name);
  EXPECT_EQ(name, "COM22");
  EXPECT_EQ(position, 12);
  // Past the end the name is emptied and the position stays, so a loop can stop on the empty name.
  TVqExistsDevName::GetNextSubstring(text, position, name);  // behind the end
  EXPECT_EQ(name, "");
  EXPECT_EQ(position, 12);
  position = 0;
  try {
    TVqExistsDevName::GetNextSubstring(text, position, name);
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "aStartPos должен быть больше 0");
  }
  // Starting at 2 skips the match at 1 and finds the one at 6. The result counts from the start of
  // the text, not from the start position, and 0 means not found.
  EXPECT_EQ(TVqExistsDevName::PosEx("COM", text, 2), 6);
  EXPECT_EQ(TVqExistsDevName::PosEx("LPT", text, 1), 0);
}

const char* kArbiter = "[SYSTEM\\CurrentControlSet\\Control\\COM Name Arbiter]\n";

std::string ComDb(const std::string& bytes) { return std::string(kArbiter) + "ComDB=hex:" + bytes + "\n"; }

// Gives n bytes in hex, the first of them chosen by the caller. 32 bytes hold 256 bits, one for
// each port number.
std::string Zeros(int n, const std::string& first = "00") {
  std::string text = first;
  for (int i = 1; i < n; ++i) text += " 00";
  return text;
}

TEST_F(PortNamesTest, ReservationBitsFollowBusyAndAvailable) {
  // COMn is bit n - 1, lowest bit first, so f0 reserves COM5 to COM8. Marking COM3 busy makes it
  // f4, and freeing COM5 makes it e4.
  WriteFile(Store(), ComDb(Zeros(32, "f0")));
  TVqExistsDevName names(root.path(), Store());
  names.CheckIsBusy("COM3");
  std::vector<bool> flags;
  names.GetStatusPort(flags);
  ASSERT_EQ(flags.size(), 256u);
  EXPECT_TRUE(flags[2]);
  EXPECT_TRUE(flags[4]);
  names.CheckIsAvailable("COM5");
  names.GetStatusPort(flags);
  EXPECT_TRUE(flags[2]);
  EXPECT_FALSE(flags[4]);
  // COM6 shares the byte with COM5 and must keep its bit.
  EXPECT_TRUE(flags[5]);
  std::string before = ReadFile(Store());
  // Names that are not COM followed by digits alone are ignored; comparing the whole file shows
  // that nothing was rewritten.
  for (const char* other : {"COMX", "LPT1", "COM", "COM3a"}) names.CheckIsBusy(other);
  EXPECT_EQ(ReadFile(Store()), before);
}

TEST_F(PortNamesTest, ReservationOfTheWrongSizeWarnsAndIsStillUpdated) {
  // 4 bytes instead of 32. The update still goes through, and the flags come back at the full 256.
  WriteFile(Store(), ComDb(Zeros(4)));
  Messages::Expect();
  TVqExistsDevName names(root.path(), Store());
  names.CheckIsBusy("COM9");
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(Messages::Shown()[0].request.text, "Не верный размер данных");
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Ошибка");
  std::vector<bool> flags;
  names.GetStatusPort(flags);
  ASSERT_EQ(flags.size(), 256u);
  // COM9 is bit 8, the lowest bit of the second byte.
  EXPECT_TRUE(flags[8]);
}

TEST_F(PortNamesTest, ReNameChangesMatchingPortNames) {
  TVqExistsDevName names(root.path(), Store());
  // Without a store file there is nothing to rename, which gives false and no error.
  EXPECT_FALSE(names.ReName("COM5", "COM9"));
  WriteFile(Store(),
            "[SYSTEM\\ControlSet001\\Services\\vcVqvc\\Parameters\\0001]\nPortName=COM5\n"
            "[SYSTEM\\ControlSet001\\Services\\vcVqvc\\Parameters\\0002]\nPortName=COM6\n");
  EXPECT_TRUE(names.ReName("COM5", "COM9"));
  std::string store = ReadFile(Store());
  EXPECT_NE(store.find("PortName=COM9"), std::string::npos);
  EXPECT_NE(store.find("PortName=COM6"), std::string::npos);
  // Checks that the old name was replaced in place, not kept beside the new one.
  EXPECT_EQ(store.find("COM5"), std::string::npos);
}

TEST(PortSetupTextTest, LabelsExistInLanguageZeroOnly) {
  EXPECT_STREQ(GetVqMespChar(vqMesSpeed), "Скорость");
  EXPECT_STREQ(GetVqMespChar(vqMesFlowControl), "Контроль потока");
  EXPECT_STREQ(GetVqMespChar(vqMesNil), "");
  CurrentLanguage = 1;
  EXPECT_STREQ(GetVqMespChar(vqMesSpeed), "");
  // CurrentLanguage is global. Left at 1 it would empty the labels the dialog test below expects.
  CurrentLanguage = 0;
}

// Runs `act` on the dialog once it is shown modally.
void WhenShown(std::function<void(TFPort_Setup*)> act) {
  // Queued before the blocking call that opens the dialog and run by the dialog's own event loop.
  // The act must close the dialog, or that call does not return; what it captures by reference
  // must live until then.
  QTimer::singleShot(0, [act] {
    ASSERT_NE(FPort_Setup, nullptr);
    act(FPort_Setup);
  });
}

// Lists the boxes in the order of the numbers in TVqPortConfig, so texts and indexes can be
// compared side by side.
std::vector<std::string> ComboTexts(TFPort_Setup* d) {
  std::vector<std::string> out;
  for (const char* name : {"CB_Speed", "CB_DataBits", "CB_StopBits", "CB_Parity", "CB_FlowControl"})
    out.push_back(d->findChild<QComboBox*>(name)->currentText().toStdString());
  return out;
}

TEST(PortSetupDialogTest, WithoutAConfigNothingIsShown) {
  EXPECT_EQ(ShowSetupVqRS232("ttyS0", nullptr), nullptr);
  // The null config is refused before a dialog is made, so no act is queued here.
  EXPECT_EQ(FPort_Setup, nullptr);
}

TEST(PortSetupDialogTest, PreselectsAndReturnsTheChoiceOnOk) {
  std::vector<std::string> shown;
  std::string label, device;
  WhenShown([&](TFPort_Setup* d) {
    // Read before the index changes, so these are the preselected texts.
    shown = ComboTexts(d);
    label = d->Lb_Speed->text().toStdString();
    device = d->Ed_PortDevName->text().toStdString();
    d->CB_Speed->setCurrentIndex(12);
    d->findChild<QPushButton*>("BitBtn2")->click();
  });
  // Indexes into the boxes, not values: 6 is 9600, 4 is 8 data bits, 2 is 2 stop bits, 2 is Even
  // and 1 is CTS.
  TVqPortConfig config{6, 4, 2, 2, 1};
  TVqPortConfig* chosen = ShowSetupVqRS232("ttyUSB0", &config);
  EXPECT_EQ(shown, (std::vector<std::string>{"9600", "8", "2", "Even", "CTS"}));
  EXPECT_EQ(label, "Скорость");
  EXPECT_EQ(device, "ttyUSB0");
  ASSERT_NE(chosen, nullptr);
  // The speed changed from 6 to 12; the other four come back as given.
  EXPECT_EQ(*chosen, (TVqPortConfig{12, 4, 2, 2, 1}));
}

TEST(PortSetupDialogTest, CancelReturnsNothing) {
  // BitBtn1 cancels and BitBtn2 confirms. Cancelling gives a null pointer, so callers must test
  // the result before using it.
  WhenShown([](TFPort_Setup* d) { d->findChild<QPushButton*>("BitBtn1")->click(); });
  TVqPortConfig config{6, 4, 0, 0, 0};
  EXPECT_EQ(ShowSetupVqRS232("ttyUSB0", &config), nullptr);
}

TEST(PortSetupDialogTest, ShowSetupAppliesTheChoiceAndReopensThePort) {
  auto line = fakeline::FakeLine::Create("fake-setup");
  TVqRS232_Modem port;
  port.SetLineOpener(line->Opener());
  port.SetDeviceName("fake-setup");
  // Opened first, so that the dialog changes a port in use and has to open it again with the new
  // settings.
  RunOnDevice([&] { port.OpenDevice(); });
  std::vector<std::string> shown;
  WhenShown([&](TFPort_Setup* d) {
    shown = ComboTexts(d);
    d->CB_Speed->setCurrentIndex(12);
    // Index 0 is None. The box showed Odd until now, so the parity on the line proves that this
    // choice arrived.
    d->CB_Parity->setCurrentIndex(0);
    d->BitBtn2->click();
  });
  // Window thread: the port is idle on the device thread meanwhile.
  const TVqPortConfig* chosen = port.ShowSetup(nullptr, br9600);
  EXPECT_EQ(shown, (std::vector<std::string>{"9600", "8", "1", "Odd", "None"}));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(*chosen, (TVqPortConfig{12, 4, 0, 0, 0}));
  // The line's own settings are checked as well as the returned choice: index 12 has to arrive
  // there as 115200.
  EXPECT_TRUE(line->IsOpen());
  EXPECT_EQ(line->Config().baud, 115200u);
  EXPECT_EQ(line->Config().parity, paNone);
  // Rate and closing belong to the device thread; the port is closed before it goes out of scope.
  RunOnDevice([&] {
    EXPECT_EQ(port.GetBaudRate(), br115200);
    port.CloseDevice();
  });
}

}  // namespace
