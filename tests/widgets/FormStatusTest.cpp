/*
 * Saves and restores window geometry and control values with TFormStatus and an ini file. A Form
 * builds a window with named controls and registers it through AddForm; SetSizePosition then goes
 * through the registered windows and looks up each one's section by its object name. Nothing is
 * restored unless its switch was set on the TFormStatus beforehand, so each test sets switches
 * first, then calls SetSizePosition or SaveSizePosition, then compares. The files live in a
 * TempDir, so the tests do not share stored state.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "components/widgets/EDAdd.h"
#include "components/widgets/EditDigital.h"
#include "components/widgets/FormList.h"
#include "components/widgets/FormStatus.h"
#include "platform/IniFile.h"
#include "platform/ProgramFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

// Centred positions are expected relative to this size, so the tests do not depend on one screen
// resolution.
QSize Screen() { return QGuiApplication::primaryScreen()->size(); }

// A window of the deliverable with one control of each kind, named as on a designed form.
struct Form {
  // Tests that expect an untouched window rely on the default geometry of 5, 6, 200, 100, so
  // changing it means changing their expected values. The object name doubles as the name of the
  // ini section.
  explicit Form(const char* name, QRect geometry = QRect(5, 6, 200, 100)) {
    window->setObjectName(name);
    auto* layout = new QVBoxLayout(window.get());
    spin = new QSpinBox(window.get());
    spin->setObjectName("CSpinEdit1");
    spin->setRange(0, 1000);
    spin->setValue(1);
    digital = new TEditDigital(window.get());
    digital->setObjectName("EditDigital1");
    digital->setText("11");
    edit = new QLineEdit(window.get());
    edit->setObjectName("Edit1");
    edit->setText("old");
    combo = new QComboBox(window.get());
    combo->setObjectName("ComboBox1");
    combo->addItems({"Alpha", "Beta", "Gamma"});
    // The casts give the list one element type; four different pointer types would not compile
    // here.
    for (QWidget* w : {static_cast<QWidget*>(spin), static_cast<QWidget*>(digital),
                       static_cast<QWidget*>(edit), static_cast<QWidget*>(combo)})
      layout->addWidget(w);
    window->setGeometry(geometry);
    // Registration is what lets TFormStatus find the window, since the tests never pass it one.
    AddForm(window.get());
  }
  // The initialiser here runs before the constructor body, which needs the window as parent. The
  // window owns the controls, so the raw pointers below are valid as long as the Form lives.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QSpinBox* spin;
  TEditDigital* digital;
  QLineEdit* edit;
  QComboBox* combo;
};

// Switches on all four geometry parts and returns the same object, so that a call to
// SetSizePosition can be chained.
TFormStatus& Geometry(TFormStatus& status) {
  status.SetSP_Left(true);
  status.SetSP_Top(true);
  status.SetSP_Width(true);
  status.SetSP_Height(true);
  return status;
}

TEST(FormStatus, FileLiesBesideTheProgram) {
  EXPECT_EQ(TFormStatus::DefaultFileName(), platform::ProgramPath() + "_SP.ini");
  EXPECT_EQ(TFormStatus().FileName(), TFormStatus::DefaultFileName());
}

TEST(FormStatus, WithoutAFileWindowsAreCentredAndKeepTheirSize) {
  TempDir dir;
  Form form("FMain");
  TFormStatus status(dir.File("missing_SP.ini"));
  Geometry(status).SetSizePosition();
  // With no stored position, each axis gets half the space left over: on a screen 800 wide, a
  // window of 200 would start at 300.
  EXPECT_EQ(form.window->pos(), QPoint((Screen().width() - 200) / 2, (Screen().height() - 100) / 2));
  EXPECT_EQ(form.window->size(), QSize(200, 100));
}

TEST(FormStatus, WindowLargerThanTheScreenIsCutToItAndKeepsItsEdges) {
  TempDir dir;
  const QSize screen = Screen();
  Form form("FMain", QRect(7, 9, screen.width() + 100, screen.height() + 50));
  TFormStatus status(dir.File("missing_SP.ini"));
  Geometry(status).SetSizePosition();
  // An oversized window is not centred, which would give negative coordinates; it keeps its
  // position and loses the excess size.
  EXPECT_EQ(form.window->pos(), QPoint(7, 9));
  EXPECT_EQ(form.window->size(), screen);
}

struct GeometryCase {
  const char* name;
  const char* file;
  QRect expected;  // x < 0 or y < 0: centred on that axis
};

class FormStatusGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(FormStatusGeometry, RestoresTheStoredGeometry) {
  const GeometryCase& c = GetParam();
  TempDir dir;
  WriteFile(dir.File("p_SP.ini"), c.file);
  Form form("FMain");
  TFormStatus status(dir.File("p_SP.ini"));
  Geometry(status).SetSizePosition();
  // Centring uses the size the window had before "Width" and "Height" were applied.
  const int x = c.expected.x() < 0 ? (Screen().width() - 200) / 2 : c.expected.x();
  const int y = c.expected.y() < 0 ? (Screen().height() - 100) / 2 : c.expected.y();
  EXPECT_EQ(form.window->geometry(), QRect(x, y, c.expected.width(), c.expected.height()));
}

// A stored 0 for Left counts as not stored, so that axis is centred while Top is still taken from
// the file. Width and Height of 0 or below leave the size as it was. Section and key names match
// in any letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormStatusGeometry,
    testing::Values(
        GeometryCase{"AllStored", "[FMain]\r\nLeft=30\r\nTop=40\r\nWidth=300\r\nHeight=250\r\n",
                     QRect(30, 40, 300, 250)},
        GeometryCase{"SectionNameIgnoresCase", "[fmain]\r\nleft=31\r\nTOP=41\r\n",
                     QRect(31, 41, 200, 100)},
        GeometryCase{"LeftZeroCentres", "[FMain]\r\nLeft=0\r\nTop=40\r\n",
                     QRect(-1, 40, 200, 100)},
        GeometryCase{"WidthZeroOrBelowKeepsSize", "[FMain]\r\nLeft=3\r\nTop=4\r\nWidth=0\r\nHeight=-5\r\n",
                     QRect(3, 4, 200, 100)},
        GeometryCase{"CentredWithTheOldSizeThenResized", "[FMain]\r\nWidth=400\r\nHeight=300\r\n",
                     QRect(-1, -1, 400, 300)},
        GeometryCase{"OtherWindowsSectionIgnored", "[FOther]\r\nLeft=30\r\nTop=40\r\n",
                     QRect(-1, -1, 200, 100)}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST(FormStatus, OnlyTheSwitchedPartsAreRestored) {
  TempDir dir;
  WriteFile(dir.File("p_SP.ini"), "[FMain]\r\nLeft=30\r\nTop=40\r\nWidth=300\r\nHeight=250\r\n");
  Form form("FMain");
  TFormStatus status(dir.File("p_SP.ini"));
  status.SetSP_Width(true);
  status.SetSizePosition();
  // Left and Top are switched off, so the window is neither moved to 30, 40 nor centred; of the
  // stored values only the width of 300 arrives.
  EXPECT_EQ(form.window->geometry(), QRect(5, 6, 300, 100));
}

// The combo's text and index disagree on purpose: "Gamma" is item 2 while the index section says
// 1, which is "Beta". The result therefore shows which of the two entries was used.
const char* const kValues =
    "[FMain]\r\n"
    "CSpinEdit1=42\r\n"
    "EditDigital1=NULL\r\n"
    "Edit1=new text\r\n"
    "ComboBox1=Gamma\r\n"
    "qt_spinbox_lineedit=999\r\n"
    "[FMain_index]\r\n"
    "ComboBox1=1\r\n";

TEST(FormStatus, RestoresControlValuesAndLeavesNullAlone) {
  TempDir dir;
  WriteFile(dir.File("p_SP.ini"), kValues);
  Form form("FMain");
  TFormStatus status(dir.File("p_SP.ini"));
  status.SetValue_CSpinEdit(true);
  status.SetText_EditDigital(true);
  status.SetText_Edit(true);
  status.SetText_ComboBox(true);
  status.SetSizePosition();
  EXPECT_EQ(form.spin->value(), 42);
  EXPECT_EQ(form.digital->text(), "11");  // "NULL" leaves it alone
  EXPECT_EQ(form.edit->text(), "new text");
  EXPECT_EQ(form.combo->currentText(), "Gamma");
}

TEST(FormStatus, IndexesReplaceComboTextsWhenSwitchedOnAfterThem) {
  TempDir dir;
  WriteFile(dir.File("p_SP.ini"), kValues);
  Form form("FMain");
  TFormStatus status(dir.File("p_SP.ini"));
  status.SetText_ComboBox(true);
  status.SetIndex_ComboBox(true);
  // Text and index are alternatives for a combo, and switching the index on turns the text off.
  EXPECT_FALSE(status.Text_ComboBox());
  status.SetSizePosition();
  EXPECT_EQ(form.combo->currentIndex(), 1);
  EXPECT_EQ(form.combo->currentText(), "Beta");
}

TEST(FormStatus, ControlsAreMatchedByExactClassAndQtChildrenSkipped) {
  TempDir dir;
  WriteFile(dir.File("p_SP.ini"), "[FMain]\r\nEdit1=plain\r\nEditDigital1=77\r\nqt_spinbox_lineedit=9\r\n");
  Form form("FMain");
  // A QSpinBox holds a line edit of its own, which a search through all children also finds.
  auto* inner = form.spin->findChild<QLineEdit*>();
  ASSERT_NE(inner, nullptr);
  // The name now matches a key in the file, so the inner edit is left out because of the qt_ child
  // rule and not for want of an entry.
  inner->setObjectName("qt_spinbox_lineedit");
  TFormStatus status(dir.File("p_SP.ini"));
  status.SetText_Edit(true);  // plain edits only: the digit edit is another class
  status.SetSizePosition();
  EXPECT_EQ(form.edit->text(), "plain");
  EXPECT_EQ(form.digital->text(), "11");
  EXPECT_EQ(form.spin->value(), 1);
}

TEST(FormStatus, DerivedDigitEditIsNotADigitEdit) {
  TempDir dir;
  WriteFile(dir.File("p_SP.ini"), "[FMain]\r\nEDAdd1=5\r\nEditDigital1=6\r\n");
  Form form("FMain");
  // The window is the parent, so the new edit is among the controls searched and is deleted with
  // the window.
  auto* derived = new TEDAdd(form.window.get());
  derived->setObjectName("EDAdd1");
  TFormStatus status(dir.File("p_SP.ini"));
  status.SetText_EditDigital(true);
  status.SetSizePosition();
  EXPECT_EQ(form.digital->text(), "6");
  // Its key is in the file and digit edits are switched on, yet it stays empty because its class
  // is not exactly TEditDigital.
  EXPECT_EQ(derived->text(), "");
}

TEST(FormStatus, SpinValueThatIsNotANumberLeavesTheSpinAlone) {
  TempDir dir;
  WriteFile(dir.File("p_SP.ini"), "[FMain]\r\nCSpinEdit1=12x\r\n");
  Form form("FMain");
  TFormStatus status(dir.File("p_SP.ini"));
  status.SetValue_CSpinEdit(true);
  status.SetSizePosition();
  // The whole entry is rejected; the leading 12 of "12x" is not used.
  EXPECT_EQ(form.spin->value(), 1);
}

TEST(FormStatus, EveryNamedWindowOfTheDeliverableIsRestored) {
  TempDir dir;
  // The section with the empty name is there to show that a window without an object name does not
  // pick it up.
  WriteFile(dir.File("p_SP.ini"),
            "[FMain]\r\nLeft=10\r\nTop=20\r\n[FSecond]\r\nLeft=30\r\nTop=40\r\n[]\r\nLeft=50\r\n");
  Form first("FMain");
  Form second("FSecond");
  Form unnamed("");
  {
    // Destroyed at the end of this block, so it must have left the list before Forms() is
    // compared.
    Form gone("FGone");
  }
  // The list keeps the order in which the windows were registered.
  EXPECT_EQ(Forms(), (std::vector<QWidget*>{first.window.get(), second.window.get(),
                                            unnamed.window.get()}));
  TFormStatus status(dir.File("p_SP.ini"));
  status.SetSP_Left(true);
  status.SetSP_Top(true);
  status.SetSizePosition();
  EXPECT_EQ(first.window->pos(), QPoint(10, 20));
  EXPECT_EQ(second.window->pos(), QPoint(30, 40));
  // Left and Top are switched on, yet an unnamed window is skipped altogether and not even
  // centred.
  EXPECT_EQ(unnamed.window->pos(), QPoint(5, 6));
}

TEST(FormStatus, SavedFileRestoresTheSameState) {
  TempDir dir;
  const std::string file = dir.File("p_SP.ini");
  // Saving and restoring must use the same switches, since a part that is off on either side would
  // not make the round trip.
  auto switchAll = [](TFormStatus& s) {
    Geometry(s);
    s.SetValue_CSpinEdit(true);
    s.SetText_EditDigital(true);
    s.SetText_Edit(true);
    s.SetIndex_ComboBox(true);
  };
  {
    // This window is gone before the next "FMain" is built, so two windows with one name never
    // compete for the section.
    Form form("FMain", QRect(33, 44, 210, 120));
    form.spin->setValue(17);
    form.digital->setText("250");
    form.edit->setText("saved");
    form.combo->setCurrentIndex(2);
    TFormStatus status(file);
    switchAll(status);
    EXPECT_TRUE(status.SaveSizePosition());
  }
  platform::IniFile ini(file);
  EXPECT_EQ(ini.ReadInteger("FMain", "Left", 0), 33);
  EXPECT_EQ(ini.ReadInteger("FMain", "Width", 0), 210);
  // The default of -1 is no valid index here, so a missing key cannot pass for a stored one.
  EXPECT_EQ(ini.ReadInteger("FMain_index", "ComboBox1", -1), 2);
  EXPECT_FALSE(ini.ValueExists("FMain", "ComboBox1"));  // indexes only
  // A fresh window starts with other values, such as 5, 6 for its position and 1 in the spin box,
  // so the matches below can come only from the file.
  Form form("FMain");
  TFormStatus status(file);
  switchAll(status);
  status.SetSizePosition();
  EXPECT_EQ(form.window->geometry(), QRect(33, 44, 210, 120));
  EXPECT_EQ(form.spin->value(), 17);
  EXPECT_EQ(form.digital->text(), "250");
  EXPECT_EQ(form.edit->text(), "saved");
  EXPECT_EQ(form.combo->currentIndex(), 2);
}

TEST(FormStatus, SaveReportsAFileThatCannotBeWritten) {
  Form form("FMain");
  // The folder does not exist, so the file cannot be created, and the failure must come back as
  // false.
  TFormStatus status("/nonexistent-folder/p_SP.ini");
  status.SetSP_Left(true);
  EXPECT_FALSE(status.SaveSizePosition());
}

}  // namespace
