#pragma once
// Reading and replacing INI files on disk. A read takes the file's stamp (device, inode, size,
// modification and change times in nanoseconds) from the same open file it reads, so a kept
// copy can be checked against the file later. A replacement locks the file (flock) for its
// whole read-modify-write, reads it afresh, applies the changes, writes a temporary file of a
// unique name beside it with the file's mode and renames it into place; a symbolic link keeps
// pointing at its target, which is what gets replaced. A file that exists but cannot be read,
// is not a regular file or may not be written is left alone and the replacement fails.
// Internal to the INI file object. Any thread; writers in any process exclude each other.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/IniDocument.h"

namespace platform::ini {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  int64_t size = -1;
  int64_t modified = 0;  // nanoseconds since the epoch
  int64_t changed = 0;
  bool operator==(const FileStamp&) const = default;
};

enum class ReadResult { Read, Missing, Failed };

struct FileRead {
  ReadResult result = ReadResult::Missing;
  FileStamp stamp;
  // The stamp can stand for the contents later: the file was last changed clearly before it
  // was read, so a later change cannot carry the same times.
  bool settled = false;
  Document doc;
};

// The stamp of the file `path` names now (links followed); false when it cannot be taken.
bool StampOf(const std::string& path, FileStamp& stamp);

// Reads `path` (links followed). A missing file reads as empty; one that is not a regular
// file or cannot be read fails.
FileRead ReadIniFile(const std::string& path);

// Applies `changes` to the file `path` under its lock and replaces it; true when the file
// holds the changes (or needed none).
bool ReplaceIniFile(const std::string& path, const std::vector<Change>& changes);

}  // namespace platform::ini
