// Stand-in for PortLine.cpp while the device-port component is not built in this tree: there
// is no port whose line could be driven.
#include "plugins/family/PortLine.h"

namespace family {

void SetPortDtr(TNewDevCom*, bool) {}

}  // namespace family
