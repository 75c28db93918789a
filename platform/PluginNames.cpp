/*
 * Builds plug-in file names from a device type and a module type, and joins a name to its folder.
 * The reader and view names send the device type through MapDeviceType before ModuleName formats
 * its high byte, while the print name skips that step. No state is kept between calls, and no name
 * is checked against the disk.
 */
#include "platform/PluginNames.h"

#include <cstdio>

namespace platform {

namespace {
constexpr const char* kLibrarySuffix = ".so";

std::string Hex2(uint32_t v) {
  char buf[16];
  // Two digits are a minimum, not a limit: 0x5 gives "05" and 0x123 gives "123".
  std::snprintf(buf, sizeof buf, "%02X", v);
  return buf;
}

std::string ModuleName(const char* prefix, uint16_t family, uint32_t moduleType) {
  // For a reader, device type 0x1900 arrives as 0x1800, so module type 0x0A gives "gkdata180A.so".
  return prefix + Hex2(family >> 8) + Hex2(moduleType) + kLibrarySuffix;
}
}  // namespace

uint16_t MapDeviceType(uint16_t deviceType) {
  return (deviceType == 0x1900 || deviceType == 0x1A00) ? 0x1800 : deviceType;
}

std::string FamilyLibraryName(uint16_t deviceType) {
  return "gkdata" + Hex2(MapDeviceType(deviceType) >> 8) + "00" + kLibrarySuffix;
}

std::string IdentifyLibraryName(uint16_t deviceType) {
  return MapDeviceType(deviceType) == 0x1800 ? std::string("gkdata1800") + kLibrarySuffix
                                             : std::string("gkdata1000") + kLibrarySuffix;
}

std::string ReaderLibraryName(uint16_t deviceType, uint32_t moduleType) {
  return ModuleName("gkdata", MapDeviceType(deviceType), moduleType);
}

std::string ViewLibraryName(uint16_t deviceType, uint32_t moduleType) {
  return ModuleName("GKVIEW", MapDeviceType(deviceType), moduleType);
}

std::string PrintLibraryName(uint16_t deviceType, uint32_t moduleType) {
  // The print plug-ins take the device type as it stands.
  return ModuleName("GkPrintR88_", deviceType, moduleType);
}

std::string ChartLibraryName() { return std::string("Trendix") + kLibrarySuffix; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::string tail = name;
  while (!tail.empty() && (tail.front() == '/' || tail.front() == '\\')) tail.erase(0, 1);
  // Stopping at one character keeps the root folder: "///" shrinks to "/", which the next check
  // joins without a second slash.
  std::string head = folder;
  while (head.size() > 1 && (head.back() == '/' || head.back() == '\\')) head.pop_back();
  if (head == "/") return head + tail;
  return head + "/" + tail;
}

}  // namespace platform
