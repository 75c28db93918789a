#pragma once
// TVqCheckListDevicePresence: a check list of the devices of one kind present in the system
// (the serial ports, filter "COM" or "tty"), so the operator can tick the ones to use.
// Window thread only. Owns its name source `DevNames` (created by the constructor unless one
// is handed in) and its items.

#include <QListWidget>
#include <memory>
#include <string>

class TVqExistsDevName;

class TVqCheckListDevicePresence : public QListWidget {
 public:
  // Lists the devices present in the system.
  explicit TVqCheckListDevicePresence(QWidget* parent = nullptr);
  // Lists the devices `devNames` finds (a device root of its own).
  explicit TVqCheckListDevicePresence(std::unique_ptr<TVqExistsDevName> devNames,
                                      QWidget* parent = nullptr);
  ~TVqCheckListDevicePresence() override;

  // Replaces the items by the present devices whose names contain `filter` (without regard to
  // case), in the source's order; every check mark is cleared.
  void UpDateList(const std::string& filter);

 private:
  std::unique_ptr<TVqExistsDevName> DevNames;
};
