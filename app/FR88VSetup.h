#pragma once
// TFR88VSetup: the first-run dialog. It collects the language, the three folders, the ports to
// switch on, the viewers' default range, the tray choice and the search time-out; the caller
// reads the controls after exec() (Accepted for OK; Cancel and closing give Rejected).
// The language buttons set the deliverable's `Language` and switch the texts at once.
//
// Window thread only. Owns its controls.

#include <QDialog>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEditDigital;
class TVqCheckListDevicePresence;
class TVqExistsDevName;

class TFR88VSetup : public QDialog {
 public:
  explicit TFR88VSetup(QWidget* parent = nullptr);
  // Lists the serial ports `devNames` finds (tests hand a device root of their own).
  explicit TFR88VSetup(std::unique_ptr<TVqExistsDevName> devNames, QWidget* parent = nullptr);

  // Runs when the dialog is shown: fills the port list, presets the language and the folders
  // when `ConfigPath` does not exist, sets the texts and checks the first port.
  void FormShow();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void ApplyLanguage();

  // Set by the main window before the dialog is shown.
  std::string ConfigPath;     // the configuration file being created
  std::string ProgramFolder;  // the folders are preset under it
  // Filter of the port list: the system's serial ports are named "tty..." here.
  static constexpr const char* kPortFilter = "tty";

  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QGroupBox* GroupBox2;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QLabel* Label3;
  QLineEdit* Edit3;
  QCheckBox* ChBChangingWay;
  QGroupBox* GroupBox3;
  TVqCheckListDevicePresence* VqCheckListDevicePresence1;
  QGroupBox* GroupBox4;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  QRadioButton* RadioButton6;
  QGroupBox* GroupBox5;
  QCheckBox* CheckBox5;
  QGroupBox* GroupBox6;
  TEditDigital* EditDigital1;
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn1;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;
};
