#pragma once
// TTemporaryFile: a file written whole under a unique hidden name beside its final place and
// then renamed into place, so nobody ever sees it half written under its real name. Removed
// with the object unless it was renamed. Any thread; one owner.

#include <string>
#include <string_view>

class TTemporaryFile {
 public:
  // Nothing is made yet; `target` is the file's final path.
  explicit TTemporaryFile(const std::string& target);
  ~TTemporaryFile();
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  // Makes the file (mode as any new file) holding exactly `contents`; false when it could not.
  bool Write(std::string_view contents);
  // Renames the written file to the target; false when it could not.
  bool Rename();

 private:
  std::string target_;
  std::string path_;  // the temporary file while it exists, else empty
};
