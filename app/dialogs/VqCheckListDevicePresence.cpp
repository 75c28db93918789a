/*
 * A list widget that fills itself with check items from the device names its source finds for a
 * filter.
 */
#include "app/dialogs/VqCheckListDevicePresence.h"

#include "app/dialogs/CheckList.h"
#include "devcom/serial/VqExistsDevName.h"

TVqCheckListDevicePresence::TVqCheckListDevicePresence(QWidget* parent)
    : TVqCheckListDevicePresence(std::make_unique<TVqExistsDevName>(), parent) {}

TVqCheckListDevicePresence::TVqCheckListDevicePresence(std::unique_ptr<TVqExistsDevName> devNames,
                                                       QWidget* parent)
    : QListWidget(parent), DevNames(std::move(devNames)) {}

// Defined here, where TVqExistsDevName is a complete type, as unique_ptr needs to delete it.
TVqCheckListDevicePresence::~TVqCheckListDevicePresence() = default;

void TVqCheckListDevicePresence::UpDateList(const std::string& filter) {
  dialogs::SetCheckListItems(*this, DevNames->GetDevisesNames(filter));
}
