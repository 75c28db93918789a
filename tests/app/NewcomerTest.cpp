// The program's windows as a newcomer meets them: the icon of the windows and the tray, the
// adapter's Stop button, an empty search address, the opening sizes of the forms and boxes, a
// port held by another program, the language of the shown texts and the status line of an
// update that fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <future>
#include <memory>

#include "app/ConnectCommands.h"
#include "app/FR88VMain.h"
#include "app/FR88VSetup.h"
#include "app/PortSlots.h"
#include "app/ProgramIcon.h"
#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/FR88V_NewConnectLoger.h"
#include "app/dialogs/FGrups.h"
#include "app/dialogs/FPrint.h"
#include "app/dialogs/FSetupDevice.h"
#include "app/register/Globals.h"
#include "components/widgets/EditDigital.h"
#include "components/widgets/TrayComp.h"
#include "devcom/port/NewDevCom.h"
#include "platform/DeviceThread.h"
#include "platform/MessageService.h"
#include "platform/ProgramFiles.h"
#include "platform/WindowTitle.h"
#include "tests/app/PseudoTerminal.h"
#include "tests/app/RegisterFixture.h"
#include "tests/support/TestSupport.h"

using apptest::MakeDevice;
using apptest::MakeFolder;
using apptest::SettingsText;
using testsupport::Messages;
using testsupport::RunOnDevice;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WriteFile;

namespace {

const std::string kProgramIcon = NETR_PROGRAM_ICON;

// Lets the device thread run what the windows posted (the ports' deletion among it).
void DrainDevice() {
  std::promise<void> drained;
  platform::PostToDevice([&drained] { drained.set_value(); });
  drained.get_future().wait();
}

// Every shown text of a form fits: each label's and button's width holds its text as the font
// measures it (a check box's also its box, a button's also its icon) and the control lies inside
// the window, on every page of its tabs; the window holds its caption.
void ExpectControlsFit(QWidget* form, QWidget* area) {
  for (QWidget* control : area->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(form)) continue;
    QString text;
    int extra = 0;
    if (auto* label = qobject_cast<QLabel*>(control)) {
      if (label->wordWrap()) continue;
      text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      text = button->text();
      if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        extra = control->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, control) +
                control->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
      if (!button->icon().isNull()) extra += button->iconSize().width();
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
      text = box->title();
    } else {
      continue;
    }
    text.remove(QRegularExpression("&(?!&)"));  // mnemonic marks take no room
    if (text.isEmpty()) continue;
    const int needed = QFontMetrics(control->font()).horizontalAdvance(text) + extra;
    const QRect inWindow(control->mapTo(form, QPoint(0, 0)), control->size());
    EXPECT_GE(control->width(), needed)
        << control->objectName().toStdString() << " \"" << text.toStdString() << "\"";
    EXPECT_LE(inWindow.right(), form->width())
        << control->objectName().toStdString() << " \"" << text.toStdString() << "\"";
  }
}

void ExpectTextsFit(QWidget* form) {
  SCOPED_TRACE(form->objectName().toStdString() + " \"" + form->windowTitle().toStdString() + "\"");
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  EXPECT_GE(form->width(), std::min(platform::TitleBarWidth(form->windowTitle()), screen));
  ExpectControlsFit(form, form);
  for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
    const int shown = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      SCOPED_TRACE(tabs->tabText(page).toStdString());
      tabs->setCurrentIndex(page);
      ExpectControlsFit(form, tabs->widget(page));
    }
    tabs->setCurrentIndex(shown);
  }
}

// The main window over one register folder, its first slot on a pseudo-terminal, with the
// other windows the program entry makes.
class NewcomerTest : public testing::Test {
 protected:
  void SetUp() override {
    net = MakeFolder(folder.File("net"));
    MakeDevice(net, "4242&1",
               "[DeviceInfo]\nSerialDevice=4242\nTypeDevice=5120\nShowAs=Прибор R88 №4242\n"
               "[DeviceConnect]\nPortName=ttyNone\n",
               {{"#0", "[Module]\nModuleType=4\n"}});
    MakeDevice(net, "77&1", "[DeviceInfo]\nSerialDevice=77\nShowAs=Boiler house\n");
  }
  void TearDown() override {
    dialogs = {};
    main.reset();
    DrainDevice();
    Language = 0;
  }

  void Start(int language) {
    WriteFile(folder.File("NetR88V.ini"),
              SettingsText(folder.File("lib"), net, net, language,
                           "ConnectCOM1=1\nConnectCOM1_Name=" + line.Name() + "\n"));
    main = std::make_unique<TFR88VMain>();
    dialogs = CreateConnectDialogs(*main);
    main->FSetupDevice = &setupDevice;
    main->FPrint = &print;
    main->FGrups = &groups;
    main->ConfigPath = folder.File("NetR88V.ini");
    main->ProgramFolder = folder.path();
    main->show();  // start-up
  }

