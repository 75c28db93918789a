// The slot components of the main window over the device-port component.
#include "app/PortSlots.h"
#include "app/connect/HangUp.h"
#include "devcom/port/NewDevCom.h"
#include "platform/DeviceThread.h"

TNewDevCom* CreatePortComponent() {
  auto* port = new TNewDevCom;
  port->SetCommNet("COM255");
  port->SetBaudRate(br4800);
  return port;
}

// Tasks already posted for the component run first; the port closes on the device thread, a
// claim still held is freed and a hang-up under way does not open it again.
void ClosePortComponent(TNewDevCom* port) {
  platform::PostToDevice([port] {
    ReleasePort(port);
    ForgetHangUp(port);
    port->SetOpen(false);
  });
}

void DeletePortComponent(TNewDevCom* port) { delete port; }

void OpenPortComponent(TNewDevCom* port, const std::string& name) {
  platform::PostToDevice([port, name] {
    port->SetCommNet(name);
    port->SetOpen(true);
    port->SetDTR(true);
    port->SetRTS(true);
    port->SetTransmitEnabled(true);
  });
}

TNewDevCom* FindPortByName(TNewDevCom* const* ports, int count, const std::string& name) {
  for (int i = 0; i < count; ++i)
    if (ports[i] && ports[i]->GetCommNet() == name) return ports[i];
  return nullptr;
}

bool PortIsOpen(TNewDevCom* port) { return port && port->GetOpen(); }
