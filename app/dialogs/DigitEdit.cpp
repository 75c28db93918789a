/*
 * Builds a line edit whose validator accepts zero or more digits, so the empty text also passes.
 */
#include "app/dialogs/DigitEdit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace dialogs {

QLineEdit* NewDigitEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

}  // namespace dialogs
