#pragma once
// TFSetupDevice: the modal dialog in which the operator edits the register values of a device
// (notes, answer time-out, display name, check date) or of a module (notes, archive kind,
// FS/B display, report address and account, second energy column) that are not read from the
// device itself. It reads and writes the register file directly; nothing in memory changes,
// the main window rescans afterwards.
// Window thread only. Created once and reused; owns its controls, not the records it is handed
// (it only reads them). Every value is checked before any is written: a bad time-out shows a
// box and writes nothing.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/IniFile.h"

class QCheckBox;
class TR88V_DataDevice;
class TR88V_DataModule;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

class TFSetupDevice : public QDialog {
 public:
  explicit TFSetupDevice(QWidget* parent = nullptr);

  // Shows the dialog modally for `device` (`isDevice` true) or `module`; returns true when the
  // operator accepted (wrote the file) at least once before closing.
  bool Execute(bool isDevice, const TR88V_DataDevice* device, const TR88V_DataModule* module);

  // Set by the caller before showing (Execute sets them): 1 = edit `Device`, 0 = `Module`.
  const TR88V_DataDevice* Device = nullptr;
  const TR88V_DataModule* Module = nullptr;
  uint8_t IsDevice = 1;

  // Handlers, public for the caller and tests.
  void FormShow();
  void Button1Click();
  void Button2Click();

  static constexpr int kMaxNoteLines = 255;  // note keys "0" .. "254" are read
  static constexpr int kAddressLength = 50;
  static constexpr int kLicevoyLength = 20;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyLanguage();
  bool HasRecord() const;
  // The module's second-energy box is offered (and written): Version above 400, type above 6.
  bool SecondEnergyChoice() const;
  std::string RegisterFileName() const;
  // Reads the time-out box; false (and the conversion error shown) when it is not an integer.
  bool ReadTimeOut(int32_t& value);
  bool WriteDevice(platform::IniFile& ini, int32_t timeOut);
  bool WriteModule(platform::IniFile& ini);
  bool WriteNotes(platform::IniFile& ini);

  std::optional<platform::IniFile> RegisterIni;
  std::string Folder;
  bool accepted_ = false;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QWidget* TabSheet5;
  QWidget* TabSheet6;
  QWidget* TabSheet7;
  QWidget* TabSheet8;
  QGroupBox* GBNotes;
  QPlainTextEdit* Memo1;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QGroupBox* GBFSB;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QGroupBox* GroupBox2;
  QLabel* L_Address;
  QLineEdit* Ed_Address;
  QLabel* L_Licevoy;
  QLineEdit* Ed_Licevoy;
  QCheckBox* ChBShowEV2;
  QLabel* Label1;
  QLineEdit* EditDigital1;
  QLineEdit* EdShowAs;
  QLineEdit* EdDateOfCheck;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* Button1;
  QPushButton* Button2;
};
