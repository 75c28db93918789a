#pragma once
// The one thing the family plug-ins do to a device's port themselves: drive its DTR line.
// Device thread only; a null port is left alone.

class TNewDevCom;

namespace family {

void SetPortDtr(TNewDevCom* port, bool on);

}  // namespace family
