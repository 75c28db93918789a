/*
 * Keeps one process-wide list of windows without owning them. QPointer turns null when its widget
 * is destroyed, so Forms() skips such entries and AddForm() removes them before adding a window
 * not yet listed.
 */
#include "components/widgets/FormList.h"

#include <QPointer>
#include <algorithm>

namespace {
std::vector<QPointer<QWidget>>& List() {
  static std::vector<QPointer<QWidget>> list;
  return list;
}
}  // namespace

void AddForm(QWidget* window) {
  if (!window) return;
  auto& list = List();
  std::erase_if(list, [](const QPointer<QWidget>& w) { return w.isNull(); });
  if (std::find(list.begin(), list.end(), window) == list.end()) list.emplace_back(window);
}

std::vector<QWidget*> Forms() {
  std::vector<QWidget*> forms;
  for (const auto& w : List())
    if (w) forms.push_back(w.data());
  return forms;
}
