#pragma once
// The writers' test "does any file of the folder match name.*": true when the folder holds a
// regular file named `name` or `name.<anything>`, letter case not regarded. Any thread.

#include <string>

bool TableFilesExist(const std::string& folder, const std::string& name);
