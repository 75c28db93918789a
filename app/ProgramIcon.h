#pragma once
// The program's icon: a PNG installed beside the program ("<program>.png"). Set as the
// application's window icon before the windows are made, it is the icon of every window (the
// plug-ins' viewers included) and of the tray. Window thread only.

#include <QIcon>
#include <string>

// The icon in `file`; a null icon when the file is missing or not an image.
QIcon LoadProgramIcon(const std::string& file);

// "<program>.png" beside the running program.
std::string ProgramIconFile();

// Makes the icon in `file` (default: beside the program) the application's window icon;
// false when it could not be loaded (the windows then keep the desktop's default).
bool InstallProgramIcon(const std::string& file = ProgramIconFile());
