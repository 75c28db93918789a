/*
 * Adds device name listing and a set-up dialog to the modem driver. ShowSetup closes the port,
 * fills the dialog from the given configuration or the current port settings, applies the choice
 * and opens the port.
 */
#include "devcom/port/VqRS232_Modem.h"

#include <algorithm>

#include "devcom/serial/VqExistsDevName.h"
#include "devcom/port/VqRS232_Setup.h"

TVqRS232_Modem::TVqRS232_Modem(void* owner)
    : TVqCustomModem(owner), existsDevName_(std::make_unique<TVqExistsDevName>()) {}

TVqRS232_Modem::~TVqRS232_Modem() { DetachEvents(); }

const std::vector<std::string>& TVqRS232_Modem::GetDeviceNames(const std::string& filter) {
  return existsDevName_->GetDevisesNames(filter);
}

void TVqRS232_Modem::SetExistsDevName(std::unique_ptr<TVqExistsDevName> lister) {
  // A null lister is ignored, so GetDeviceNames keeps one to call.
  if (lister) existsDevName_ = std::move(lister);
}

const TVqPortConfig* TVqRS232_Modem::ShowSetup(const TVqPortConfig* config, TBaudRate rate) {
  try {
    if (GetOpened()) CloseDevice();
  } catch (const std::exception&) {
  }
  TVqPortConfig indexes;
  if (config) {
    indexes = *config;
  } else {
    auto at = std::find(TBaudValue.begin(), TBaudValue.end(), GetBaudValue());
    // The dialog works with an index into TBaudValue; -1 marks a speed that the table lacks.
    indexes.Speed = at == TBaudValue.end() ? -1 : static_cast<int32_t>(at - TBaudValue.begin());
    indexes.DataBits = GetDataControl()->GetDataBits();
    indexes.StopBits = GetDataControl()->GetStopBits();
    indexes.Parity = GetDataControl()->GetParity();
    indexes.FlowControl = GetFlowControl();
  }
  const TVqPortConfig* chosen = ShowSetupVqRS232(GetDeviceName().c_str(), &indexes);
  const TVqPortConfig* result = nullptr;
  if (chosen) {
    SetBaudRate(config ? rate : brCustom);
    // Copied into a member because its address is returned. The caller's pointer shows the new
    // values after a later accepted dialog.
    portConfig_ = *chosen;
    if (portConfig_.Speed >= 0 && portConfig_.Speed < static_cast<int32_t>(TBaudValue.size()))
      SetBaudValue(TBaudValue[static_cast<size_t>(portConfig_.Speed)]);
    GetDataControl()->SetDataBits(static_cast<TDataBits>(portConfig_.DataBits));
    GetDataControl()->SetStopBits(static_cast<TStopBits>(portConfig_.StopBits));
    GetDataControl()->SetParity(static_cast<TParity>(portConfig_.Parity));
    SetFlowControl(static_cast<TFlowControl>(portConfig_.FlowControl));
    result = &portConfig_;
  }
  try {
    // Runs after a cancelled dialog too. The result tells only whether settings were chosen, not
    // whether the port opened.
    OpenDevice();
  } catch (const std::exception&) {
  }
  return result;
}
