#pragma once
// What this process has read and written through read and write calls so far (all threads),
// from /proc/self/io: a check of how often a file was read or written that no clock affects.
// Any thread.

#include <fstream>
#include <string>

namespace testsupport {

// "rchar:" or "wchar:"; -1 when the figure cannot be had.
inline long long ProcessIoBytes(const std::string& figure) {
  std::ifstream io("/proc/self/io");
  std::string name;
  long long value = 0;
  while (io >> name >> value)
    if (name == figure) return value;
  return -1;
}

inline long long BytesReadByThisProcess() { return ProcessIoBytes("rchar:"); }
inline long long BytesWrittenByThisProcess() { return ProcessIoBytes("wchar:"); }

}  // namespace testsupport
