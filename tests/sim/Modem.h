#pragma once
// A Hayes modem in front of the simulated line. In command state it echoes each AT command line
// (from its "A" to the closing CR) and answers in words framed by CR LF ("OK", "ERROR"); "ATD"
// + number dials and, after the dial time, answers "CONNECT 9600" (then bytes pass through to
// the devices unchanged), "BUSY", "NO CARRIER", "NO DIALTONE" or "NO ANSWER" as configured.
// Online, "+++" framed by the guard time of silence returns to command state ("OK"); there
// "ATH" hangs up and "ATO" goes back online. HangUpRemote() drops the carrier ("NO CARRIER").
// Bytes outside a command line (the wake-up byte 0x00, line feeds) are ignored. The modem lines
// (DCD, DTR) are not simulated, a pseudo-terminal has none; the modem is set to hang up when
// DTR drops (&D2), and a serial port drops DTR when it is closed: LineClosed() ends a call or
// dial in progress and leaves the modem in command state.
//
// Threads: public methods from any thread (the network's lock). Owned by the network.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/sim/Bytes.h"

namespace sim {

using Clock = std::chrono::steady_clock;

// Bytes to put on the line no earlier than `due`.
struct Timed {
  Clock::time_point due;
  Bytes bytes;
};

class Modem {
 public:
  enum class Outcome { Connect, Busy, NoCarrier, NoDialtone, NoAnswer, Silent };

  explicit Modem(std::recursive_mutex& lock) : lock_(lock) {}
  Modem(const Modem&) = delete;
  Modem& operator=(const Modem&) = delete;

  void SetOutcome(Outcome outcome);                         // for every number (default Connect)
  void SetOutcomeFor(const std::string& number, Outcome outcome);
  void SetConnectText(const std::string& text);             // default "CONNECT 9600"
  void SetDialTime(std::chrono::milliseconds time);         // default 20 ms
  void SetGuardTime(std::chrono::milliseconds time);        // default 100 ms
  void HangUpRemote();
  // The terminal's side of the line was closed (no one holds the port open).
  void LineClosed();
  // Called (with the lock held) when the modem has output outside the line's own calls.
  void SetNotify(std::function<void()> notify);

  bool Online() const;
  std::vector<std::string> Dialed() const;    // numbers as dialled
  std::vector<std::string> Commands() const;  // every AT line received, without CR

  // Network side, with the lock held: consumes line bytes, returns those that pass to the
  // devices, and queues the modem's own output.
  Bytes Receive(const uint8_t* data, size_t size, Clock::time_point now, std::vector<Timed>& out);
  void Tick(Clock::time_point now, std::vector<Timed>& out);
  std::optional<Clock::time_point> NextDeadline() const;

 private:
  enum class State { Command, Dialling, Online, Held };
  void Execute(const std::string& line, Clock::time_point now, std::vector<Timed>& out);
  static Bytes Word(const std::string& text);

  std::recursive_mutex& lock_;
  State state_ = State::Command;
  Outcome outcome_ = Outcome::Connect;
  std::map<std::string, Outcome> outcomes_;
  std::string connectText_ = "CONNECT 9600";
  std::chrono::milliseconds dialTime_{20};
  std::chrono::milliseconds guardTime_{100};
  bool echo_ = true;
  bool inLine_ = false;
  std::string line_;
  Outcome dialling_ = Outcome::Connect;
  Clock::time_point dialDue_{};
  Clock::time_point lastByte_{};
  int pluses_ = 0;
  std::optional<Clock::time_point> escapeDue_;
  std::function<void()> notify_;
  std::vector<Timed> pending_;  // output produced outside Receive/Tick (remote hang-up)
  std::vector<std::string> dialed_;
  std::vector<std::string> commands_;
};

}  // namespace sim
