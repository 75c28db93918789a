#pragma once
// The program's serial-port slots: which ports the system has, and opening a slot's port
// component. Window thread; the port components themselves are driven on the device thread.

#include <string>

#include "app/connect/PortClaims.h"

class TNewDevCom;

// True when the system knows the port named `name` (a device path, a name under /dev, or
// "COMn" for /dev/ttyS<n-1>) as a terminal device. An empty name is unknown.
bool PortIsKnown(const std::string& name);

// The slot components (PortComponents.cpp). Creation, opening and closing are called on the
// window thread and post the port work to the device thread; the lookups run on the device
// thread.
TNewDevCom* CreatePortComponent();
// Frees the port's claim and closes it on the device thread (tasks already posted for it
// run first). The component stays for work that may still point at it.
void ClosePortComponent(TNewDevCom* port);
// Deletes a closed component once the device thread has stopped (DeviceThreadRetirement).
void DeletePortComponent(TNewDevCom* port);
// Names the component's port, opens it, raises DTR and RTS and enables sending.
void OpenPortComponent(TNewDevCom* port, const std::string& name);
// Device thread: the first of `ports` whose port name is `name`, or null.
TNewDevCom* FindPortByName(TNewDevCom* const* ports, int count, const std::string& name);
// Device thread: the component's port is open.
bool PortIsOpen(TNewDevCom* port);
