#pragma once
// TFR88V_NewConnectLoger: the modal dialog that connects to the logging adapter on one port,
// checks its firmware, lists its device slots, hands the adapter to gkdata1000's
// _GetDeviceInfo (which makes a device folder for every slot) and closes with OK; the main
// window then rescans and lets it start the reading of the listed devices one after the other
// through the same plug-in's _UpDadaBaza (ReadNextLogerDevice). The reading is work of its own
// (TLogerReading): the dialog may be opened and searched with again while it runs.
//
// Threads: widgets and the handlers named after the form on the window thread. The adapter
// link and the port are device-thread objects: requests are posted there; the link's events
// and the plug-in's notifications arrive on the device thread at a device-side sink that posts
// them to the window thread. The plug-in exports are called on the device thread.
// Ownership: owns its link (released on the device thread), status relay and connect record;
// the port and device tables are the main window's (Devices must stay valid while a reading
// runs: the main window keeps every device record it ever built). Keeps the readings it
// started; each also keeps itself while it reads a device.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/register/DeviceConnectInfo.h"
#include "devcom/protocol/NetGkTypes.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
struct SModuleInfoRAM;
class TNewDevCom;
class TNewNetGk_L6x6;
class TLogerReading;
class TR88V_DataDevice;
class TVqLabel;

class TFR88V_NewConnectLoger : public QDialog {
 public:
  static constexpr uint16_t kFirstSupportedVersion = 112;
  static constexpr int32_t kLastSlot = 255;

  explicit TFR88V_NewConnectLoger(QWidget* parent = nullptr);
  ~TFR88V_NewConnectLoger() override;

  // Controls (objectName = the name).
  QComboBox* CB1;
  QToolButton* SB1;
  QPushButton* BitBtn1;
  QLabel* LStatus;
  QTimer* Timer1;
  // The adapter link: device thread only.
  TNewNetGk_L6x6* NewNetGk_L6x61 = nullptr;

  // Members.
  std::vector<std::string> ListedFolders;
  int32_t EmptySlots = 0;
  TR88V_DataDevice* const* Devices = nullptr;  // the main window's 256 entries
  TNewDevCom* const* Ports = nullptr;  // the main window's 16 slots
  TNewDevCom* Port = nullptr;
  TDeviceConnectInfo ConnectInfo;
  uint16_t TypeDevice = 0;
  uint16_t Version = 0;
  uint32_t IDDevice = 0;
  uint32_t SerialDevice = 0;
  uint16_t Condition = 0;
  std::string BaseFolder;
  int32_t ModuleCounter = 0;
  int32_t WalkIndex = 0;  // the slot asked during the listing; where a reading starts
  std::string TypeText, ConditionText, IDText, SerialText;

  // Handlers.
  void SB1Click();
  void NewNetGk_L6x61ReceivedIDDevice(const SIDDevice& identity);
  void NewNetGk_L6x61ReceiveModuleCounter(int32_t counter);
  void NewNetGk_L6x61ModuleInfoRAM(uint32_t serial, uint32_t identity, bool empty);
  void Timer1Timer();
  // Close: stops the adapter link's work and frees the port, then closes with Cancel. Esc and
  // the window's close button close through reject, which does the same.
  void BitBtn1Click();
  void reject() override;
  void OnLogerIdentifyDone(int32_t code);
  // Starts the reading of the devices that the last confirmed listing named (ListedFolders,
  // at most ModuleCounter of them) from entry WalkIndex on, over Devices and Ports. The
  // reading takes copies: nothing the dialog does later changes it.
  void ReadNextLogerDevice();
  // Whether a reading this dialog started is still under way.
  bool ReadingUnderWay() const;
  // The last reading started, and those still under way when it started.
  const std::vector<std::shared_ptr<TLogerReading>>& Readings() const { return readings_; }

  // The search under way (the last started); a step of another search is stale.
  uint32_t SearchGeneration() const { return generation_; }

  struct Link;

 private:
  // Ends the search under way: its steps and events reach the dialog no more, the adapter link
  // stops and the port is freed.
  void EndSearch();
  void PortFound(TNewDevCom* port);
  // The port is busy with other work: nothing is asked.
  void PortBusy();
  void AskSlot(int32_t slot);

  std::shared_ptr<Link> link_;
  std::vector<std::shared_ptr<TLogerReading>> readings_;
  std::unique_ptr<TVqLabel> statusRelay_;
  uint32_t generation_ = 0;
  bool listing_ = false;
  int32_t listedSlots_ = 0;  // slots that are not empty met by the running listing
};
