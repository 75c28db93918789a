/*
 * Forwards the wanted line state to the port object's SetDTR.
 */
#include "plugins/family/PortLine.h"

#include "devcom/port/NewDevCom.h"

namespace family {

void SetPortDtr(TNewDevCom* port, bool on) {
  if (port) port->SetDTR(on);
}

}  // namespace family