  TR88V_DataDevice* DeviceBySerial(const std::string& serial) {
    for (int i = 0; i < main->DeviceCount; ++i)
      if (main->Devices[i]->SerialDeviceText == serial) return main->Devices[i];
    ADD_FAILURE() << "no device " << serial;
    return nullptr;
  }
  TFR88V_NewConnect* NewConnect() { return static_cast<TFR88V_NewConnect*>(main->FR88V_NewConnect); }
  TFR88V_NewConnectLoger* Loger() {
    return static_cast<TFR88V_NewConnectLoger*>(main->FR88V_NewConnectLoger);
  }

  TempDir folder;
  apptest::PseudoTerminal line;
  std::string net;
  TFSetupDevice setupDevice;
  TFPrint print;
  TFGrups groups;
  std::unique_ptr<TFR88VMain> main;
  TConnectDialogs dialogs;
};

// The icon lies beside the program; installed before the windows are made, every window and
// the tray carry it.
TEST_F(NewcomerTest, ProgramIconBesideTheProgramIsTheIconOfEveryWindowAndTheTray) {
  ASSERT_TRUE(std::filesystem::is_regular_file(kProgramIcon));
  EXPECT_FALSE(InstallProgramIcon(folder.File("missing.png")));
  ASSERT_TRUE(InstallProgramIcon(kProgramIcon));
  const qint64 icon = QApplication::windowIcon().cacheKey();
  Start(0);
  EXPECT_EQ(main->TrayIcon1->CurrentIcon().cacheKey(), icon);
  for (QWidget* window : std::initializer_list<QWidget*>{main.get(), NewConnect(), Loger(),
                                                         &setupDevice, &print, &groups}) {
    EXPECT_FALSE(window->windowIcon().isNull()) << window->objectName().toStdString();
    EXPECT_EQ(window->windowIcon().cacheKey(), icon) << window->objectName().toStdString();
  }
}

// Started, the adapter's button reads "Stop" in the current language beside its picture.
TEST_F(NewcomerTest, AdapterButtonShowsStopOnceTheSearchStarts) {
  Start(1);
  TFR88V_NewConnectLoger* dialog = Loger();
  ASSERT_EQ(dialog->CB1->currentText().toStdString(), line.Name());
  EXPECT_NE(dialog->SB1->toolButtonStyle(), Qt::ToolButtonIconOnly);
  dialog->SB1->click();
  EXPECT_TRUE(WaitUntil([&] { return dialog->SB1->text() == QString::fromUtf8("Стоп"); }));
  EXPECT_TRUE(dialog->SB1->isChecked());
  dialog->BitBtn1Click();
}

// A single-address search with an empty address field is refused with a box naming the field;
// nothing is asked, not even the address of an earlier search.
TEST_F(NewcomerTest, EmptyAddressIsRefusedWithABoxNamingTheField) {
  Start(0);
  TFR88V_NewConnect* dialog = NewConnect();
  dialog->show();
  dialog->ChBAutoSearch->setChecked(false);
  dialog->EditDigital1->clear();
  Messages::Expect();
  dialog->SB1->click();
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(Messages::Shown()[0].request.text, "Fill in the field \"Net device address\"");
  EXPECT_FALSE(dialog->SB1->isChecked());
  EXPECT_EQ(dialog->SB1->text(), "Start");
  EXPECT_EQ(dialog->Port, nullptr);  // no port was taken, nothing was sent
  EXPECT_TRUE(dialog->LStatus->text().isEmpty());
  dialog->hide();
}

// Each form opens at least at its layout's size hint once its texts are set, also after it was
// made smaller: the main window by a stored geometry, the dialogs between openings; in each of
// the three languages its caption and every label and button text fit.
class FormSizeTest : public NewcomerTest, public testing::WithParamInterface<int> {};

