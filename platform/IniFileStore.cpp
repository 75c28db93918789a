#include "platform/IniFileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

#include "platform/TemporaryName.h"

namespace platform::ini {

namespace {

// A stamp counts as settled when the file's times lie this far before the read began: more
// than one tick of the file system's clock, so a later change always carries a later time.
constexpr int64_t kSettleNanoseconds = 50'000'000;
constexpr int kMaxLinkHops = 40;
// Each retry follows a writer that replaced the file, so progress is always made; the bound only
// stops a file that something outside keeps replacing.
constexpr int kMaxLockAttempts = 100000;

class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

int64_t Now() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

FileStamp StampFrom(const struct stat& st) {
  return {st.st_dev, st.st_ino, static_cast<int64_t>(st.st_size), Nanoseconds(st.st_mtim),
          Nanoseconds(st.st_ctim)};
}

int OpenNoCancel(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Reads the whole file from its start; false on a read error.
bool ReadAll(int fd, std::string& data) {
  data.clear();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[64 * 1024];
  for (off_t offset = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    data.append(buffer, static_cast<size_t>(n));
    offset += n;
  }
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is no link).
std::string LinkTarget(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return path;
    std::string next(target, static_cast<size_t>(n));
    path = next.front() == '/' ? next : FolderOf(path) + "/" + next;
  }
  return path;
}

// Opens `target` (creating it when missing) and takes its exclusive lock; retries when another
// writer replaced or removed the file meanwhile, so the lock held is the current file's.
bool LockCurrentFile(const std::string& target, FileHandle& handle, struct stat& st,
                     bool& created) {
  for (int attempt = 0; attempt < kMaxLockAttempts; ++attempt) {
    created = false;
    int fd = OpenNoCancel(target, O_RDONLY | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
      fd = OpenNoCancel(target, O_RDONLY | O_NONBLOCK | O_CREAT | O_EXCL, 0666);
      if (fd < 0 && errno == EEXIST) continue;
      created = fd >= 0;
    }
    if (fd < 0) return false;
    handle.Reset(fd);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    int rc;
    do rc = ::flock(fd, LOCK_EX);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) return false;
    struct stat current {};
    if (::stat(target.c_str(), &current) != 0 || current.st_dev != st.st_dev ||
        current.st_ino != st.st_ino)
      continue;  // replaced or removed while we waited
    return true;
  }
  return false;
}

}  // namespace

bool StampOf(const std::string& path, FileStamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  stamp = StampFrom(st);
  return true;
}

FileRead ReadIniFile(const std::string& path) {
  FileRead read;
  const int64_t started = Now();
  const int fd = OpenNoCancel(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) {
    read.result = errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    return read;
  }
  FileHandle handle(fd);
  struct stat before {}, after {};
  std::string data;
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode) || !ReadAll(fd, data) ||
      ::fstat(fd, &after) != 0) {
    read.result = ReadResult::Failed;
    return read;
  }
  read.result = ReadResult::Read;
  read.stamp = StampFrom(after);
  read.settled = StampFrom(before) == read.stamp &&
                 read.stamp.modified < started - kSettleNanoseconds &&
                 read.stamp.changed < started - kSettleNanoseconds;
  read.doc = Document::Parse(data);
  return read;
}

bool ReplaceIniFile(const std::string& path, const std::vector<Change>& changes) {
  const std::string target = LinkTarget(path);
  FileHandle lock;
  struct stat st {};
  bool created = false;
  if (!LockCurrentFile(target, lock, st, created)) return false;
  // From here on the file is ours until `lock` closes; a placeholder we made goes on failure.
  auto fail = [&] {
    if (created) ::unlink(target.c_str());
    return false;
  };

  std::string before;
  if (!created) {
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
    if (!ReadAll(lock.get(), before)) return false;
  }
  Document doc = Document::Parse(before);
  for (const Change& change : changes) doc.Apply(change);
  const std::string after = doc.Text();
  if (after == before) {
    if (created) ::unlink(target.c_str());
    return true;
  }

  const std::string temporary = UniqueTemporaryName(target);
  FileHandle out(OpenNoCancel(temporary, O_WRONLY | O_CREAT | O_EXCL, 0600));
  if (out.get() < 0) return fail();
  const bool written = ::fchmod(out.get(), st.st_mode & 07777) == 0 && WriteAll(out.get(), after);
  if (!out.Close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return fail();
  }
  return true;
}

}  // namespace platform::ini
