#pragma once
// One call a stub family plug-in of the connection tests recorded (StubFamily.cpp).

#include <cstdint>
#include <string>

struct ConnectStubCall {
  std::string library;     // the stub's own name
  std::string exportName;  // "_GetDeviceInfo" or "_UpDadaBaza"
  // _GetDeviceInfo: the connect record's fields at the call.
  bool loger = false;
  bool directLink = false;
  bool adapterLink = false;
  bool statusLabel = false;
  std::string baseFolder;
  int32_t language = -1;
  bool modem = false;
  bool irda = false;
  std::string telephonNumber;
  std::string portName;
  int32_t netAddress = -1;
  int32_t portNumber = -1;
  int32_t adapterModuleCounter = -1;
  uint16_t adapterVersion = 0;
  // _UpDadaBaza: the device's folder and port.
  std::string deviceFolder;
  const void* port = nullptr;
  bool onDeviceThread = false;
};
