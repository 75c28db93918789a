#pragma once
// A device on the simulated network: its net address, identity, flash and RAM, the common
// memory commands, reply faults and a log of the requests it accepted. Meters and the logging
// adapter derive from it.
//
// Threads: any thread may call the public methods; they take the network's lock, which the
// line's thread also holds while a device answers. The network owns every device; references
// stay valid for the network's life.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "tests/sim/Bytes.h"
#include "tests/sim/Fault.h"
#include "tests/sim/Frame.h"
#include "tests/sim/Layout.h"
#include "tests/sim/Memory.h"
#include "tests/sim/Records.h"

namespace sim {

// What a device puts on the line for one request.
struct Outgoing {
  Bytes bytes;
  int delayMs = 0;
};

class Device {
 public:
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  virtual ~Device() = default;

  uint8_t Address() const { return address_; }
  Identity GetIdentity() const;
  void SetIdentity(const Identity& identity);

  // Flash (32-bit addresses) and RAM (16-bit addresses, wrapping). Unwritten bytes read 0.
  void WriteFlash(uint32_t address, const Bytes& data);
  Bytes ReadFlash(uint32_t address, size_t length) const;
  void PutFlash(uint32_t address, uint64_t value, size_t width);
  uint64_t GetFlash(uint32_t address, size_t width) const;
  void WriteRam(uint16_t address, const Bytes& data);
  Bytes ReadRam(uint16_t address, size_t length) const;
  void PutRam(uint16_t address, uint64_t value, size_t width);
  uint64_t GetRam(uint16_t address, size_t width) const;

  // Writes the records max(1, counter - R + 1) .. counter of a ring into flash, record k in
  // slot (k - 1) mod R, each as `layout.element` little-endian bytes of value(k). A strided
  // ring also tells the archive command 0x90 the record stride of its area.
  void PlaceRing(const RingLayout& layout, uint32_t counter,
                 const std::function<uint64_t(uint32_t recordNumber)>& value);
  // The same with whole records of `layout.stride` bytes (layout.element is ignored).
  void PlaceRecords(const RingLayout& layout, uint32_t counter,
                    const std::function<Bytes(uint32_t recordNumber)>& record);
  // Writes the last (at most 16) of `count` records into a page, record k (from 0) in slot
  // k mod 16, and the head word count mod 65536.
  void PlacePage(const PageLayout& layout, uint32_t count,
                 const std::function<Bytes(uint32_t k)>& entry);
  // Command 0x90 reads one element per `stride` bytes inside [base, base + length).
  void SetStride(uint32_t base, uint32_t length, uint32_t stride);

  // The byte of every acknowledgement (default 0x06).
  void SetAckByte(uint8_t value);
  // The payload of a data reply whose content the protocol leaves to the device (0x54, 0x86,
  // 0x91, 0xE0, 0xE1, 0xE2, 0xE4, 0xE7).
  void SetDataReply(uint8_t code, const Bytes& payload);

  // Faults for the next replies (in the order added; several may act on one reply).
  void AddFault(const Fault& fault);
  void ClearFaults();

  // Requests this device accepted (addressed to it, sum correct, from the expected master),
  // in order, answered or not.
  std::vector<Request> Received() const;
  size_t ReceivedCount(uint8_t code) const;
  void ClearReceived();

 protected:
  Device(std::recursive_mutex& lock, uint8_t address, const Identity& identity);

  struct Reply {
    enum class Kind { None, Framed, Raw };
    Kind kind = Kind::None;
    Bytes bytes;
  };
  static Reply Framed(Bytes payload) { return {Reply::Kind::Framed, std::move(payload)}; }
  static Reply Raw(Bytes bytes) { return {Reply::Kind::Raw, std::move(bytes)}; }
  Reply Ack() const { return Raw({ackByte_}); }
  Reply CannedData(uint8_t code) const;

  // The reply to one request; called with the lock held.
  virtual Reply Answer(const Request& request) = 0;
  // Identity and the memory commands (0x0F, 0x30, 0x31, 0x10, 0x20, 0x40, 0x41, 0x90).
  Reply AnswerIdentityAndMemory(const Request& request);

  std::recursive_mutex& lock_;
  Memory flash_{uint64_t{1} << 32};
  Memory ram_{uint64_t{1} << 16};
  Identity identity_;

 private:
  friend class Network;
  // Called by the network with its lock held; nothing when the device stays silent.
  std::optional<Outgoing> Handle(const Request& request);
  Bytes ReadElements(uint32_t address, size_t length, uint32_t element) const;
  Outgoing ApplyFaults(Reply reply, uint8_t master);

  const uint8_t address_;
  uint8_t ackByte_ = 0x06;
  std::map<uint8_t, Bytes> dataReplies_;
  struct Stride {
    uint32_t base, length, stride;
  };
  std::vector<Stride> strides_;
  std::vector<Fault> faults_;
  std::vector<Request> received_;
};

// One module's error and parameter-change pages of a generation on a device whose archives start
// at `errorBase` and `eventBase`: device channel c has written deviceCounts[c] records, module
// channel p of `module` moduleCounts[p] (at most `modulePages` of them), the module's
// parameter-change page editCount. `error` makes entry k of device channel c (module channel
// p: c = 100 + p), `edit` parameter-change entry k.
struct ModulePages {
  PageGeneration generation;
  uint32_t modulePages;
  std::function<Bytes(uint32_t channel, uint32_t k)> error;
  std::function<Bytes(uint32_t k)> edit;
};
void PlaceModulePages(Device& device, uint32_t errorBase, uint32_t eventBase, int module,
                      const ModulePages& pages, const std::vector<uint32_t>& deviceCounts,
                      const std::vector<uint32_t>& moduleCounts, uint32_t editCount);

}  // namespace sim
