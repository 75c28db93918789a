#pragma once
// One call a stub plug-in recorded (tests/app/StubPlugin.cpp).

#include <cstdint>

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
