// Stand-in for ConnectCommands.cpp while the connection dialogs are not built in this tree
// (they need the device-port component): a dialog given to the window is only shown.
#include "app/ConnectCommands.h"
#include "app/FR88VMain.h"

TConnectDialogs CreateConnectDialogs(TFR88VMain&) { return {}; }
void HandPortsToConnectDialogs(TFR88VMain&) {}
void RunNewConnectDialog(TFR88VMain& window) {
  if (window.FR88V_NewConnect) window.FR88V_NewConnect->exec();
}
bool RunLogerDialog(TFR88VMain& window) {
  return window.FR88V_NewConnectLoger &&
         window.FR88V_NewConnectLoger->exec() == QDialog::Accepted;
}
void ReadLogerDevices(TFR88VMain&) {}