TEST_P(FormSizeTest, FormsOpenAtLeastAtTheirSizeHint) {
  const std::string stored = platform::BesideProgram("_SP.ini");
  ASSERT_FALSE(std::filesystem::exists(stored));
  WriteFile(stored, "[FR88VMain]\nLeft=10\nTop=10\nWidth=60\nHeight=40\n");
  Start(GetParam());
  std::filesystem::remove(stored);
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  EXPECT_GE(main->width(), main->sizeHint().boundedTo(screen).width());
  EXPECT_GE(main->height(), main->sizeHint().boundedTo(screen).height());
  ExpectTextsFit(main.get());
  setupDevice.IsDevice = 1;
  setupDevice.Device = DeviceBySerial("4242");
  TFR88VSetup setup;
  setup.ConfigPath = folder.File("NetR88V.ini");
  setup.ProgramFolder = folder.path();
  for (QWidget* form : std::initializer_list<QWidget*>{NewConnect(), &setupDevice,
                                                       &print, &groups, &setup}) {
    SCOPED_TRACE(form->objectName().toStdString());
    for (int opening = 0; opening < 2; ++opening) {
      form->hide();
      form->resize(60, 40);
      form->show();
      const QSize wanted = form->sizeHint().boundedTo(screen);
      EXPECT_GE(form->width(), wanted.width());
      EXPECT_GE(form->height(), wanted.height());
      ExpectTextsFit(form);
    }
    form->hide();
  }
  // The adapter dialog's texts are set before it runs: it opens wide enough for them.
  QTimer::singleShot(0, [&] {
    ExpectTextsFit(Loger());
    Loger()->BitBtn1Click();
  });
  EXPECT_FALSE(RunLogerDialog(*main));
  EXPECT_TRUE(Loger()->windowTitle().contains("R88C"));
  // Every tab of the set-up dialog shows its title.
  auto* pages = setupDevice.findChild<QTabWidget*>("PageControl1");
  ASSERT_NE(pages, nullptr);
  const int tabs = pages->tabBar()->sizeHint().width();
  if (tabs < screen.width()) {
    EXPECT_GE(pages->width(), tabs);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FormSizeTest, testing::Values(0, 1, 2));

// The new-connection dialog keeps its width from one opening to the next.
TEST_F(NewcomerTest, NewConnectionDialogOpensAtOneWidth) {
  Start(2);
  TFR88V_NewConnect* dialog = NewConnect();
  dialog->show();
  const int first = dialog->width();
  dialog->hide();
  dialog->show();
  EXPECT_EQ(dialog->width(), first);
  dialog->hide();
}

// A box with a short text is wide enough for its whole caption.
TEST_F(NewcomerTest, MessageBoxShowsItsWholeCaption) {
  platform::SetMessageHook(nullptr);  // the real box
  int width = 0;
  QTimer::singleShot(0, [&width] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      width = box->width();
      box->accept();
    }
  });
  const std::string caption = "Внимание. Caption of a box";
  platform::ShowMessage("Ok.", caption);
  Messages::Install();
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  EXPECT_GE(width, std::min(platform::TitleBarWidth(QString::fromStdString(caption)), screen));
}

// A port another program (or slot) holds cannot be opened a second time, root included: the
// second component shows "Can not open port" and stays closed.
TEST_F(NewcomerTest, SecondOpenOfAHeldPortFails) {
  TNewDevCom* first = CreatePortComponent();
  TNewDevCom* second = CreatePortComponent();
  OpenPortComponent(first, line.Name());
  Messages::Expect();
  OpenPortComponent(second, line.Name());
  ASSERT_TRUE(Messages::WaitForShown(1));
  EXPECT_EQ(Messages::Shown()[0].request.text, "Can not open port " + line.Name());
  bool firstOpen = false, secondOpen = true;
  RunOnDevice([&] {
    firstOpen = PortIsOpen(first);
    secondOpen = PortIsOpen(second);
  });
  EXPECT_TRUE(firstOpen);
  EXPECT_FALSE(secondOpen);
  ClosePortComponent(second);
  ClosePortComponent(first);
  RunOnDevice([&] {
    DeletePortComponent(second);
    DeletePortComponent(first);
  });
}

// Texts given in three languages follow the chosen one: a device named by default under
// Russian shows the English default in the English tree (a name the operator gave stays), and
// the F1 box speaks the current language.
TEST_F(NewcomerTest, DefaultDeviceNameAndHelpBoxFollowTheLanguage) {
  Start(0);
  TR88V_DataDevice* device = DeviceBySerial("4242");
  EXPECT_EQ(device->ShowAs, "Device R88 №4242");
  EXPECT_EQ(device->Modules[0]->ShowAs, "Device R88 №4242");
  EXPECT_EQ(DeviceBySerial("77")->ShowAs, "Boiler house");
  std::vector<std::string> shown;
  QTreeWidgetItem* root = main->TreeView1->topLevelItem(0);
  for (int i = 0; i < root->childCount(); ++i) shown.push_back(root->child(i)->text(0).toStdString());
  EXPECT_EQ(shown, (std::vector<std::string>{"Boiler house", "Device R88 №4242"}));

  Language = 1;
  Messages::Expect();
  main->ShowWindowHelp();
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(Messages::Shown()[0].request.text,
            "Не найден файл справки\n" + folder.File("NetR88VHelp.hlp"));
  EXPECT_EQ(Messages::Shown()[0].request.caption, "Справка");
}

// An update that cannot start says so on the status line, naming the port; the boxes stay.
TEST_F(NewcomerTest, FailedUpdateSaysSoOnTheStatusLine) {
  Start(0);
  main->hide();
  // No family library in the library folder.
  Messages::Expect();
  main->SelectedDevice = DeviceBySerial("4242");
  main->UpDateBaza1Click();
  ASSERT_EQ(Messages::Shown().size(), 1u);
  EXPECT_EQ(main->LStatus->text(), "Update failed");

  // The library is there, the device's port is not open.
  std::filesystem::create_directories(folder.File("lib"));
  std::filesystem::copy_file(NETR_STUB_FAMILY, folder.File("lib/gkdata1400.so"));
  Messages::Expect();
  main->SelectedDevice = DeviceBySerial("4242");
  main->UpDateBaza1Click();
  ASSERT_TRUE(Messages::WaitForShown(2));
  EXPECT_EQ(Messages::Shown()[1].request.text, "Communication Error!");
  EXPECT_TRUE(WaitUntil(
      [&] { return main->LStatus->text() == "Update failed: port is not open ttyNone"; }));
}

}  // namespace
