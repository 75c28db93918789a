#pragma once
// The signatures of the plug-ins' exports, as the program and the family plug-ins call them.
// Every export is an extern "C" function that returns as soon as its work has started; a
// notification is {code, object} by value, called with one report code.

#include <cstdint>

#include "platform/Method.h"

class TR88V_DataDevice;
class TR88V_DataModule;
struct TDeviceConnectInfo;

// Family plug-in: read every module of a registered device.
using TFamilyUpDadaBaza = void (*)(TR88V_DataDevice* Device, TNotification Notify);
// Family plug-in: identify a device just found and write its register.
using TGetDeviceInfo = void (*)(TDeviceConnectInfo* ConnectInfo, TNotification OnFinish,
                                TNotification OnFault);
// Data reader: read one module.
using TReaderUpDadaBaza = void (*)(TR88V_DataModule* Module, TNotification OnDone,
                                   TNotification OnError);
// View plug-in: open a viewer window over one module.
using TViewBaza = void (*)(TR88V_DataModule* Module, TNotification Notify);
// Print plug-in: print one module's report for the 16-byte period block.
using TPrintBaza = void (*)(TR88V_DataModule* Module, TNotification OnFinish,
                            TNotification OnFault, const uint8_t* PeriodBlock);

inline constexpr const char* kUpDadaBazaExport = "_UpDadaBaza";
inline constexpr const char* kGetDeviceInfoExport = "_GetDeviceInfo";
inline constexpr const char* kViewBazaExport = "_ViewBaza";
inline constexpr const char* kPrintBazaExport = "_PrintBaza";

// Result codes a family plug-in reports through its notifications.
inline constexpr int32_t kFamilyReportDone = 0;         // an update's walk ended
inline constexpr int32_t kFamilyReportIdentified = 10;  // an identification ended
inline constexpr int32_t kFamilyReportFailed = 17;      // a request the link gave up
