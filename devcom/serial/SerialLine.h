#pragma once
// The line behind the serial driver: the operating-system side of one open port. Two
// implementations: termios on a device (TermiosLine) and the tests' fake line. The driver keeps
// all of its logic above this interface.
//
// Threads: a line is used by its port only (device thread); implementations that tests observe
// (the fake line) lock their own state.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devcom/serial/VqComTypes.h"

// What a line applies of the driver's control block.
struct SerialLineConfig {
  uint32_t baud = 9600;
  uint8_t dataBits = 8;  // 5..8 applied; 4 leaves the line's character size as it is
  TParity parity = paNone;
  TStopBits stopBits = sb1;  // 1.5 is applied as the line's long stop (2, or 1.5 at 5 bits)
  bool ctsRtsFlow = false;   // hardware flow on CTS/RTS
  bool xonOutput = false;
  bool xonInput = false;
  char xonChar = 0x11;
  char xoffChar = 0x13;
  bool parityCheck = false;
  bool dtr = false;  // levels after the write
  bool rts = false;
  bool operator==(const SerialLineConfig&) const = default;
};

// Modem-line bits as the system's modem status word has them.
namespace modemline {
inline constexpr uint32_t kCTS = 0x10;
inline constexpr uint32_t kDSR = 0x20;
inline constexpr uint32_t kRing = 0x40;
inline constexpr uint32_t kDCD = 0x80;  // RLSD
}  // namespace modemline

enum class LineResult { Ok, Unsupported, Failed };

class SerialLine {
 public:
  virtual ~SerialLine() = default;

  // Descriptor to poll for input (POLLIN) and output space (POLLOUT).
  virtual int Fd() const = 0;
  // Non-blocking; bytes moved, 0 when none can move now, -1 on a failure (errno set).
  virtual ptrdiff_t Read(uint8_t* to, size_t count) = 0;
  virtual ptrdiff_t Write(const uint8_t* from, size_t count) = 0;
  // Bytes the line holds in its own receive and transmit queues.
  virtual uint32_t InputWaiting() = 0;
  virtual uint32_t OutputWaiting() = 0;
  virtual void FlushInput() = 0;
  virtual void FlushOutput() = 0;
  // Writes the configuration, then sets DTR and RTS to its levels.
  virtual bool Configure(const SerialLineConfig& config) = 0;
  virtual LineResult SetDTR(bool on) = 0;
  virtual LineResult SetRTS(bool on) = 0;
  virtual LineResult SetBreak(bool on) = 0;
  // Output suspended as if Xoff came (false) or resumed as if Xon came (true).
  virtual LineResult SetXonXoff(bool on) = 0;
  // The modem lines (modemline bits), or nothing when the line has none (a pseudo-terminal).
  virtual std::optional<uint32_t> ModemLines() = 0;
};

// Opens a named line; on failure returns null with errno set.
using SerialLineOpener = std::function<std::unique_ptr<SerialLine>(const std::string& name)>;

// The opener ports use unless given their own: termios by default. Tests that reach ports
// they do not construct (a component's or the program's) install the fake line's opener
// here; an empty function restores termios. Set it before ports open; any thread.
void SetDefaultSerialLineOpener(SerialLineOpener opener);
SerialLineOpener DefaultSerialLineOpener();
