#pragma once
// Files that live beside the program ("NetR88V.ini", "<program>_SP.ini"). Any thread.

#include <string>

#include "platform/Export.h"

namespace platform {

// The running program's full path (/proc/self/exe).
PLATFORM_API std::string ProgramPath();
// The folder of the running program, without a trailing "/".
PLATFORM_API std::string ProgramFolder();
// `programPath`'s folder + its file name without an extension + `suffix`. Only the file name
// loses its extension; dots in folder names stay. BesideProgram("/opt/a.b/NetR88V", ".ini")
// is "/opt/a.b/NetR88V.ini".
PLATFORM_API std::string BesideProgram(const std::string& programPath, const std::string& suffix);
PLATFORM_API std::string BesideProgram(const std::string& suffix);

}  // namespace platform
