#pragma once
// The digit edit box of the dialogs: a one-line edit taking decimal digits only (the digit
// kind of the set-up fields). Window thread only; owned by `parent`.

#include <QLineEdit>

namespace dialogs {

QLineEdit* NewDigitEdit(QWidget* parent);

}  // namespace dialogs
