// A stub data reader for the family tests, built once per reader name (STUB_NAME). Each call
// of its _UpDadaBaza appends one line to "reader.log" in the module's device folder:
//   <name> #<ModuleNumber> port=<module's Port> lang=<Language> thread=<device|other>
// and then reports, from a later device-thread task, as the module's first note says:
// "error" calls OnError(1), "silent" calls nothing, anything else OnDone(0). Like a real reader
// it reads one module at a time: a call before the previous one has reported cancels that one,
// which then reports nothing.
#include <cstdio>
#include <fstream>
#include <string>

#include "app/register/DataModule.h"
#include "platform/DeviceThread.h"
#include "platform/Method.h"
#include "platform/PluginNames.h"

extern "C" __attribute__((visibility("default"))) void _UpDadaBaza(TR88V_DataModule* module,
                                                                   TNotification onDone,
                                                                   TNotification onError) {
  char port[32];
  std::snprintf(port, sizeof port, "%p", static_cast<void*>(module->Port));
  std::ofstream(platform::JoinPath(module->DeviceFolder, "reader.log"), std::ios::app)
      << STUB_NAME << " #" << module->ModuleNumber << " port=" << port
      << " lang=" << module->Language
      << " thread=" << (platform::OnDeviceThread() ? "device" : "other") << "\n";
  static uint32_t reading = 0;  // device thread only
  const uint32_t thisReading = ++reading;
  const std::string note = module->Notes.empty() ? "" : module->Notes.front();
  if (note == "silent") return;
  platform::PostToDevice([note, onDone, onError, thisReading] {
    if (thisReading != reading) return;  // cancelled by a later call
    if (note == "error")
      onError(1);
    else
      onDone(0);
  });
}
