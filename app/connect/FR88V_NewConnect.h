#pragma once
// TFR88V_NewConnect: the modal dialog that searches one serial port (directly, through an
// infrared adapter or after a modem dial) at one network address or at addresses 1..201, asks
// the operator about every device that answers, writes the device folder's first register
// keys and hands the device to a family plug-in's _GetDeviceInfo.
//
// Threads: the widgets and every handler named after the form run on the window thread. The
// link NewNetGk6x6 and the port are device-thread objects: the dialog posts its requests there,
// and the link's and port's events (bound to a small device-side sink, never to the dialog)
// post their reaction back to the window thread. _GetDeviceInfo is called on the device
// thread; its notifications are posted to the window thread.
// Ownership: the dialog owns its link (destroyed on the device thread), its status relay, the
// register file DeviceIni and the connect record. The port table, FilterEdit and the ports are
// the main window's. A running dial thread frees itself; the dialog only signals it.

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/connect/ConnectSupport.h"
#include "app/connect/ModemReply.h"
#include "app/register/DeviceConnectInfo.h"
#include "devcom/protocol/NetGkTypes.h"
#include "platform/IniFile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TEditDigital;
class TNewDevCom;
class TNewNetGk_6x6;
class TVqLabel;
class TVqModemConnectThr;

class TFR88V_NewConnect : public QDialog {
 public:
  static constexpr int32_t kTimeOutsPerAddress = 7;
  static constexpr int32_t kLastAutoAddress = 201;

  explicit TFR88V_NewConnect(QWidget* parent = nullptr);
  ~TFR88V_NewConnect() override;

  // Controls (objectName = the name).
  QCheckBox* ChBModem;
  QCheckBox* ChBIrDA;
  QLineEdit* Edit1;
  QComboBox* CB1;
  QCheckBox* ChBAutoSearch;
  TEditDigital* EditDigital1;
  QLabel* LStatus;
  QLabel* LPortName;
  QLabel* LModemString;
  QLabel* LNetAddress;
  QToolButton* SB1;
  QPushButton* BitBtn1;
  QTimer* Timer1;
  // The link: device thread only.
  TNewNetGk_6x6* NewNetGk6x6 = nullptr;

  // Members.
  TVqModemConnectThr* DialThread = nullptr;
  QLineEdit* FilterEdit = nullptr;
  int32_t SearchTimeOut = 0;
  int32_t ModemTimeOut = 3000;
  TDeviceConnectInfo ConnectInfo;
  TNewDevCom* const* Ports = nullptr;  // the main window's 16 slots
  TNewDevCom* Port = nullptr;
  int32_t TimeOuts = 0;
  bool Connected = false;
  uint16_t TypeDevice = 0;
  uint16_t Version = 0;
  uint32_t IDDevice = 0;
  uint32_t SerialDevice = 0;
  uint16_t Condition = 0;
  std::string DeviceFolder;
  std::unique_ptr<platform::IniFile> DeviceIni;
  std::string BaseFolder;
  TModemReplyParser ReplyLine;
  std::string TypeText, ConditionText, IDText, SerialText;

  // Handlers.
  void FormShow();
  void ChBIrDAClick();
  void ChBModemClick();
  void SB1Click();
  void NewNetGk6x6TimeOut();
  void NewNetGk6x6ReceivedIDDevice(const SIDDevice& identity);
  void Timer1Timer();
  void OnIdentifyDone(int32_t code);
  // Close: stops the search, the dial and the port's work, then closes with Cancel. Esc and
  // the window's close button close through reject, which does the same.
  void BitBtn1Click();
  void reject() override;
  void NewNetGk6x6ModemConnect();
  void NewNetGk6x6ModemDisconnect() {}
  void ParseModemReply(const uint8_t* bytes, uint32_t count);
  void OnDialEnd(void* sender);

  // The search under way (0: none); a step of another search is stale.
  uint32_t SearchGeneration() const { return searching_ ? generation_ : 0; }

  // Device side of the dialog (defined in the source).
  struct Link;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  using LineEnd = connect_support::LineEnd;

  void StartSearch();
  // The single address to ask is in EditDigital1; else a box names the field, SB1 goes up.
  bool AddressGiven();
  // Ends the search at whatever step it is: its dial ends, its steps and events reach the
  // dialog no more, and its port is freed (hung up first when a call may be up).
  // `dialFailed`: the modem has answered the dial with a failure.
  void StopSearch(bool dialFailed = false);
  // What Stop and Close share: the search ends on the window and, `how` it says, on the device
  // side.
  void EndSearch(LineEnd how);
  // Whether a modem call of the running search may be up: connected, or a dial that has not
  // failed is still running.
  bool CallMayBeUp(bool dialFailed) const;
  // Ends a dial thread still running; its reply handler is off the port when this returns.
  void EndRunningDial();
  void PortFound(TNewDevCom* port);
  // The port is busy with other work: the search does not start.
  void PortBusy();
  void LinePulseDone();
  void ModemStart();
  void AskNextAddress();
  // Posts: re-bind the link's handlers, optionally clear the port, ask the identity.
  void RequestIdentity(bool clearPort);
  void SetButtonText();

  std::shared_ptr<Link> link_;
  std::unique_ptr<TVqLabel> statusRelay_;
  bool searching_ = false;
  uint32_t generation_ = 0;  // a start or stop makes the steps of an earlier search stale
  bool autoSearch_ = false;
  bool modem_ = false;
  bool irda_ = false;
  int32_t address_ = 1;
  std::string portName_;
  std::string number_;
};
