#pragma once
// One call a stub plug-in recorded (tests/app/StubPlugin.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Library.h"
#include "platform/Method.h"

class TNewDevCom;

struct StubCall {
  const char* exportName = "";
  void* record = nullptr;        // the device or module handed over
  TNewDevCom* port = nullptr;    // the record's Port at the call
  int16_t typeDevice = 0;        // the record's TypeDevice at the call
  TNotification notify;          // the program's notification
  bool onDeviceThread = false;
  bool onWindowThread = false;
};

// The calls the stub `library` of `folder` recorded so far.
inline std::vector<StubCall> StubCallsOf(const std::string& folder, const std::string& library) {
  std::vector<StubCall> calls;
  void* handle = platform::LoadLibrary(folder + "/" + library);
  auto read = reinterpret_cast<void (*)(std::vector<StubCall>*)>(
      platform::FindExport(handle, "StubCalls"));
  if (read) read(&calls);
  return calls;
}
