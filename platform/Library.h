#pragma once
// Loading plug-in libraries by path, as the system loader did: dlopen(RTLD_NOW | RTLD_LOCAL),
// a bare name looked for in the library folder (this library's own) first,
// never unloaded (a second load of the same path returns the same handle). Any thread.

#include <string>

#include "platform/Export.h"

namespace platform {

// Returns the library's handle, or nullptr when it does not load.
PLATFORM_API void* LoadLibrary(const std::string& path);
// Returns the export's address, or nullptr when the handle is null or has no such export.
PLATFORM_API void* FindExport(void* library, const char* name);
// The loader's last error text, for diagnostics.
PLATFORM_API std::string LastLoadError();

}  // namespace platform
