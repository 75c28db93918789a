#pragma once
// The program's serial-port slots: which ports the system has, and opening a slot's port
// component. Window thread; the port components themselves are driven on the device thread.

#include <string>
#include <vector>

class TNewDevCom;

// True when the system knows the port named `name` (a device path, a name under /dev, or
// "COMn" for /dev/ttyS<n-1>) as a terminal device. An empty name is unknown.
bool PortIsKnown(const std::string& name);

// Ports with an update or identification under way, so a second one is not started on the
// same port. Device thread only.
// Marks `port` busy; false when it already was.
bool ClaimPort(TNewDevCom* port);
// Marks `port` free again (unknown ports are ignored).
void ReleasePort(TNewDevCom* port);

// The slot components (PortComponents.cpp). Creation, opening and destruction are called on
// the window thread and post the port work to the device thread; the lookups run on the
// device thread.
TNewDevCom* CreatePortComponent();
void DestroyPortComponent(TNewDevCom* port);
// Names the component's port, opens it, raises DTR and RTS and enables sending.
void OpenPortComponent(TNewDevCom* port, const std::string& name);
// Device thread: the first of `ports` whose port name is `name`, or null.
TNewDevCom* FindPortByName(TNewDevCom* const* ports, int count, const std::string& name);
// Device thread: the component's port is open.
bool PortIsOpen(TNewDevCom* port);
