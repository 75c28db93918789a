// The main window's side of the connection dialogs of app/connect.
#include "app/ConnectCommands.h"

#include <QComboBox>

#include "app/FR88VMain.h"
#include "app/dialogs/DialogSupport.h"
#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/FR88V_NewConnectLoger.h"

namespace {

// The cast is unchecked and holds because CreateConnectDialogs stores a dialog of exactly this
// type in the field. Null stays null, so callers test the result.
TFR88V_NewConnect* NewConnect(TFR88VMain& window) {
  return static_cast<TFR88V_NewConnect*>(window.FR88V_NewConnect);
}

// Clearing first lets the list be filled again without doubling names. With no names, nothing is
// made current.
void FillPortList(QComboBox* list, const std::vector<std::string>& names) {
  list->clear();
  for (const std::string& name : names) list->addItem(QString::fromStdString(name));
  if (list->count() > 0) list->setCurrentIndex(0);
}

TFR88V_NewConnectLoger* Loger(TFR88VMain& window) {
  return static_cast<TFR88V_NewConnectLoger*>(window.FR88V_NewConnectLoger);
}

}  // namespace

// The window gets plain pointers while the returned struct keeps ownership, so the caller must
// hold the result for as long as the window may use the dialogs.
TConnectDialogs CreateConnectDialogs(TFR88VMain& window) {
  TConnectDialogs dialogs;
  dialogs.NewConnect = std::make_unique<TFR88V_NewConnect>();
  window.FR88V_NewConnect = dialogs.NewConnect.get();
  dialogs.Loger = std::make_unique<TFR88V_NewConnectLoger>();
  window.FR88V_NewConnectLoger = dialogs.Loger.get();
  return dialogs;
}

void HandPortsToConnectDialogs(TFR88VMain& window) {
  if (TFR88V_NewConnect* dialog = NewConnect(window)) {
    FillPortList(dialog->CB1, window.PortListNames);
    // Points into the window's own table, which is indexed by slot. The list above holds just the
    // opened ports, so with slots 0 and 2 open, list item 1 belongs to Ports[2].
    dialog->Ports = window.Ports.data();
    dialog->SearchTimeOut = window.SearchTimeOut;
    dialog->ModemTimeOut = window.ModemTimeOut;
  }
  if (TFR88V_NewConnectLoger* dialog = Loger(window)) {
    FillPortList(dialog->CB1, window.PortListNames);
    dialog->Ports = window.Ports.data();
  }
}

void RunNewConnectDialog(TFR88VMain& window) {
  TFR88V_NewConnect* dialog = NewConnect(window);
  if (!dialog) return;
  dialog->FilterEdit = window.EdFilter;
  // Handed over at each run, so the dialog gets the folder as it is now.
  dialog->BaseFolder = PathBazaNet;
  dialog->exec();
}

bool RunLogerDialog(TFR88VMain& window) {
  TFR88V_NewConnectLoger* dialog = Loger(window);
  if (!dialog) return false;
  dialog->BaseFolder = PathBazaLoger;
  dialogs::OpenAtSizeHint(dialog);  // its texts are set: caption by the main window
  return dialog->exec() == QDialog::Accepted;
}

void ReadLogerDevices(TFR88VMain& window) {
  TFR88V_NewConnectLoger* dialog = Loger(window);
  if (!dialog) return;
  dialog->Devices = window.Devices.data();
  // The table and the starting index have to be in place before the walk is started on the next
  // line.
  dialog->WalkIndex = 0;
  dialog->ReadNextLogerDevice();
}
