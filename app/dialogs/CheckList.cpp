/*
 * Fills a check list and reads it back, storing each text both as the visible caption and under
 * Qt::UserRole, from which the readers take it.
 */
#include "app/dialogs/CheckList.h"

namespace dialogs {

void SetCheckListItems(QListWidget& list, const std::vector<std::string>& texts) {
  list.clear();
  for (const auto& text : texts) {
    // Constructing the item with the list as parent appends it and gives the list ownership, so
    // clear deletes it later.
    auto* item = new QListWidgetItem(QString::fromStdString(text), &list);
    item->setData(Qt::UserRole, QString::fromStdString(text));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

std::string CheckListItemText(const QListWidget& list, int row) {
  const QListWidgetItem* item = list.item(row);
  // A row outside the list has no item and gives an empty string.
  return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

std::vector<std::string> CheckListItems(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.count(); ++row) texts.push_back(CheckListItemText(list, row));
  return texts;
}

std::vector<int> CheckedRows(const QListWidget& list) {
  std::vector<int> rows;
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->checkState() == Qt::Checked) rows.push_back(row);
  return rows;
}

}  // namespace dialogs
