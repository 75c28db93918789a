#pragma once
// The simulated device network: meters, the logging adapter and an optional Hayes modem on one
// line, with the line's echo, the expected master address and the baud rate used for pacing.
//
//   sim::Network net;
//   sim::Meter& m = net.AddMeter(7, 0x1405, 123456);       // identity, default memory image
//   m.SetArchiveCounters(0, 2500, 120);
//   m.PlaceRing(m.HourRing(sim::V2FieldDate(), 4), 2500, [](uint32_t k) { return 1000 + k; });
//   m.AddFault(sim::Fault::Silent(2));                       // the next two frames go unanswered
//   auto line = net.OpenPty();                               // thread + pseudo-terminal
//   open line->Path() as the port; or: sim::Bytes reply = net.Feed(request) without a thread.
//
// Frames reach a device when they are addressed to it, their sum checks and their source is
// the expected master (default 240; 0 accepts any). Bytes that start no valid frame (the
// wake-up byte 0x00, the infrared switching byte 0x10, the echo test byte 0x5A, noise) are
// skipped; a partial frame is dropped after 50 ms without new bytes.
//
// Threads: every public method from any thread; one recursive lock guards the network, its
// devices and the modem. Lines opened from the network must be destroyed before it (the
// network's destructor also stops any that are left).

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "tests/sim/Adapter.h"
#include "tests/sim/Meter.h"
#include "tests/sim/Modem.h"

namespace sim {

class Line;

enum class Echo {
  None,    // the line returns nothing of what the master sends
  Frames,  // every complete frame is returned before any reply (two-wire line)
  Bytes,   // every byte is returned as it arrives (infrared adapter)
};

Identity DefaultAdapterIdentity();  // type 0x1500, version 112

class Network {
 public:
  Network();
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  // A meter at `address` (1..238). The identity number defaults to 0x01000000 + serial.
  Meter& AddMeter(uint8_t address, uint16_t type, uint32_t serial, uint16_t version = 100);
  Meter& AddMeter(uint8_t address, const Identity& identity);
  Adapter& AddAdapter(uint8_t address = kAdapterAddress,
                      const Identity& identity = DefaultAdapterIdentity());
  Device* Find(uint8_t address);
  Meter& GetMeter(uint8_t address);  // the meter at address (throws std::out_of_range)
  // The modem in front of the line (created on first call).
  Modem& AddModem();

  void SetEcho(Echo echo);
  void SetMasterAddress(uint8_t address);
  // Both directions paced at 10 bits a byte; 0 (default) sends at once.
  void SetBaud(uint32_t baud);
  // The meter that takes the 0x5A write sent to the fixed address 202 when no device sits at
  // 202 (default: the first meter added).
  void SetServiceTarget(uint8_t address);

  // Every valid frame seen on the line, addressed to a device or not, in order.
  std::vector<Bytes> Frames() const;
  void ClearFrames();

  // Without a thread: the bytes the line returns for `bytes` (echo and replies in order);
  // delays, pacing and the modem's dial and guard times are skipped.
  Bytes Feed(const Bytes& bytes);

  // The network on the far side of a new pseudo-terminal (raw mode), or of an in-process
  // socket pair; runs on its own thread until the Line is destroyed. Null on failure.
  std::unique_ptr<Line> OpenPty();
  std::unique_ptr<Line> OpenPair();

  // Line side (with the lock held by the caller via Lock()).
  std::recursive_mutex& Lock() const { return lock_; }
  // `data` arrived on the line from `first` (its first byte) to `last` (its last byte); pauses
  // between frames are measured on those times, so a late line thread splits no frame.
  // Replies are timed from `now`.
  struct Arrival {
    Clock::time_point first;
    Clock::time_point last;
  };
  void Receive(const uint8_t* data, size_t size, Arrival arrival, Clock::time_point now,
               std::vector<Timed>& out);
  void Tick(Clock::time_point now, std::vector<Timed>& out);
  // No one holds the line's terminal open: the port was closed (DTR dropped), a partial frame
  // is lost and the modem, if any, hangs up.
  void LineClosed();
  std::optional<Clock::time_point> NextDeadline() const;
  std::chrono::nanoseconds ByteTime() const;
  void Attach(Line* line);
  void Detach(Line* line);

 private:
  void Assemble(Clock::time_point now, std::vector<Timed>& out);
  void Dispatch(const Request& request, Clock::time_point now, std::vector<Timed>& out);
  void WakeLines();

  mutable std::recursive_mutex lock_;
  std::vector<std::unique_ptr<Device>> devices_;
  std::unique_ptr<Modem> modem_;
  Echo echo_ = Echo::None;
  uint8_t master_ = kDefaultMaster;
  uint32_t baud_ = 0;
  std::optional<uint8_t> serviceTarget_;
  Bytes pending_;
  Clock::time_point lastByte_{};
  std::vector<Bytes> frames_;
  std::vector<Line*> lines_;
};

}  // namespace sim
