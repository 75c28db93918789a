#include "platform/Library.h"

#include <dlfcn.h>

namespace platform {

namespace {
thread_local std::string lastError;
}

void* LoadLibrary(const std::string& path) {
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
