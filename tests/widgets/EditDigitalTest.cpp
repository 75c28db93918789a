/*
 * Sends synthetic key presses to a TEditDigital and compares the text that remains. Type turns a
 * string into presses and Press delivers each one synchronously, so the text can be read as soon
 * as they return. The first table covers which characters each digital type lets through, and the
 * range table covers what happens when a digit would take the value outside the set limits. The
 * other tests cover the ways around the key filter and the keys that must travel on to the dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "components/widgets/EditDigital.h"
#include "platform/local/FormatSettings.h"
#include "tests/widgets/SeparatorScope.h"

namespace {

// Sends one key press as the keyboard would.
void Press(QWidget* target, int key, const QString& text = {},
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // sendEvent handles the event before it returns and does not take ownership, so events on the
  // stack are enough.
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Types `keys`: '\b' is backspace, '<' the left arrow, '^' Home, '~' Delete; everything else is
// the character's own key.
void Type(QWidget* target, const std::string& keys) {
  for (char c : keys) {
    switch (c) {
      case '\b': Press(target, Qt::Key_Backspace, "\b"); break;
      case '<': Press(target, Qt::Key_Left); break;
      case '^': Press(target, Qt::Key_Home); break;
      case '~': Press(target, Qt::Key_Delete, QString(QChar(0x7F))); break;
      default: {
        const QChar ch = QChar::fromLatin1(c);
        // Qt's codes for letter keys are those of the capital letters, so 'a' is sent as key 65
        // while its text stays "a".
        Press(target, QChar(ch.toUpper()).unicode(), QString(ch));
      }
    }
  }
}

struct KeyCase {
  const char* name;
  TDigitalType type;
  char separator;
  const char* keys;
  const char* expected;
};

class EditDigitalKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(EditDigitalKeys, KeepsOnlyTheKeysOfItsKind) {
  const KeyCase& c = GetParam();
  SeparatorScope separator(c.separator);
  TEditDigital edit;
  edit.SetDigitalType(c.type);
  Type(&edit, c.keys);
  EXPECT_EQ(edit.text().toStdString(), c.expected);
}

// A refused key is dropped and typing goes on: with a comma as separator, "1.5,2." turns the first
// point into a comma, drops the two later separators and ends as "1,52". In "13<2" the left arrow
// puts the caret between 1 and 3, so the 2 lands there and gives "123".
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditDigitalKeys,
    testing::Values(
        KeyCase{"SerialDigitsOnly", deSerial, '.', "12a3", "123"},
        KeyCase{"SerialBackspaceWorks", deSerial, '.', "123\b\b4", "14"},
        KeyCase{"SerialNoMinusNoPoint", deSerial, '.', "-1.5", "15"},
        KeyCase{"DecimalMinusInEmptyBox", deDecimal, '.', "-12", "-12"},
        KeyCase{"DecimalMinusSwallowedOnceTyped", deDecimal, '.', "1-2-", "12"},
        KeyCase{"DecimalSecondMinusSwallowed", deDecimal, '.', "--5", "-5"},
        KeyCase{"HexDigitsAndLetters", deHex, '.', "09afAFgG-x", "09afAF"},
        KeyCase{"FloatPointBecomesComma", deFloat, ',', "1.5", "1,5"},
        KeyCase{"FloatSecondSeparatorSwallowed", deFloat, ',', "1.5,2.", "1,52"},
        KeyCase{"FloatCommaBecomesPoint", deFloat, '.', "2,25", "2.25"},
        KeyCase{"FloatMinusAnywhere", deFloat, '.', "-1-", "-1-"},
        KeyCase{"FloatLettersSwallowed", deFloat, '.', "1e5", "15"},
        KeyCase{"CaretKeysMoveAndInsert", deSerial, '.', "13<2", "123"},
        KeyCase{"HomeAndDeleteEdit", deSerial, '.', "123^~", "23"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(EditDigital, ClipboardShortcutsAndControlCharactersAreSwallowed) {
  // The clipboard holds digits, which the digit filter itself would accept, so a paste that got
  // through would show in the text.
  QApplication::clipboard()->setText("999");
  TEditDigital edit;
  edit.setText("12");
  Press(&edit, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
  Press(&edit, Qt::Key_Insert, {}, Qt::ShiftModifier);
  Press(&edit, Qt::Key_B, QString(QChar(0x02)), Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "12");
  // With everything selected, a cut that got through would empty the box.
  edit.selectAll();
  Press(&edit, Qt::Key_X, QString(QChar(0x18)), Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "12");
}

// Input methods and drops insert text without a key press, so the edit must have both switched off
// for the key filter to see all typed text.
TEST(EditDigital, TakesNoTextPastTheKeyFilter) {
  TEditDigital edit;
  EXPECT_FALSE(edit.testAttribute(Qt::WA_InputMethodEnabled));
  EXPECT_FALSE(edit.acceptDrops());
}

// The edit has to leave Return and Escape unhandled so that they reach the dialog, where Return
// clicks the default button and Escape rejects.
TEST(EditDigital, EnterAndEscapeReachTheDialogButtons) {
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new TEditDigital(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(edit);
    layout->addWidget(ok);
    dialog.show();
    edit->setFocus();
    Press(edit, key, key == Qt::Key_Return ? "\r" : QString(QChar(0x1B)));
    EXPECT_EQ(dialog.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    // A new dialog's result already equals Rejected, so for Escape it is the closed window that
    // proves the key arrived.
    EXPECT_FALSE(dialog.isVisible());
  }
}

// `wholeSelected` decides whether a key replaces `initial` or is appended to it, which also
// changes what an out-of-range digit does.
struct RangeCase {
  const char* name;
  TDigitalType type;
  const char* initial;
  bool wholeSelected;
  double maxValue;
  const char* keys;
  const char* expected;
};

class EditDigitalRange : public testing::TestWithParam<RangeCase> {};

TEST_P(EditDigitalRange, ChecksEachDigitAgainstTheRange) {
  const RangeCase& c = GetParam();
  SeparatorScope separator('.');
  TEditDigital edit;
  edit.SetDigitalType(c.type);
  edit.SetControlOfRange(true);
  edit.SetMinValue(0);
  edit.SetMaxValue(c.maxValue);
  edit.setText(c.initial);
  if (c.wholeSelected)
    edit.selectAll();
  else
    edit.end(false);
  Type(&edit, c.keys);
  EXPECT_EQ(edit.text().toStdString(), c.expected);
}

// The value tested is the text as it would be after the key. Appending 5 to "10" gives 105, above
// 100, and the box is emptied. If the whole text is selected, the key is refused and the old text
// stays: 5 is above 4, so "10" remains. Text that would not be a number, such as "1-5", also just
// refuses the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditDigitalRange,
    testing::Values(
        RangeCase{"AboveMaxEmptiesTheBox", deSerial, "10", false, 100, "5", ""},
        RangeCase{"WithinRangeIsTaken", deSerial, "10", false, 100, "0", "100"},
        RangeCase{"WholeSelectionIsReplaced", deSerial, "10", true, 100, "5", "5"},
        RangeCase{"WholeSelectionKeptWhenKeyOutOfRange", deSerial, "10", true, 4, "5", "10"},
        RangeCase{"EmptyBoxCountsAsSelected", deSerial, "", false, 4, "5", ""},
        RangeCase{"HexIsNotChecked", deHex, "10", false, 4, "f", "10f"},
        RangeCase{"SeparatorIsNotChecked", deFloat, "99", false, 99, ".", "99."},
        RangeCase{"DigitAfterSeparatorIsChecked", deFloat, "99.", false, 99.5, "7", ""},
        RangeCase{"DigitAfterSeparatorWithin", deFloat, "99.", false, 99.5, "4", "99.4"},
        RangeCase{"NotANumberRefusesTheKey", deFloat, "1-", false, 100, "5", "1-"},
        RangeCase{"BackspaceIsNotChecked", deSerial, "10", false, 4, "\b", "1"}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(EditDigital, BelowMinimumIsRefused) {
  TEditDigital edit;
  edit.SetDigitalType(deDecimal);
  edit.SetControlOfRange(true);
  edit.SetMinValue(-5);
  edit.SetMaxValue(5);
  // The minus is taken although it is no number by itself; the 3 then makes -3, which lies within
  // -5 to 5.
  Type(&edit, "-3");
  EXPECT_EQ(edit.text(), "-3");
  edit.setText("-");
  edit.end(false);
  // The text would become -7, below the minimum of -5, and nothing is selected, so the box is
  // emptied as it is above a maximum.
  Type(&edit, "7");
  EXPECT_EQ(edit.text(), "");
}

}  // namespace
