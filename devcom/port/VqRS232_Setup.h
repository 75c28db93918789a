#pragma once
// TFPort_Setup: the modal port set-up dialog (device name, speed, data bits, stop bits,
// parity, flow control), and its entry ShowSetupVqRS232. Window thread only. Controls carry the
// names below as their objectName.

#include <QDialog>

#include "devcom/serial/VqPortConfig.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TFPort_Setup : public QDialog {
 public:
  explicit TFPort_Setup(QWidget* parent = nullptr);

  // Sets the labels' captions from GetVqMespChar.
  void FormShow();
  // Puts each box at its index of `config` (speed, data bits, stop bits, parity, flow).
  void Preselect(const TVqPortConfig& config);
  // The boxes' item indexes.
  TVqPortConfig Chosen() const;

  QGroupBox* GB_PortDev;
  QLineEdit* Ed_PortDevName;
  QLabel* Lb_Speed;
  QComboBox* CB_Speed;
  QLabel* Lb_DataBits;
  QComboBox* CB_DataBits;
  QLabel* Lb_StopBits;
  QComboBox* CB_StopBits;
  QLabel* Lb_Parity;
  QComboBox* CB_Parity;
  QLabel* Lb_FlowControl;
  QComboBox* CB_FlowControl;
  QWidget* Panel1;
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn1;  // Cancel

  TVqPortConfig PortConfig;  // the choice after OK

 protected:
  void showEvent(QShowEvent* event) override;
};

// The dialog while it is shown (else null).
extern TFPort_Setup* FPort_Setup;

// Without a config: creates the dialog, shows nothing, returns null. With one: preselects the
// boxes, shows the dialog modally; on OK returns the choice (kept until the next call), on
// Cancel null.
TVqPortConfig* ShowSetupVqRS232(const char* deviceName, const TVqPortConfig* config);
