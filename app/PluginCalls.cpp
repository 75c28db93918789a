#include "app/PluginCalls.h"

#include "app/PortSlots.h"
#include "app/register/Globals.h"
#include "platform/PluginNames.h"

namespace {

void UpdateEnded(void* port, int32_t) { ReleasePort(static_cast<TNewDevCom*>(port)); }

}  // namespace

std::string FamilyPath(const TR88V_DataDevice& device) {
  return platform::JoinPath(PathLib,
                            platform::FamilyLibraryName(static_cast<uint16_t>(device.TypeDevice)));
}

TNotification UpdateEndReport(TNewDevCom* port) { return TNotification(&UpdateEnded, port); }
