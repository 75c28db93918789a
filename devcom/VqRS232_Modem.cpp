/*
 * Adds serial device name listing, through a replaceable lister, to the modem class.
 */
#include "devcom/VqRS232_Modem.h"

#include "devcom/VqExistsDevName.h"

TVqRS232_Modem::TVqRS232_Modem(void* owner)
    : TVqCustomModem(owner), existsDevName_(std::make_unique<TVqExistsDevName>()) {}

TVqRS232_Modem::~TVqRS232_Modem() { DetachEvents(); }

const std::vector<std::string>& TVqRS232_Modem::GetDeviceNames(const std::string& filter) {
  return existsDevName_->GetDevisesNames(filter);
}

void TVqRS232_Modem::SetExistsDevName(std::unique_ptr<TVqExistsDevName> lister) {
  // A null lister is ignored, so GetDeviceNames can always dereference the pointer.
  if (lister) existsDevName_ = std::move(lister);
}
