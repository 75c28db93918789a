#pragma once
// TFGrups: the groups editor. The left check list shows the members of the group named in
// the combo box (or, after "Grups", the list of groups); the right one every device of the
// all-devices group. "<" adds the checked devices to the named group (a new name creates
// it), ">" removes the checked members (or erases the checked groups). The editor also
// rebuilds the three built-in groups from the device folders whenever the main window scans.
// Window thread only. Created once and kept; owns its controls and its two file objects.

#include <QDialog>
#include <optional>
#include <string>

#include "platform/IniFile.h"

class QComboBox;
class QListWidget;
class QPushButton;

class TFGrups : public QDialog {
 public:
  explicit TFGrups(QWidget* parent = nullptr);

  // Shows the editor modally for the two base folders.
  void Execute(const std::string& netFolder, const std::string& logerFolder);

  // Erases the built-in sections of the current language and writes them afresh from the
  // device folders of NetFolder and LogerFolder (the adapter's only when it differs), in one
  // update of the file. False when the file could not be written.
  bool RebuildBuiltInGroups();

  struct DeviceSerial {
    std::string registerPath;  // device folder + "/R88VDeviceReestr.ini"
    std::string serialText;    // "SerialDevice" of "DeviceInfo", empty when missing
  };
  DeviceSerial ReadDeviceSerial(const std::string& deviceFolder);

  // Set by the main window before every rebuild and every showing.
  std::string NetFolder;
  std::string LogerFolder;

  // Handlers, public for the caller and tests.
  void FormShow();
  void BitBtn2Click();
  void Button1Click();
  void GrupsClick();
  void CBGrups1Change();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refresh();
  std::string ComboText() const;
  std::string GrupsWord() const;

  std::optional<platform::IniFile> GroupsIni;
  std::optional<platform::IniFile> SerialIni;

  QComboBox* CBGrups1;
  QListWidget* GLBGrups;
  QListWidget* GLBGrups1;
  QPushButton* BitBtn2;
  QPushButton* Button1;
  QPushButton* Grups;
};
