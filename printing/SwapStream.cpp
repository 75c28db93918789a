/*
 * Stores a byte stream in fixed blocks, so that growing it does not move the bytes already
 * written. Read clips a request to the size and Write grows the stream through SetSize; both then
 * hand the range to Transfer, which splits it at block borders, and advance the shared position.
 * Copies to and from Qt devices go through the same Read and Write, a step at a time.
 */
#include "printing/SwapStream.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <new>

#include "printing/Guid.h"

namespace {

// Bytes moved per step of a copy between streams.
constexpr int32_t kCopyStep = 64 * 1024;

}  // namespace

// The nothrow form gives null where plain new would throw, and Opened reports that null.
TZySharedMem::TZySharedMem(std::string name, uint32_t size)
    : name_(std::move(name)), size_(size), memory_(new (std::nothrow) uint8_t[size]()) {}

TZySharedMem::TZySharedMem(std::string name, uint32_t size, TUnavailable)
    : name_(std::move(name)), size_(size) {}

std::unique_ptr<TZySharedMem> TZySharedMem::Unavailable(std::string name, uint32_t size) {
  return std::unique_ptr<TZySharedMem>(new TZySharedMem(std::move(name), size, TUnavailable{}));
}

int32_t TZySharedMem::Read(void* buffer, int32_t count) {
  // Position is 64 bits wide, and so is the sum; a large count cannot wrap round and pass the
  // test.
  if (!Opened() || count <= 0 || Position < 0 || Position + count > int64_t{size_}) return 0;
  std::memcpy(buffer, memory_.get() + Position, static_cast<size_t>(count));
  Position += count;
  return count;
}

int32_t TZySharedMem::Write(const void* buffer, int32_t count) {
  if (!Opened() || count <= 0 || Position < 0 || Position + count > int64_t{size_}) return 0;
  std::memcpy(memory_.get() + Position, buffer, static_cast<size_t>(count));
  Position += count;
  return count;
}

std::unique_ptr<TZySharedMem> TZySwapStream::NewPage() {
  QUuid guid;
  GetGUID(guid);
  return std::make_unique<TZySharedMem>(GUIDToString(guid), static_cast<uint32_t>(kPageSize));
}

bool TZySwapStream::SetSize(int64_t newSize) {
  newSize = std::max<int64_t>(newSize, 0);
  // Rounds up: 1,024,000 bytes need one block, 1,024,001 need two and 0 needs none.
  const size_t wanted = static_cast<size_t>((newSize + kPageSize - 1) / kPageSize);
  const size_t had = pages_.size();
  while (pages_.size() < wanted) {
    std::unique_ptr<TZySharedMem> page = NewPage();
    if (!page || !page->Opened()) {
      // Gives back the blocks gained before the failure; size_ and position_ have not been touched
      // yet.
      pages_.resize(had);
      return false;
    }
    pages_.push_back(std::move(page));
  }
  // Bytes beyond newSize in the last block kept are not cleared.
  pages_.resize(wanted);
  size_ = newSize;
  // A position past the new end is pulled back to it. TVqPageCreate::AddObject relies on this when
  // it cuts off a partial record.
  position_ = std::min(position_, size_);
  return true;
}

int64_t TZySwapStream::Seek(int64_t offset, int origin) {
  int64_t target = position_;
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = position_ + offset; break;
    // The offset is subtracted, so Seek(10, 2) lands ten bytes before the end, where fseek would
    // take -10.
    case 2: target = size_ - offset; break;
    default: break;
  }
  position_ = std::clamp<int64_t>(target, 0, size_);
  return position_;
}

// Does no range check: the callers clip or grow first, so the blocks exist. From position
// 1,023,998 a count of 5 moves 2 bytes in block 0, then 3 in block 1.
template <typename Copy>
void TZySwapStream::Transfer(int64_t count, Copy copy) {
  int64_t done = 0;
  while (done < count) {
    const int64_t at = position_ + done;
    const size_t block = static_cast<size_t>(at / kPageSize);
    const int64_t offset = at % kPageSize;
    const int64_t step = std::min(count - done, kPageSize - offset);
    copy(pages_[block]->Memory() + offset, done, step);
    done += step;
  }
}

int32_t TZySwapStream::Read(void* buffer, int32_t count) {
  if (count <= 0 || position_ >= size_) return 0;
  const int64_t n = std::min<int64_t>(count, size_ - position_);
  auto* out = static_cast<uint8_t*>(buffer);
  Transfer(n, [out](uint8_t* block, int64_t done, int64_t step) {
    std::memcpy(out + done, block, static_cast<size_t>(step));
  });
  position_ += n;
  return static_cast<int32_t>(n);
}

int32_t TZySwapStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return count;
  if (position_ + count > size_ && !SetSize(position_ + count)) return 0;
  const auto* in = static_cast<const uint8_t*>(buffer);
  Transfer(count, [in](uint8_t* block, int64_t done, int64_t step) {
    std::memcpy(block, in + done, static_cast<size_t>(step));
  });
  position_ += count;
  return count;
}

bool TZySwapStream::LoadFromStream(QIODevice& source) {
  if (!source.isReadable()) return false;
  if (!source.isSequential() && !source.seek(0)) return false;
  std::vector<char> buffer(kCopyStep);
  for (;;) {
    const qint64 got = source.read(buffer.data(), kCopyStep);
    if (got < 0) return false;
    if (got == 0) return true;
    if (Write(buffer.data(), static_cast<int32_t>(got)) != got) return false;
  }
}

bool TZySwapStream::SaveToStream(QIODevice& dest) {
  if (!dest.isWritable()) return false;
  position_ = 0;
  std::vector<char> buffer(kCopyStep);
  while (position_ < size_) {
    const int32_t got = Read(buffer.data(), kCopyStep);
    // On a short write the position stays after the bytes read, not after those `dest` took.
    if (dest.write(buffer.data(), got) != got) return false;
  }
  return true;
}
