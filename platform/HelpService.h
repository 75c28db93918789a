#pragma once
// The help service: hands a program's help file to the desktop's opener (the application
// registered for its kind of file). A general opener takes no topic, so the keyword a window
// asks for is not passed on and the file opens at its start. A missing file, or one the
// desktop cannot open, is reported in a message box.
// Window thread only.

#include <functional>
#include <string>

#include "platform/Export.h"

namespace platform {

// Opens `helpFile`; false (after the box) when it does not exist or could not be opened.
PLATFORM_API bool ShowHelp(const std::string& helpFile, const std::string& keyword);

// Replaces (or, with an empty function, restores) the desktop opener; tests use it.
using HelpOpener = std::function<bool(const std::string& path)>;
PLATFORM_API void SetHelpOpener(HelpOpener opener);

}  // namespace platform
