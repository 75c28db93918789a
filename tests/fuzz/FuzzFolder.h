#pragma once
// A folder of the fuzz target's own for the files each run writes: in memory where there is
// one (/dev/shm), removed with everything in it when the target exits.

#include <string>

namespace fuzzfolder {

// Creates the folder once; `tag` names it. Aborts when no folder can be made.
void Make(const char* tag);
// The folder, and a path inside it.
const std::string& Folder();
std::string Path(const std::string& name);
// Writes `bytes` as the whole file.
void Write(const std::string& path, const std::string& bytes);

}  // namespace fuzzfolder
