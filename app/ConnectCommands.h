#pragma once
// The main window's side of the new-connection and adapter dialogs: creating them, handing
// them the port table and lists at start-up, running them for the commands. Window thread
// only.

#include <QDialog>
#include <memory>

class TFR88VMain;

// Owns the two dialogs the program entry creates for the main window.
struct TConnectDialogs {
  std::unique_ptr<QDialog> NewConnect;
  std::unique_ptr<QDialog> Loger;
};

// Creates the dialogs and gives the window their pointers (none when they are not built).
TConnectDialogs CreateConnectDialogs(TFR88VMain& window);
// Start-up: the port table, the port lists (item 0 shown) and the search time-outs.
void HandPortsToConnectDialogs(TFR88VMain& window);
// New connection: hands the filter box and PathBazaNet, shows the dialog modally.
void RunNewConnectDialog(TFR88VMain& window);
// Adapter: hands PathBazaLoger, shows the dialog modally; true when it closed with OK.
bool RunLogerDialog(TFR88VMain& window);
// After the rescan: hands the device table and reads the listed devices from the first on.
void ReadLogerDevices(TFR88VMain& window);
