/*
 * Turns a port name into a device path and asks stat about it, so a port is checked without being
 * opened.
 */
#include "app/PortSlots.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {
// A path ("/dev/x") as it stands, "COMn" as /dev/ttyS<n-1>, any other name under /dev.
std::string DevicePath(const std::string& name) {
  if (name.front() == '/') return name;
  // At most five digits may follow COM, so stoi cannot overflow; COM1 gives /dev/ttyS0, while COM0
  // falls through to /dev/COM0.
  if (name.size() > 3 && name.size() <= 8 && (name[0] == 'C' || name[0] == 'c') && (name[1] == 'O' || name[1] == 'o') &&
      (name[2] == 'M' || name[2] == 'm') &&
      std::all_of(name.begin() + 3, name.end(), [](unsigned char c) { return std::isdigit(c); })) {
    int number = std::stoi(name.substr(3));
    if (number >= 1) return "/dev/ttyS" + std::to_string(number - 1);
  }
  return "/dev/" + name;
}
}  // namespace

bool PortIsKnown(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  struct stat info {};
  return ::stat(DevicePath(name).c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}
