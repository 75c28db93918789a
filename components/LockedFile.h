#pragma once
// TLockedFile: an open file descriptor holding a non-blocking flock, closed with the object.
// This is how the table files emulate the platform's share modes: a read-write open takes an
// exclusive lock (nobody else may open the file), a read-only open a shared one (other readers
// may). flock locks belong to the open file, so two opens in one process exclude each other
// exactly as two processes do. Any thread; one owner.

#include <sys/types.h>

#include <cstdint>
#include <string>

class TLockedFile {
 public:
  enum class Mode { ReadShared, ReadWriteExclusive, CreateExclusive };

  TLockedFile() = default;
  ~TLockedFile() { Close(); }
  TLockedFile(TLockedFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  TLockedFile& operator=(TLockedFile&& other) noexcept;
  TLockedFile(const TLockedFile&) = delete;
  TLockedFile& operator=(const TLockedFile&) = delete;

  // Opens `path` (CreateExclusive creates it when missing, without emptying it) and takes the
  // lock, neither ever waiting. False, and nothing open, when either fails or `path` is not a
  // regular file (a FIFO, a device, a folder); errno is EWOULDBLOCK when the lock was refused.
  bool Open(const std::string& path, Mode mode);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Size in bytes, or -1.
  int64_t Size() const;
  // Reads up to `size` bytes at `offset`; returns the count read (short at the end of file).
  int64_t ReadAt(void* buffer, size_t size, int64_t offset) const;
  // Writes all `size` bytes at `offset`; false when the write came up short or failed.
  bool WriteAt(const void* buffer, size_t size, int64_t offset);
  bool Truncate(int64_t size);

 private:
  int fd_ = -1;
};
