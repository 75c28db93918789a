/*
 * Finds the running executable through /proc and derives its folder and the names of neighbouring
 * files from that path.
 */
#include "platform/ProgramFiles.h"

#include <unistd.h>

#include <climits>

namespace platform {

std::string ProgramPath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  // readlink writes no terminating null, so the length must come from n.
  return std::string(buf, static_cast<size_t>(n));
}

std::string ProgramFolder() {
  std::string path = ProgramPath();
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BesideProgram(const std::string& programPath, const std::string& suffix) {
  auto slash = programPath.rfind('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  auto dot = programPath.rfind('.');
  // A dot before nameStart belongs to a folder, and one exactly there starts a hidden name such as
  // ".tool"; neither marks an extension.
  std::string stem = (dot != std::string::npos && dot > nameStart) ? programPath.substr(0, dot)
                                                                   : programPath;
  return stem + suffix;
}

std::string BesideProgram(const std::string& suffix) {
  return BesideProgram(ProgramPath(), suffix);
}

}  // namespace platform
