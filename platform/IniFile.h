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
// Each call reads the file afresh, unless an update is open: between BeginUpdate and EndUpdate
// the file is read once, every call works on that copy, and EndUpdate writes it back once.
// Copies of an object share its open update. Any thread, but concurrent writers of one file are
// not serialised.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Export.h"

namespace platform {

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
  void BeginUpdate();
  bool EndUpdate();

  struct Held;  // the copy of an open update

 private:
  std::string path_;
  std::shared_ptr<Held> held_;
};

// General format, up to 15 significant digits, "." as decimal separator.
PLATFORM_API std::string FormatFloatGeneral(double value);
// Parses a decimal number with "." or "," as separator; false when the whole text is not one.
PLATFORM_API bool ParseFloatAnySeparator(const std::string& text, double& value);

}  // namespace platform
