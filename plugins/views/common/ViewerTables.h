#pragma once
// TViewerTables: the archive tables one viewer window reads. A refresh opens every table of the
// member whose files exist ("<folder>/<name>.*"), read-only and shared, reads them and closes
// them all again, so nothing stays open between refreshes and records appended meanwhile show
// at the next refresh. A table that is missing stays closed without a message; one whose files
// exist but do not open is reported by the table engine's own box and counts as missing.
//
// Window thread only. Reads the module's folders and channel settings at each Open.

#include <memory>
#include <string>
#include <vector>

#include "components/VqCustomTable.h"
#include "plugins/views/common/ViewerProfile.h"

class TR88V_DataModule;

namespace views {

class TViewerTables {
 public:
  TViewerTables() = default;
  TViewerTables(const TViewerTables&) = delete;
  TViewerTables& operator=(const TViewerTables&) = delete;

  // Current, the device's and the module's Error, the module's Edit, DateHour, the hour value
  // tables of the present columns, DateDay, the day value tables.
  void Open(const TViewerProfile& profile, const TR88V_DataModule& module);
  // Deactivates every table.
  void Close();

  TVqCustomTable& Current() { return current_; }
  TVqCustomTable& ErrorDevice() { return errorDevice_; }
  TVqCustomTable& ErrorModule() { return errorModule_; }
  TVqCustomTable& EditModule() { return editModule_; }
  // DateHour or DateDay; the Current table for the Current tab.
  TVqCustomTable& Records(TValueTab tab);
  // The value table of a quantity on a tab; nullptr when it is not open.
  TVqCustomTable* Value(TValueTab tab, const std::string& quantity);

 private:
  struct TValueTable {
    TValueTab tab;
    std::string quantity;
    std::unique_ptr<TVqCustomTable> table;
  };
  TValueTable* Find(TValueTab tab, const std::string& quantity);
  void OpenValueTables(const TViewerProfile& profile, const TR88V_DataModule& module, TValueTab tab);

  TVqCustomTable current_, errorDevice_, errorModule_, editModule_, hourDate_, dayDate_;
  std::vector<TValueTable> values_;
};

}  // namespace views
