/*
 * Opens, looks up and closes the archive tables of one viewer window. Open goes through the fixed
 * tables and the value tables that the present columns need, and OpenIfPresent leaves a table
 * inactive when its files are absent. Value tables are kept in values_ under tab and quantity,
 * which Find uses both to avoid duplicates and to serve Value.
 */
#include "plugins/views/common/ViewerTables.h"

#include "app/register/DataModule.h"
#include "components/TableFiles.h"
#include "plugins/views/common/Columns.h"

namespace views {

namespace {

void OpenIfPresent(TVqCustomTable& table, const std::string& folder, const std::string& name) {
  // An already active table is left as it is, so a second Open without Close does not reopen it.
  if (table.GetActive() || !TableFilesExist(folder, name)) return;
  table.SetPath(folder);
  table.SetTableName(name);
  table.SetReadOnly(true);
  table.SetActive(true);
}

}  // namespace

void TViewerTables::Open(const TViewerProfile& profile, const TR88V_DataModule& module) {
  const std::string prefix = profile.tablePrefix;
  OpenIfPresent(current_, module.ModuleFolder, prefix + "Current");
  OpenIfPresent(errorDevice_, module.DeviceFolder, prefix + "Error");
  OpenIfPresent(errorModule_, module.ModuleFolder, prefix + "Error");
  OpenIfPresent(editModule_, module.ModuleFolder, prefix + "Edit");
  OpenIfPresent(hourDate_, module.DeviceFolder, prefix + "DateHour");
  OpenValueTables(profile, module, TValueTab::Hour);
  OpenIfPresent(dayDate_, module.DeviceFolder, prefix + "DateDay");
  OpenValueTables(profile, module, TValueTab::Day);
}

void TViewerTables::OpenValueTables(const TViewerProfile& profile, const TR88V_DataModule& module,
                                    TValueTab tab) {
  for (const TColumn* column : PresentColumns(TabColumns(profile, tab), module)) {
    // A column can subtract a second source, which needs its own table; minus is null for plain
    // columns.
    for (const TSource* source : {&column->source, column->minus}) {
      const char* quantity = source ? source->quantity : nullptr;
      // Columns sharing a quantity on one tab share one table.
      if (!quantity || Find(tab, quantity)) continue;
      auto table = std::make_unique<TVqCustomTable>();
      OpenIfPresent(*table, module.ModuleFolder, ValueTableName(profile, tab, quantity));
      // The entry is stored even if the table stayed closed, so its files are looked for once
      // until Close; Value filters out the inactive ones.
      values_.push_back({tab, quantity, std::move(table)});
    }
  }
}

void TViewerTables::Close() {
  for (TVqCustomTable* table : {&current_, &hourDate_, &dayDate_, &errorDevice_, &errorModule_, &editModule_})
    table->SetActive(false);
  // Pointers handed out by Value end here.
  values_.clear();  // each table deactivates as it goes
}

TVqCustomTable& TViewerTables::Records(TValueTab tab) {
  switch (tab) {
    case TValueTab::Hour: return hourDate_;
    case TValueTab::Day: return dayDate_;
    case TValueTab::Current: break;
  }
  return current_;
}

// The result points into values_ and holds only until the vector next changes.
TViewerTables::TValueTable* TViewerTables::Find(TValueTab tab, const std::string& quantity) {
  for (TValueTable& v : values_)
    if (v.tab == tab && v.quantity == quantity) return &v;
  return nullptr;
}

TVqCustomTable* TViewerTables::Value(TValueTab tab, const std::string& quantity) {
  TValueTable* v = Find(tab, quantity);
  return v && v->table->GetActive() ? v->table.get() : nullptr;
}

}  // namespace views
