#pragma once
// Names for files that are written whole and then renamed into place. Any thread.

#include <string>

#include "platform/Export.h"

namespace platform {

// A name beside `target` (same folder) that no other writer in any process or thread picks:
// hidden (a leading ".") and ending in ".tmp", so it never matches a name a reader looks for.
PLATFORM_API std::string UniqueTemporaryName(const std::string& target);

}  // namespace platform
