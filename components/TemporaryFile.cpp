/*
 * Keeps path_ as the mark of ownership: set once the file exists, cleared by a successful rename,
 * and otherwise used by the destructor to remove the file.
 */
#include "components/TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/TemporaryName.h"

TTemporaryFile::TTemporaryFile(const std::string& target) : target_(target) {}

TTemporaryFile::~TTemporaryFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool TTemporaryFile::Write(std::string_view contents) {
  if (!path_.empty()) return false;
  const std::string path = platform::UniqueTemporaryName(target_);
  int fd;
  do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  // Set before the first write, so a file left incomplete by a failure is still removed.
  path_ = path;
  size_t done = 0;
  bool written = true;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Closing comes first in the test, so the descriptor is released even after a failed write.
  return ::close(fd) == 0 && written;
}

bool TTemporaryFile::Rename() {
  if (path_.empty() || std::rename(path_.c_str(), target_.c_str()) != 0) return false;
  path_.clear();
  return true;
}
