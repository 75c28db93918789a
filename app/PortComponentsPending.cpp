// Stand-in for PortComponents.cpp while the device-port component is not built in this tree:
// no slot has a component, so every port lookup finds nothing and no port is open.
#include "app/PortSlots.h"

TNewDevCom* CreatePortComponent() { return nullptr; }
void DestroyPortComponent(TNewDevCom*) {}
void OpenPortComponent(TNewDevCom*, const std::string&) {}
TNewDevCom* FindPortByName(TNewDevCom* const*, int, const std::string&) { return nullptr; }
bool PortIsOpen(TNewDevCom*) { return false; }
