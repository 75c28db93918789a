/*
 * Opens a regular file, locks it with flock and does positioned reads and writes on it. Open sets
 * fd_ only after each check and the lock have succeeded, so a descriptor in fd_ stands for a held
 * lock until Close. Reads and writes pass their own offset, so they share no file position.
 */
#include "components/LockedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TLockedFile& TLockedFile::operator=(TLockedFile&& other) noexcept {
  if (this != &other) {
    // Gives up this object's own file and lock first; the self-assignment test above keeps that
    // from closing the very file being moved.
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool TLockedFile::Open(const std::string& path, Mode mode) {
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::ReadShared: flags |= O_RDONLY; break;
    case Mode::ReadWriteExclusive: flags |= O_RDWR; break;
    case Mode::CreateExclusive: flags |= O_RDWR | O_CREAT; break;
  }
  // Non-blocking, so a FIFO or a device in a table's place is refused at once instead of
  // waiting for a writer; only a regular file is kept (where the flag has no effect).
  int fd;
  do fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  const int lock = (mode == Mode::ReadShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  int rc;
  do rc = ::flock(fd, lock);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int refused = errno;  // EWOULDBLOCK: somebody else holds the lock
    ::close(fd);
    // Restored because close may itself change errno, which the caller reads to recognise a
    // refused lock.
    errno = refused;
    return false;
  }
  fd_ = fd;
  return true;
}

void TLockedFile::Close() {
  if (fd_ >= 0) {
    ::close(fd_);  // releases the lock
    fd_ = -1;
  }
}

int64_t TLockedFile::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

int64_t TLockedFile::ReadAt(void* buffer, size_t size, int64_t offset) const {
  if (fd_ < 0) return 0;
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd_, static_cast<char*>(buffer) + done, size - done,
                        static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    // Both end of file and a read error stop here, so the caller sees just a short count.
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

bool TLockedFile::WriteAt(const void* buffer, size_t size, int64_t offset) {
  if (fd_ < 0) return false;
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd_, static_cast<const char*>(buffer) + done, size - done,
                         static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure, otherwise the loop could repeat forever. Bytes
    // already written stay in the file.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool TLockedFile::Truncate(int64_t size) {
  if (fd_ < 0) return false;
  int rc;
  do rc = ::ftruncate(fd_, static_cast<off_t>(size));
  while (rc != 0 && errno == EINTR);
  // A size beyond the current end extends the file with zero bytes.
  return rc == 0;
}
