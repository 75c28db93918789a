#pragma once
// What the plug-in host's commands share: the family library's path, loading a plug-in with
// its boxes, and the end report that frees a port after an update.
// Window thread, apart from the end reports' calls (device thread, by the plug-in).

#include <string>

#include "app/connect/ConnectSupport.h"
#include "app/register/DataDevice.h"
#include "platform/Method.h"

class TNewDevCom;

// PathLib + the family library's name for the device's type.
std::string FamilyPath(const TR88V_DataDevice& device);

// Loading a plug-in's export with its boxes (shared with the connection dialogs).
using connect_support::LoadPluginExport;

// The notification handed to a family update: its report frees `port` for the next update.
TNotification UpdateEndReport(TNewDevCom* port);
// Device thread: ends an update's modem call on `port` (a hang-up) and frees the port when the
// hang-up has ended, so the next update's dial reaches a modem in command state.
void EndModemUpdateCall(TNewDevCom* port);
// The same for an update over a modem call: the report ends the call (EndModemUpdateCall).
TNotification ModemUpdateEndReport(TNewDevCom* port);
