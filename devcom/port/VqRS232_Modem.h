#pragma once
// TVqRS232_Modem: the port object inside every port component: the modem-aware serial driver
// plus the list of present device names and the port set-up dialog.
// Threads: as the driver (device thread), except ShowSetup (window thread, see there).
// Owns its device-name lister.

#include <memory>
#include <string>
#include <vector>

#include "devcom/modem/VqCustomModem.h"
#include "devcom/serial/VqPortConfig.h"

class TVqExistsDevName;

// A second copy of the rate table.
inline constexpr auto TVqBaudValue = TBaudValue;

class TVqRS232_Modem : public TVqCustomModem {
 public:
  explicit TVqRS232_Modem(void* owner = nullptr);
  ~TVqRS232_Modem() override;

  // Names of the serial devices present that contain `filter` (any case), unchanged. The list
  // belongs to the port and is refilled by the next call.
  const std::vector<std::string>& GetDeviceNames(const std::string& filter);
  // The lister behind GetDeviceNames (tests point it at a fake device root).
  TVqExistsDevName* GetExistsDevName() { return existsDevName_.get(); }
  void SetExistsDevName(std::unique_ptr<TVqExistsDevName> lister);

  // The port set-up dialog for DeviceName. Window thread, while nothing else uses the port:
  // closes the port when open, preselects the boxes from `config` (or, without one, from the
  // current settings), and on OK sets BaudRate to `rate` (with a config) or brCustom (without),
  // keeps the five indexes and applies them (BaudValue, data bits, stop bits, parity, flow
  // control) and returns the kept record; Cancel returns null. Reopens the port either way.
  const TVqPortConfig* ShowSetup(const TVqPortConfig* config, TBaudRate rate);

 private:
  std::unique_ptr<TVqExistsDevName> existsDevName_;
  TVqPortConfig portConfig_;
};
