/*
 * Carries window geometry and control values between the running windows and an INI file, in both
 * directions. Saving and restoring walk the same list of named windows, use the window's name as
 * the section, and go through the same switches, so a value comes back only if its switch is on in
 * both calls. Control values are found by class name through one shared lookup and keyed by
 * control name. The switches have to be set before either call, since they are read only while it
 * runs.
 */
#include "components/widgets/FormStatus.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QWidget>
#include <cstring>
#include <vector>

#include "components/widgets/FormList.h"
#include "platform/ProgramFiles.h"

namespace {

// Default handed to ReadString to mark a missing key, so that an empty stored text still counts as
// a value. A control whose saved text is exactly "NULL" is therefore left alone on restore.
constexpr const char* kNull = "NULL";
constexpr const char* kIndexSuffix = "_index";
// The control kinds, by exact class name.
constexpr const char* kSpinEditClass = "QSpinBox";
constexpr const char* kEditDigitalClass = "TEditDigital";
constexpr const char* kLabeledEditClass = "TLabeledEdit";
constexpr const char* kEditClass = "QLineEdit";
constexpr const char* kComboBoxClass = "QComboBox";

std::string NameOf(const QObject* object) { return object->objectName().toStdString(); }

// The prefix test matters because findChildren also returns the widgets Qt builds inside its own
// controls, such as the line edit inside a spin box, which must not get keys of their own.
bool HasUsableName(const QObject* object) {
  const QString name = object->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The named controls of exactly class `className` on `window` (not on windows inside it).
std::vector<QWidget*> Controls(QWidget* window, const char* className) {
  std::vector<QWidget*> controls;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    // findChildren searches all levels, so it also reaches dialogs parented to this window;
    // comparing window() leaves their controls to their own section.
    if (child->window() != window || !HasUsableName(child)) continue;
    // The exact match on the meta-object name is what allows the static_casts to QSpinBox and
    // QComboBox in the callers. A subclass declared without Q_OBJECT reports its base's name and
    // so does match.
    if (std::strcmp(child->metaObject()->className(), className) == 0) controls.push_back(child);
  }
  return controls;
}

// Named windows of this deliverable in creation order.
std::vector<QWidget*> NamedForms() {
  std::vector<QWidget*> forms;
  for (QWidget* w : Forms())
    if (HasUsableName(w)) forms.push_back(w);
  return forms;
}

// One edge of the window: a stored value of 1 or more is taken, else the window is centred on
// `screenExtent` or, when it does not fit, cut down to it (its edge stays where it is).
struct Axis {
  int position;
  int extent;
};
// On a screen 1920 wide, a window 800 wide with stored 100 goes to 100; with stored 0, which is
// also what a missing key reads as, it goes to (1920 - 800) / 2 = 560. A window 2000 wide with
// stored 0 keeps its position and is cut to 1920.
Axis PlaceOnAxis(int stored, Axis current, int screenExtent) {
  if (stored >= 1) return {stored, current.extent};
  if (screenExtent < current.extent) return {current.position, screenExtent};
  return {(screenExtent - current.extent) / 2, current.extent};
}

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(0, 0);
}

}  // namespace

std::string TFormStatus::DefaultFileName() { return platform::BesideProgram("_SP.ini"); }

// The switches all start off, so a new object restores and saves nothing until some are set.
TFormStatus::TFormStatus(std::string fileName) : ini_(std::move(fileName)) {}

void TFormStatus::SetIndex_ComboBox(bool value) {
  indexComboBox_ = value;
  // The exclusion works one way: switching the texts on later leaves the indexes on, and then both
  // are saved and restored.
  if (value) textComboBox_ = false;
}

