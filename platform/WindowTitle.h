#pragma once
// How wide a window must be for the window manager to show its whole title: the title in a
// bold copy of the application font plus room for the title bar's buttons and margins. Window
// thread only.

#include <QString>

#include "platform/Export.h"

namespace platform {

// Pixels the title bar takes beside the title text (buttons, icon, margins).
inline constexpr int kTitleBarAllowance = 160;

// The least window width that shows `title` uncut.
PLATFORM_API int TitleBarWidth(const QString& title);

}  // namespace platform
