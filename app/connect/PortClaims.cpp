/*
 * Keeps the busy ports in one set without a lock; a claim succeeds only if its insert adds the
 * port.
 */
#include "app/connect/PortClaims.h"

#include <set>

namespace {
std::set<TNewDevCom*>& BusyPorts() {
  static std::set<TNewDevCom*> ports;
  return ports;
}
}  // namespace

bool ClaimPort(TNewDevCom* port) { return BusyPorts().insert(port).second; }

void ReleasePort(TNewDevCom* port) { BusyPorts().erase(port); }

bool PortClaimed(TNewDevCom* port) { return BusyPorts().contains(port); }
