#pragma once
// A fake serial line for tests. Ports open it through its opener (per port with
// TVqCustomComm::SetLineOpener, or for every port with Install()). It logs every open, close,
// configuration, line operation and write with a steady-clock timestamp and the rate in force,
// carries bytes to and from the test (the "peer") through a socket pair, and lets the test set
// DCD, DSR, CTS and RING, which the port sees at its next line poll.
//
// Threads: any. The port's side runs on the device thread; the test reads the log and acts as
// the peer from its own thread. All state is locked.
//
//   auto line = fakeline::FakeLine::Create("fake0");
//   port.SetLineOpener(line->Opener());   // or line->Install(); ... line->Uninstall();
//   port.SetDeviceName("fake0"); port.OpenDevice();
//   line->PeerWrite("OK\r"); line->SetDCD(true); auto sent = line->PeerRead(10);
//   for (auto& e : line->Log()) std::cout << fakeline::Describe(e) << "\n";

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devcom/serial/SerialLine.h"

namespace fakeline {

using Clock = std::chrono::steady_clock;

enum class Op { Open, Close, Configure, SetDTR, SetRTS, SetBreak, SetXonXoff, Write, FlushInput,
                FlushOutput };

struct Entry {
  Clock::time_point at;
  Op op;
  SerialLineConfig config;     // Configure: the configuration written
  bool on = false;             // SetDTR/SetRTS/SetBreak/SetXonXoff: the level
  std::vector<uint8_t> bytes;  // Write: the bytes the port sent
  uint32_t baud = 0;           // the rate in force when the entry was made
};

// "Configure 115200 8N1 DTR0 RTS0", "DTR 1", "RTS 0", "Write 07 01 0F", "Open", ...
std::string Describe(const Entry& entry);

class FakeLine : public std::enable_shared_from_this<FakeLine> {
 public:
  // A line that opens under `name`.
  static std::shared_ptr<FakeLine> Create(const std::string& name = "fake");
  ~FakeLine();
  FakeLine(const FakeLine&) = delete;
  FakeLine& operator=(const FakeLine&) = delete;

  const std::string& Name() const { return name_; }

  // Opens this line for its name; any other name fails (errno ENOENT).
  SerialLineOpener Opener();
  // Makes this line's opener the default of every port (other names go to termios), and back.
  void Install();
  static void Uninstall();

  // Modem lines (seen at the port's next poll). Without modem lines the line reports them
  // unsupported, as a pseudo-terminal does.
  void SetDCD(bool on);
  void SetDSR(bool on);
  void SetCTS(bool on);
  void SetRing(bool on);
  void SetModemLinesSupported(bool supported);
  // A failing open (errno EBUSY) while set.
  void SetOpenFails(bool fails);

  // The far side. PeerWrite sends bytes to the port; PeerRead waits up to `timeout` for
  // `count` bytes the port sent and returns what came.
  void PeerWrite(const std::string& bytes);
  void PeerWrite(const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> PeerRead(size_t count,
                                std::chrono::milliseconds timeout = std::chrono::seconds(2));

  std::vector<Entry> Log() const;
  void ClearLog();
  bool IsOpen() const;
  bool DTR() const;
  bool RTS() const;
  SerialLineConfig Config() const;

 private:
  explicit FakeLine(std::string name);
  friend class FakeSerialLine;
  void Record(Entry entry);  // under mutex_

  std::string name_;
  mutable std::mutex mutex_;
  std::vector<Entry> log_;
  SerialLineConfig config_;
  bool open_ = false;
  bool dtr_ = false;
  bool rts_ = false;
  uint32_t lines_ = 0;
  bool linesSupported_ = true;
  bool openFails_ = false;
  int peerFd_ = -1;
};

}  // namespace fakeline
