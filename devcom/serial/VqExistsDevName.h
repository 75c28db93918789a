#pragma once
// TVqExistsDevName: the serial devices present, and the port-name store.
// - GetDevisesNames lists the devices under the device root (/sys/class/tty, entries that have
//   a "device" link) whose names contain the filter without regard to case; names are returned
//   unchanged, sorted. The list is the object's and is refilled by the next call.
// - The port reservation bitmap ("ComDB") and the virtual port driver's "PortName" values live
//   in a small key-value file in the user's configuration folder (the stand-in for the
//   registry keys of the same names); nothing in the system calls these operations.
// Threads: any one thread at a time. Owns its name list.

#include <string>
#include <vector>

class TVqExistsDevName {
 public:
  static constexpr const char* kComNameArbiterKey =
      "SYSTEM\\CurrentControlSet\\Control\\COM Name Arbiter";
  static constexpr const char* kPortNamesKey = "SYSTEM\\ControlSet001\\Services\\vcVqvc\\Parameters";

  // Defaults: /sys/class/tty and DefaultStorePath().
  TVqExistsDevName();
  TVqExistsDevName(std::string deviceRoot, std::string storePath);
  TVqExistsDevName(const TVqExistsDevName&) = delete;
  TVqExistsDevName& operator=(const TVqExistsDevName&) = delete;

  // The user's configuration folder + "/NetR88V/PortNames.ini".
  static std::string DefaultStorePath();

  const std::vector<std::string>& GetDevisesNames(const std::string& filter);

  // The text from `position` (1-based) up to the next 0 character; the position moves behind
  // it. A position behind the end gives "" and leaves the position. A position below 1
  // throws std::out_of_range("aStartPos должен быть больше 0").
  static void GetNextSubstring(const std::string& text, int& position, std::string& result);
  // First 1-based position >= start of `sub` in `text`, 0 when none.
  static int PosEx(const std::string& sub, const std::string& text, int start);

  // flags[8 * i + j] = bit j of byte i of "ComDB" (flag n: COM n+1 reserved); unchanged when
  // the value is missing or not binary.
  void GetStatusPort(std::vector<bool>& flags) const;
  // For "COMn": set (busy) or clear (available) bit n-1 of "ComDB". A value that is not 32
  // bytes long gives the box "Не верный размер данных" (caption "Ошибка") and is still updated.
  void CheckIsBusy(const std::string& portName);
  void CheckIsAvailable(const std::string& portName);
  // Renames every "PortName" value equal to `oldName`; false when the key has no sub-keys.
  bool ReName(const std::string& oldName, const std::string& newName);

 private:
  void MarkPort(const std::string& portName, bool busy);

  std::string deviceRoot_;
  std::string storePath_;
  std::vector<std::string> names_;
};