void TFormStatus::SetSizePosition() {
  const QSize screen = ScreenSize();
  for (QWidget* window : NamedForms()) {
    const std::string section = NameOf(window);
    // Position comes before size, so centring uses the width and height the window has on entry,
    // not the stored ones applied further down.
    if (spLeft_) {
      Axis a = PlaceOnAxis(ini_.ReadInteger(section, "Left", 0), {window->x(), window->width()},
                           screen.width());
      window->move(a.position, window->y());
      window->resize(a.extent, window->height());
    }
    if (spTop_) {
      Axis a = PlaceOnAxis(ini_.ReadInteger(section, "Top", 0), {window->y(), window->height()},
                           screen.height());
      window->move(window->x(), a.position);
      window->resize(window->width(), a.extent);
    }
    if (spWidth_) {
      int width = ini_.ReadInteger(section, "Width", 0);
      // Zero stands for a missing key, so only a positive size is applied; it also replaces an
      // extent cut down above.
      if (width > 0) window->resize(width, window->height());
    }
    if (spHeight_) {
      int height = ini_.ReadInteger(section, "Height", 0);
      if (height > 0) window->resize(window->width(), height);
    }
    if (valueSpinEdit_) {
      for (QWidget* control : Controls(window, kSpinEditClass)) {
        // Read as a string because a numeric default could not be told from a stored number; the
        // text must then parse whole as decimal. For example " 12 " gives 12, while "12a" changes
        // nothing. setValue keeps the result within the spin box's range.
        std::string stored = ini_.ReadString(section, NameOf(control), kNull);
        if (stored == kNull) continue;
        bool ok = false;
        int value = QString::fromStdString(stored).trimmed().toInt(&ok, 10);
        if (ok) static_cast<QSpinBox*>(control)->setValue(value);
      }
    }
    auto restoreTexts = [&](const char* className) {
      for (QWidget* control : Controls(window, className)) {
        std::string stored = ini_.ReadString(section, NameOf(control), kNull);
        if (stored == kNull) continue;
        const QString text = QString::fromStdString(stored);
        // The class name picks the controls, but the cast decides how the text is set. A combo box
        // that is not editable only selects an item with that text, and a control that is neither
        // kind is passed over.
        if (auto* combo = qobject_cast<QComboBox*>(control))
          combo->setCurrentText(text);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
          edit->setText(text);
      }
    };
    if (textEditDigital_) restoreTexts(kEditDigitalClass);
    if (labeledEditText_) restoreTexts(kLabeledEditClass);
    if (textEdit_) restoreTexts(kEditClass);
    if (textComboBox_) restoreTexts(kComboBoxClass);
    // Runs after the texts, so with both switches on the index has the last word.
    if (indexComboBox_) {
      for (QWidget* control : Controls(window, kComboBoxClass))
        static_cast<QComboBox*>(control)->setCurrentIndex(
            ini_.ReadInteger(section + kIndexSuffix, NameOf(control), 0));
    }
    if (textLabeledEdit_) restoreTexts(kLabeledEditClass);
  }
}

bool TFormStatus::SaveSizePosition() {
  // Collected with &=, which does not short-circuit: after a failed write the remaining ones are
  // still tried, and the result stays false. With no named windows it is true.
  bool written = true;
  for (QWidget* window : NamedForms()) {
    const std::string section = NameOf(window);
    if (spLeft_) written &= ini_.WriteInteger(section, "Left", window->x());
    if (spTop_) written &= ini_.WriteInteger(section, "Top", window->y());
    if (spWidth_) written &= ini_.WriteInteger(section, "Width", window->width());
    if (spHeight_) written &= ini_.WriteInteger(section, "Height", window->height());
    if (valueSpinEdit_) {
      for (QWidget* control : Controls(window, kSpinEditClass))
        written &= ini_.WriteInteger(section, NameOf(control),
                                     static_cast<QSpinBox*>(control)->value());
    }
    auto saveTexts = [&](const char* className) {
      for (QWidget* control : Controls(window, className)) {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(control))
          text = combo->currentText();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
          text = edit->text();
        written &= ini_.WriteString(section, NameOf(control), text.toStdString());
      }
    };
    if (textEditDigital_) saveTexts(kEditDigitalClass);
    if (labeledEditText_) saveTexts(kLabeledEditClass);
    if (textEdit_) saveTexts(kEditClass);
    if (indexComboBox_) {
      // Indexes need their own section because texts and indexes both use the control's name as
      // key, and in one section they would overwrite each other.
      for (QWidget* control : Controls(window, kComboBoxClass))
        written &= ini_.WriteInteger(section + kIndexSuffix, NameOf(control),
                                     static_cast<QComboBox*>(control)->currentIndex());
    }
    if (textLabeledEdit_) saveTexts(kLabeledEditClass);
    if (textComboBox_) saveTexts(kComboBoxClass);
  }
  return written;
}
