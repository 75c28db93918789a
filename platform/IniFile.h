#pragma once
// INI files with the Windows profile semantics the system's files were written with:
// - section and key names match without regard to letter case (UTF-8 aware);
// - a key is the text before "=" with leading blanks dropped and trailing blanks kept, so
//   "12345 " and "12345" are different keys; values are trimmed;
// - a missing or malformed value gives the caller's default;
// - every write goes through to the file at once and keeps the rest of it byte for byte;
// - booleans are written "1"/"0" and read as integers (non-zero is true);
// - floats are written in the general format with up to 15 significant digits and "."
//   (the single 0.6 reads "0.600000023841858"); "." and "," are both accepted when reading.
// Reads keep the parsed file while its stamp (device, inode, size, modification and change
// times in nanoseconds) is unchanged; a file changed too recently to tell by its times is read
// afresh, and the object's own writes drop what it kept.
// A write locks the file for its read-modify-write (writers in every process and thread exclude
// each other), reads it afresh, writes a temporary file of a unique name beside it and renames
// it into place, keeping the file's mode; a symbolic link's target is what is written. A file
// that exists but cannot be read (or is not a regular file, or may not be written) is never
// written: the write fails and the file stays as it was. Reads of such a file give defaults.
// Between BeginUpdate and EndUpdate the calls work on one copy and the changes are collected;
// EndUpdate applies them, in order, to the file as it is then, in one locked write.
// Copies of an object share its open update and what it kept. Any thread: reads may run on
// several threads at once; an open update belongs to one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Export.h"

namespace platform {

namespace ini {
class Document;
struct Change;
}  // namespace ini

class PLATFORM_API IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& FileName() const { return path_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  int32_t ReadInteger(const std::string& section, const std::string& key,
                      int32_t defaultValue) const;
  int64_t ReadInt64(const std::string& section, const std::string& key,
                    int64_t defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
  double ReadFloat(const std::string& section, const std::string& key,
                   double defaultValue) const;

  // Each returns false when the file cannot be written.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool WriteInteger(const std::string& section, const std::string& key, int64_t value);
  bool WriteBool(const std::string& section, const std::string& key, bool value);
  bool WriteFloat(const std::string& section, const std::string& key, double value);

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  // Keys of a section in file order (as written, trailing blanks kept).
  std::vector<std::string> ReadSection(const std::string& section) const;
  // Section names in file order.
  std::vector<std::string> ReadSections() const;
  // "key=value" lines of a section in file order.
  std::vector<std::string> ReadSectionValues(const std::string& section) const;

  bool EraseSection(const std::string& section);
  bool DeleteKey(const std::string& section, const std::string& key);

  // Opens an update (nothing when one is open). Writes inside it return true; EndUpdate
  // returns whether the file was written (true when nothing changed) and closes the update.
  // An update without changes serves many reads from one reading of the file.
  void BeginUpdate();
  bool EndUpdate();

  struct Held;   // the copy and changes of an open update
  struct Cache;  // the parsed file and its stamp

 private:
  std::shared_ptr<const ini::Document> Contents() const;
  bool Change(ini::Change change);
  bool Replace(const std::vector<ini::Change>& changes);

  std::string path_;
  std::shared_ptr<Held> held_;
  std::shared_ptr<Cache> cache_;
};

// General format, up to 15 significant digits, "." as decimal separator.
PLATFORM_API std::string FormatFloatGeneral(double value);
// Parses a decimal number with "." or "," as separator; false when the whole text is not one.
PLATFORM_API bool ParseFloatAnySeparator(const std::string& text, double& value);

}  // namespace platform
