#pragma once
// The window thread is Qt's GUI thread. Device-side code never touches a widget: it posts the
// work here. Any thread may call these.

#include <functional>

#include "platform/Export.h"

namespace platform {

// Runs `task` on the window thread from its event loop (queued, never inline). Without a Qt
// application object (command-line tools) the task runs at once on the caller's thread.
PLATFORM_API void PostToWindow(std::function<void()> task);

// True on the thread of the Qt application object (or when there is none).
PLATFORM_API bool OnWindowThread();

}  // namespace platform
