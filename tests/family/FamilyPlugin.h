#pragma once
// Loads the real family plug-ins from the build's library folder and records their reports.
// Window thread (the test's) unless said otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "app/register/PluginExports.h"
#include "platform/Library.h"
#include "platform/Method.h"
#include "platform/PluginNames.h"

namespace familytest {

inline std::string LibraryFolder() {
  const char* dir = std::getenv("NETR_BUILD_LIB_DIR");
  return dir ? dir : "";
}

// The export `name` of the family plug-in `family` ("gkdata1400"), or null.
inline void* FamilyExport(const std::string& family, const char* name) {
  const std::string path = platform::JoinPath(LibraryFolder(), family + ".so");
  void* library = platform::LoadLibrary(path);
  EXPECT_NE(library, nullptr) << path << ": " << platform::LastLoadError();
  return platform::FindExport(library, name);
}

// Collects the codes a notification is called with; any thread.
class Reports {
 public:
  TNotification Notification() { return TNotification(&Record, this); }
  std::vector<int32_t> Codes() const {
    std::lock_guard lock(mutex_);
    return codes_;
  }

 private:
  static void Record(void* self, int32_t code) {
    auto* r = static_cast<Reports*>(self);
    std::lock_guard lock(r->mutex_);
    r->codes_.push_back(code);
  }
  mutable std::mutex mutex_;
  std::vector<int32_t> codes_;
};

}  // namespace familytest
