#pragma once
// The page stream: one growable byte stream kept in blocks of 1,024,000 bytes, allocated only
// as the stream grows (byte n lives in block n / PageSize at n % PageSize).
//
// TZySharedMem is one block with its own cursor; a block whose memory could not be had is not
// Opened and transfers nothing. TZySwapStream never touches a missing block: a size change
// that would need one fails (false) and leaves the stream as it was, and a write that would
// need one writes nothing (0).
//
// LoadFromStream and SaveToStream copy a whole recording from or to another stream (a file, a
// buffer: any Qt I/O device).
//
// Not thread-safe; the window thread records and replays. A stream owns its blocks; copying is
// deleted.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QIODevice;

class TZySharedMem {
 public:
  // A zeroed block of `size` bytes named `name`; not Opened when the memory cannot be had.
  TZySharedMem(std::string name, uint32_t size);
  // A block whose memory could not be had (Opened false).
  static std::unique_ptr<TZySharedMem> Unavailable(std::string name, uint32_t size);
  TZySharedMem(const TZySharedMem&) = delete;
  TZySharedMem& operator=(const TZySharedMem&) = delete;

  bool Opened() const { return memory_ != nullptr; }
  const std::string& Name() const { return name_; }
  uint32_t Size() const { return size_; }
  uint8_t* Memory() { return memory_.get(); }
  const uint8_t* Memory() const { return memory_.get(); }
  // Blocks have fresh names, so no block ever existed before.
  bool AlreadyExisted() const { return false; }

  int64_t Position = 0;
  // Whole requests only: 0 unless Opened, count > 0 and the request fits from Position.
  int32_t Read(void* buffer, int32_t count);
  int32_t Write(const void* buffer, int32_t count);

 private:
  struct TUnavailable {};
  TZySharedMem(std::string name, uint32_t size, TUnavailable);
  std::string name_;
  uint32_t size_;
  std::unique_ptr<uint8_t[]> memory_;
};

class TZySwapStream {
 public:
  static constexpr int64_t kPageSize = 1024000;

  TZySwapStream() = default;
  virtual ~TZySwapStream() = default;
  TZySwapStream(const TZySwapStream&) = delete;
  TZySwapStream& operator=(const TZySwapStream&) = delete;

  int64_t Size() const { return size_; }
  int64_t Position() const { return position_; }
  int64_t PageSize() const { return kPageSize; }
  size_t PageCount() const { return pages_.size(); }
  const TZySharedMem& Page(size_t i) const { return *pages_[i]; }

  // A new block of PageSize bytes named by a fresh GUID in registry form.
  virtual std::unique_ptr<TZySharedMem> NewPage();

  // Grows or shrinks to `newSize` bytes (blocks appended or freed from the end); the position
  // stays within the size. False, with nothing changed, when a needed block is unavailable.
  bool SetSize(int64_t newSize);
  // origin 0 from the start, 1 from the position, 2 back from the end; clamped to 0..Size.
  int64_t Seek(int64_t offset, int origin);
  // Up to `count` bytes from the position; 0 at the end or for count <= 0.
  int32_t Read(void* buffer, int32_t count);
  // Grows the stream as needed and writes all `count` bytes (count <= 0 returns count
  // unchanged); 0 when the stream could not grow.
  int32_t Write(const void* buffer, int32_t count);

  // Copies the whole of `source`, from its start (a sequential device: what it holds now),
  // into this stream at the position, growing it as needed. False when `source` is not
  // readable, a read from it fails, or this stream cannot grow; the bytes copied before stay.
  bool LoadFromStream(QIODevice& source);
  // Copies the whole of this stream, from its start, into `dest` at dest's position; the
  // position ends at the end of this stream. False when `dest` is not writable or takes fewer
  // bytes than given.
  bool SaveToStream(QIODevice& dest);

 private:
  template <typename Copy>
  void Transfer(int64_t count, Copy copy);

  int64_t size_ = 0;
  int64_t position_ = 0;
  std::vector<std::unique_ptr<TZySharedMem>> pages_;
};
