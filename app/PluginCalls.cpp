/*
 * Builds the path of a device family's library and the end reports that free a port after a
 * family's reading, either at once or, for a modem, after hanging up.
 */
#include "app/PluginCalls.h"

#include "app/PortSlots.h"
#include "app/connect/HangUp.h"
#include "app/register/Globals.h"
#include "platform/PluginNames.h"

namespace {

constexpr int kHangUpMs = 500;  // DTR off (or the line closed) for as long as a search's Close

// The second argument is ignored, so the port is released whatever the reading reports.
void UpdateEnded(void* port, int32_t) { ReleasePort(static_cast<TNewDevCom*>(port)); }

void ModemUpdateEnded(void* port, int32_t) { EndModemUpdateCall(static_cast<TNewDevCom*>(port)); }

}  // namespace

std::string FamilyPath(const TR88V_DataDevice& device) {
  return platform::JoinPath(PathLib,
                            platform::FamilyLibraryName(static_cast<uint16_t>(device.TypeDevice)));
}

TNotification UpdateEndReport(TNewDevCom* port) { return TNotification(&UpdateEnded, port); }

// The release is handed over as a callback, so that the port stays claimed until the hang-up is
// done and no other update takes it during the call.
void EndModemUpdateCall(TNewDevCom* port) {
  HangUpCall(port, kHangUpMs, [port] { ReleasePort(port); });
}

TNotification ModemUpdateEndReport(TNewDevCom* port) {
  return TNotification(&ModemUpdateEnded, port);
}
