/*
 * Moves bytes between lines and simulated devices, and collects replies stamped with the time they
 * are due. Receive passes input through the modem if there is one and appends the rest to
 * pending_; Assemble cuts valid requests out of it and Dispatch records, echoes and delivers each
 * one. Tick and NextDeadline let a line drive the time-dependent parts. The lock is recursive
 * because locked methods call one another, as Feed calls Receive.
 */
#include "tests/sim/Network.h"

#include <algorithm>
#include <stdexcept>

#include "tests/sim/Line.h"

namespace sim {
namespace {

constexpr auto kFrameGap = std::chrono::milliseconds(50);
constexpr uint8_t kWriteF149 = 0x5A;
constexpr uint32_t kIdentityBase = 0x01000000;

}  // namespace

Identity DefaultAdapterIdentity() { return Identity{0x1500, 112, 0x02000203, 203, 0}; }

Network::Network() = default;

Network::~Network() {
  std::vector<Line*> lines;
  {
    std::lock_guard guard(lock_);
    // The list is copied so that Stop runs with the lock released; a line thread waiting for the
    // lock could otherwise never finish.
    lines = lines_;
  }
  for (Line* line : lines) line->Stop();
}

Meter& Network::AddMeter(uint8_t address, uint16_t type, uint32_t serial, uint16_t version) {
  return AddMeter(address, Identity{type, version, kIdentityBase + serial, serial, 0});
}

Meter& Network::AddMeter(uint8_t address, const Identity& identity) {
  std::lock_guard guard(lock_);
  // The device shares the network's lock. It lives behind a unique_ptr, so the returned reference
  // stays valid when devices_ grows.
  auto meter = std::make_unique<Meter>(lock_, address, identity);
  Meter& ref = *meter;
  devices_.push_back(std::move(meter));
  return ref;
}

Adapter& Network::AddAdapter(uint8_t address, const Identity& identity) {
  std::lock_guard guard(lock_);
  auto adapter = std::make_unique<Adapter>(lock_, address, identity);
  Adapter& ref = *adapter;
  devices_.push_back(std::move(adapter));
  return ref;
}

Device* Network::Find(uint8_t address) {
  std::lock_guard guard(lock_);
  for (auto& d : devices_) {
    // If two devices share an address, the one added first is found.
    if (d->Address() == address) return d.get();
  }
  return nullptr;
}

Meter& Network::GetMeter(uint8_t address) {
  // The cast gives null both for an empty address and for a device that is not a meter, so both
  // cases throw.
  auto* meter = dynamic_cast<Meter*>(Find(address));
  if (meter == nullptr) throw std::out_of_range("no meter at this address");
  return *meter;
}

Modem& Network::AddModem() {
  std::lock_guard guard(lock_);
  if (!modem_) {
    modem_ = std::make_unique<Modem>(lock_);
    modem_->SetNotify([this] { WakeLines(); });
  }
  return *modem_;
}

void Network::SetEcho(Echo echo) {
  std::lock_guard guard(lock_);
  echo_ = echo;
}

void Network::SetMasterAddress(uint8_t address) {
  std::lock_guard guard(lock_);
  master_ = address;
}

void Network::SetBaud(uint32_t baud) {
  std::lock_guard guard(lock_);
  baud_ = baud;
}

void Network::SetServiceTarget(uint8_t address) {
  std::lock_guard guard(lock_);
  serviceTarget_ = address;
}

std::vector<Bytes> Network::Frames() const {
  std::lock_guard guard(lock_);
  return frames_;
}

std::chrono::nanoseconds Network::ByteTime() const {
  std::lock_guard guard(lock_);
  // Zero means no pacing and must not reach the division. At 9600 baud a byte takes 10,000,000,000
  // / 9600 = 1,041,666 ns.
  if (baud_ == 0) return std::chrono::nanoseconds(0);
  return std::chrono::nanoseconds(10'000'000'000LL / baud_);
}

void Network::Receive(const uint8_t* data, size_t size, Arrival arrival, Clock::time_point now,
                      std::vector<Timed>& out) {
  std::lock_guard guard(lock_);
  Bytes through;
  if (modem_) {
    through = modem_->Receive(data, size, now, out);
  } else {
    through.assign(data, data + size);
  }
  // When the modem lets nothing through, pending_ and the time of the last byte stay as they were.
  if (through.empty()) return;
  if (echo_ == Echo::Bytes) out.push_back({now, through});
  // The pause runs from the last byte of the earlier chunk to the first of this one: 60 ms drops
  // the partial frame, exactly 50 ms keeps it.
  if (!pending_.empty() && arrival.first - lastByte_ > kFrameGap) pending_.clear();
  pending_.insert(pending_.end(), through.begin(), through.end());
  lastByte_ = arrival.last;
  Assemble(now, out);
}

void Network::Assemble(Clock::time_point now, std::vector<Timed>& out) {
  size_t start = 0;
  // One leftover byte stays pending, since a length is only worked out from two bytes on.
  while (pending_.size() - start >= 2) {
    const uint8_t* p = pending_.data() + start;
    const size_t left = pending_.size() - start;
    const size_t length = RequestLength(p);
    if (length == 0) {
      ++start;
      continue;
    }
    if (left >= length) {
      if (auto request = ParseRequest(p, left)) {
        start += length;
        Dispatch(*request, now, out);
      } else {
        // Advances by one byte, not by the whole length, because a real frame may begin inside the
        // rejected bytes.
        ++start;
      }
      continue;
    }
    // Incomplete: a complete valid frame further on means the bytes before it were noise.
    size_t skip = 0;
    for (size_t off = 1; off + 1 < left && skip == 0; ++off) {
      if (ParseRequest(p + off, left - off)) skip = off;
    }
    // Nothing valid follows, so the bytes from start on wait for the next Receive or for the gap
    // to expire.
    if (skip == 0) break;
    start += skip;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
}

void Network::Dispatch(const Request& request, Clock::time_point now, std::vector<Timed>& out) {
  // Recording and echo come before the master check, so frames from an unexpected master still
  // show up in Frames() and in the echo, but get no reply.
  frames_.push_back(request.raw);
  if (echo_ == Echo::Frames) out.push_back({now, request.raw});
  if (master_ != 0 && request.source != master_) return;
  Device* device = Find(request.destination);
  // Applies only when no device sits at the service address. Devices that are not meters are
  // passed over, and a service target that matches no meter leaves the request unanswered.
  if (device == nullptr && request.destination == kServiceAddress && request.code == kWriteF149) {
    for (auto& d : devices_) {
      if (dynamic_cast<Meter*>(d.get()) != nullptr &&
          (!serviceTarget_ || d->Address() == *serviceTarget_)) {
        device = d.get();
        break;
      }
    }
  }
  if (device == nullptr) return;
  if (auto reply = device->Handle(request)) {
    out.push_back({now + std::chrono::milliseconds(reply->delayMs), std::move(reply->bytes)});
  }
}

void Network::Tick(Clock::time_point now, std::vector<Timed>& out) {
  std::lock_guard guard(lock_);
  if (modem_) modem_->Tick(now, out);
  if (!pending_.empty() && now - lastByte_ > kFrameGap) pending_.clear();
}

void Network::LineClosed() {
  std::lock_guard guard(lock_);
  pending_.clear();
  if (modem_) modem_->LineClosed();
}

std::optional<Clock::time_point> Network::NextDeadline() const {
  std::lock_guard guard(lock_);
  std::optional<Clock::time_point> next;
  if (modem_) next = modem_->NextDeadline();
  if (!pending_.empty()) {
    // Tick drops a partial frame only when more than 50 ms have passed; the extra millisecond
    // makes a wake-up at this deadline late enough to do so.
    const auto gapEnd = lastByte_ + kFrameGap + std::chrono::milliseconds(1);
    if (!next || gapEnd < *next) next = gapEnd;
  }
  return next;
}

void Network::ClearFrames() {
  std::lock_guard guard(lock_);
  frames_.clear();
}

Bytes Network::Feed(const Bytes& bytes) {
  std::lock_guard guard(lock_);
  std::vector<Timed> out;
  const auto now = Clock::now();
  Receive(bytes.data(), bytes.size(), {now, now}, now, out);
  if (modem_) {
    // Each tick is given the modem's own deadline as the current time, so its waits pass at once.
    // Four rounds at most keep a modem that goes on setting deadlines from looping here.
    for (int i = 0; i < 4 && modem_->NextDeadline(); ++i) {
      modem_->Tick(*modem_->NextDeadline(), out);
    }
  }
  Bytes result;
  for (const Timed& t : out) result.insert(result.end(), t.bytes.begin(), t.bytes.end());
  return result;
}

void Network::Attach(Line* line) {
  std::lock_guard guard(lock_);
  lines_.push_back(line);
}

void Network::Detach(Line* line) {
  std::lock_guard guard(lock_);
  // The list holds plain pointers it does not own, so a line has to be taken out before it goes
  // away.
  std::erase(lines_, line);
}

// Takes no lock itself; the caller must hold it while lines_ is walked.
void Network::WakeLines() {
  for (Line* line : lines_) line->Wake();
}

std::unique_ptr<Line> Network::OpenPty() { return Line::OpenPty(*this); }
std::unique_ptr<Line> Network::OpenPair() { return Line::OpenPair(*this); }

}  // namespace sim
