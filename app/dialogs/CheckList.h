#pragma once
// Check-list helpers over QListWidget: items with a check mark each, the item's exact text
// (UTF-8, blanks kept) in its Qt::UserRole. Window thread only.

#include <QListWidget>
#include <string>
#include <vector>

namespace dialogs {

// Replaces the items by `texts`, in order, all unchecked.
void SetCheckListItems(QListWidget& list, const std::vector<std::string>& texts);
// The exact texts of every item, in order.
std::vector<std::string> CheckListItems(const QListWidget& list);
// Indexes of the checked items, in order.
std::vector<int> CheckedRows(const QListWidget& list);
// The exact text of item `row`.
std::string CheckListItemText(const QListWidget& list, int row);

}  // namespace dialogs
