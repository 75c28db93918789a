#include "platform/Library.h"

#include <dlfcn.h>

namespace platform {

namespace {
thread_local std::string lastError;

// The folder this library was loaded from: the library folder, where every plug-in lies.
std::string OwnFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&OwnFolder), &info) == 0 || !info.dli_fname) return {};
  std::string file = info.dli_fname;
  const auto slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}
}  // namespace

void* LoadLibrary(const std::string& path) {
  // A bare name is looked for in the library folder first. The loader's own search follows the
  // RUNPATH of the object that calls dlopen, which an interposed dlopen (a sanitizer's) changes.
  if (!path.empty() && path.find('/') == std::string::npos) {
    static const std::string folder = OwnFolder();
    if (!folder.empty()) {
      if (void* handle = ::dlopen((folder + "/" + path).c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
  }
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* e = ::dlerror();
    lastError = e ? e : "";
  }
  return handle;
}

void* FindExport(void* library, const char* name) {
  if (!library || !name) return nullptr;
  ::dlerror();
  void* symbol = ::dlsym(library, name);
  if (!symbol) {
    const char* e = ::dlerror();
    lastError = e ? e : "";
  }
  return symbol;
}

std::string LastLoadError() { return lastError; }

}  // namespace platform
