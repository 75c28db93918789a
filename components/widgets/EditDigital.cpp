#include "components/widgets/EditDigital.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <optional>

#include "components/NumberFormat.h"
#include "platform/local/FormatSettings.h"

namespace {

// Keys that move the caret, edit or reach the dialog: handled as in any line edit.
bool IsNavigationOrDialogKey(int key) {
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

// The shortcuts that typed a control character into the original box (and were swallowed).
bool IsControlCharacterShortcut(const QKeyEvent* event) {
  for (auto sequence : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                        QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
    if (event->matches(sequence)) return true;
  return false;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

TEditDigital::TEditDigital(QWidget* parent) : QLineEdit(parent) {
  // Every character arrives as a key press, through the filter: no input-method commits and
  // no dropped text.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setAcceptDrops(false);
}

char16_t TEditDigital::AcceptedChar(char16_t typed) const {
  const char16_t separator = static_cast<unsigned char>(FormatSettings().DecimalSeparator);
  switch (digitalType_) {
    case deSerial:
      return IsDigit(typed) ? typed : 0;
    case deDecimal:
      if (IsDigit(typed)) return typed;
      return typed == u'-' && text().isEmpty() ? typed : 0;
    case deHex:
      if (IsDigit(typed) || (typed >= u'a' && typed <= u'f') || (typed >= u'A' && typed <= u'F'))
        return typed;
      return 0;
    case deFloat:
      if (IsDigit(typed) || typed == u'-') return typed;
      if (typed == u'.' || typed == u',') typed = separator;
      if (typed == separator && !text().contains(QChar(separator))) return separator;
      return 0;
  }
  return 0;
}

bool TEditDigital::PassesRange(char16_t key) {
  QString remembered;
  if (selectionLength() == text().length()) {  // an empty box counts as wholly selected
    remembered = text();
    setText(QString());
  }
  // The candidate is the text followed by the key, wherever the caret is.
  const std::optional<double> value = StrToFloat((text() + QChar(key)).toStdString());
  if (!value) {
    // Not a number ("1-5"): the key is refused and the box keeps its text.
    if (!remembered.isEmpty()) setText(remembered);
    return false;
  }
  const long double v = *value;
  if (v < minValue_ || v > maxValue_) {
    setText(remembered);
    return false;
  }
  return true;
}

void TEditDigital::keyPressEvent(QKeyEvent* event) {
  if (IsControlCharacterShortcut(event)) {
    event->accept();
    return;
  }
  if (IsNavigationOrDialogKey(event->key()) || event->text().isEmpty()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString typed = event->text();
  const bool controlCharacter =
      typed.size() != 1 || typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7F ||
      (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
  const char16_t accepted = controlCharacter ? 0 : AcceptedChar(typed[0].unicode());
  if (accepted == 0) {
    event->accept();
    return;
  }
  const char16_t separator = static_cast<unsigned char>(FormatSettings().DecimalSeparator);
  if (controlOfRange_ && digitalType_ != deHex && accepted != separator && accepted != u'-' &&
      !PassesRange(accepted)) {
    event->accept();
    return;
  }
  if (accepted == typed[0].unicode()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(QChar(accepted)),
                     event->isAutoRepeat(), event->count());
  QLineEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}
