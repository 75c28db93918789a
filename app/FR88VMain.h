#pragma once
// TFR88VMain: the program's main window. It owns the sixteen port components and the status
// relay, reads "NetR88V.ini" (or runs the first-run dialog) when first shown, scans the base
// folders into device and module records, shows them as a tree under a group selector and a
// text filter, shows the selected record's notes, relays the plug-ins' progress texts to its
// status line and runs the commands (new connection, update, view, set-up, adapter, groups,
// print) through the plug-in host.
//
// Window thread only, apart from ShowStatus (any thread: it posts to the window thread). It
// owns every device record it ever built, the port components and the relay; when it is
// destroyed it closes the ports and hands all of them to DeviceThreadRetirement, which deletes
// them once the device thread has stopped, so a plug-in's pointer never dangles. The dialogs
// are not owned.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/register/DataDevice.h"
#include "app/register/Globals.h"
#include "app/register/PluginExports.h"
#include "platform/IniFile.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFR88VSetup;
class TFormStatus;
class TTrayComp;
class TFGrups;
class TFPrint;
class TFSetupDevice;
class TNewDevCom;
class TNewNetGk_6x6;
class TVqLabel;
class TVqModemConnectThr;

class TFR88VMain : public QMainWindow {
 public:
  static constexpr int kMaxDevices = 256;
  // Tree images: 0 root, modules and every selected node; 1 device; 2 modem; 3 infrared.
  enum TreeImage { kImageRoot = 0, kImageDevice = 1, kImageModem = 2, kImageIrDA = 3 };

  explicit TFR88VMain(QWidget* parent = nullptr);
  ~TFR88VMain() override;

  // Where the settings file is ("NetR88V.ini" beside the program unless the entry was told
  // otherwise) and the program folder the default folders derive from.
  std::string ConfigPath;
  std::string ProgramFolder;

  // The program's other windows, created by the entry before the main window is shown.
  TFR88VSetup* FR88VSetup = nullptr;
  // Dialogs of the commands; each command runs its dialog where the handler says.
  QDialog* FR88V_NewConnect = nullptr;
  QDialog* FR88V_NewConnectLoger = nullptr;
  TFSetupDevice* FSetupDevice = nullptr;
  TFPrint* FPrint = nullptr;
  TFGrups* FGrups = nullptr;

  // The program's help file (in the program folder) and this window's topic in it.
  static constexpr const char* kHelpFileName = "NetR88VHelp.hlp";
  static constexpr const char* kHelpKeyword = "GKNET";
  // F1: hands the help file to the desktop's opener; a missing file is reported.
  void ShowWindowHelp();

  // Start-up, run when the window is first shown.
  void FormShow();
  void ApplyLanguage();

  // Register and tree.
  int32_t ScanDeviceFolders();
  void BuildDeviceTree();
  void LoadGroupList();
  void CBGrups1Change();
  void EdFilterKeyPress(char key);
  void TreeView1MouseDown();
  // Byte order of the texts: 1 greater, -1 smaller, 0 equal.
  static int TreeView1Compare(const std::string& first, const std::string& second);
  // The relay's OnText: any thread; the text reaches LStatus on the window thread.
  void ShowStatus(int32_t code, const char* text);

  // Commands (PluginHost.cpp).
  void NewConnect1Click();
  void SBNewConnectClick() { NewConnect1Click(); }
  void UpDateBaza1Click();
  void SBUpDateBazaClick() { UpDateBaza1Click(); }
  void View1Click();
  void SBViewClick() { View1Click(); }
  void Setup1Click();
  void SBSetupClick() { Setup1Click(); }
  void SBLogerClick();
  void SBGrupsClick();
  void SBPrintClick() { PrintModule(); }
  void PrintModule();
  // The modem update of `device` after its port was found open and claimed: binds the
  // window's link to the port and starts a dial thread with the device's number.
  void StartModemDial(TR88V_DataDevice* device);
  // The carrier came up (posted from the link's event): asks ModemDevice for its identity.
  void NewNetGk6x6ModemConnect();
  // A dial thread ended (its Sender): on a connection the family reads the device.
  void OnDialEnd(void* sender);
  // The family call after a modem connection, for ModemDevice.
  void StartFamilyReader();

  // Members of the window.
  TVqLabel* StatusRelay = nullptr;
  std::array<TNewDevCom*, kPortSlotCount> Ports{};
  // Names of the switched-on slots whose ports the system knows, in slot order: the port
  // lists of the new-connection and adapter dialogs.
  std::vector<std::string> PortListNames;
  // Whether the system knows a port by its name (PortIsKnown; tests narrow it to their lines).
  std::function<bool(const std::string&)> PortKnown;
  std::array<TR88V_DataDevice*, kMaxDevices> Devices{};
  int32_t DeviceCount = 0;
  TR88V_DataDevice* SelectedDevice = nullptr;
  TR88V_DataModule* SelectedModule = nullptr;
  bool SelectedIsDevice = false;
  bool GroupFilterOn = false;
  std::unique_ptr<platform::IniFile> GroupsFile;
  std::unique_ptr<platform::IniFile> ConfigFile;
  int32_t ShowDataArhive = 0;
  bool ShowInTray = false;
  // The new-connection dialog's search time-outs, handed to it when it runs.
  int32_t SearchTimeOut = 1000;
  int32_t ModemTimeOut = 3000;
  // The window's link for the modem update: master 240, slave 7, TimeOut 1000, TimePackage 1.
  // Driven on the device thread only.
  TNewNetGk_6x6* NewNetGk6x6 = nullptr;
  TFamilyUpDadaBaza UpDadaBazaEntry = nullptr;
  bool ModemConnected = false;
  TR88V_DataDevice* ModemDevice = nullptr;  // the device whose modem update runs
  TVqModemConnectThr* DialThread = nullptr;  // the latest dial; it frees itself

  // Controls.
  QWidget* Panel2;
  QToolButton* SBNewConnect;
  QToolButton* SBUpDateBaza;
  QToolButton* SBView;
  QToolButton* SBLoger;
  QToolButton* SBSetup;
  QToolButton* SBPrint;
  QToolButton* SBGrups;
  QComboBox* CBGrups1;
  QLineEdit* EdFilter;
  QTreeWidget* TreeView1;
  QSplitter* Splitter1;
  QPlainTextEdit* Memo1;
  QWidget* Panel1;
  QLabel* LStatus;
  QMenu* PopupMenu1;
  QAction* NewConnect1;
  QAction* UpDateBaza1;
  QAction* View1;
  QAction* Setup1;
  TTrayComp* TrayIcon1;
  std::unique_ptr<TFormStatus> FormStatus1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void RestoreGeometry();
  void ReadOrCreateConfiguration();
  void RunFirstRun();
  void OpenPortSlots();
  void ShowTrayIcon();
  void SetCommandState(bool deviceCommands, bool updateCommand, bool moduleCommands);
  void CreateModemLink();
  void ReleaseModemLink();

  struct ModemLink;
  std::shared_ptr<ModemLink> modemLink_;
  struct StatusSink;
  StatusSink* statusSink_ = nullptr;  // the relay's OnText target; retired with the relay  // the window's link on the device thread
  // Running dials and the device each one updates.
  std::map<TVqModemConnectThr*, TR88V_DataDevice*> dials_;

  bool started_ = false;
  std::vector<std::unique_ptr<TR88V_DataDevice>> allDevices_;  // every device ever built
  std::unique_ptr<TVqLabel> statusRelay_;
};
