/*
 * Runs the modem as a state machine that is driven from outside. Receive sorts line bytes by
 * state: online they pass through, in command state they build a line that Execute interprets at
 * the CR, and while dialling they are dropped. Tick does what depends on time, ending a dial or
 * completing the "+++" escape, and NextDeadline tells when Tick is next needed. Receive, Tick and
 * NextDeadline take no lock themselves and rely on the caller holding it; the public setters and
 * getters lock.
 */
#include "tests/sim/Modem.h"

#include <cctype>

namespace sim {
namespace {

constexpr uint8_t kCR = 0x0D, kBackspace = 0x08;

// Connect and Silent fall to the empty default; Tick handles both itself and asks here only for
// the failure words.
const char* OutcomeWord(Modem::Outcome outcome) {
  switch (outcome) {
    case Modem::Outcome::Busy: return "BUSY";
    case Modem::Outcome::NoCarrier: return "NO CARRIER";
    case Modem::Outcome::NoDialtone: return "NO DIALTONE";
    case Modem::Outcome::NoAnswer: return "NO ANSWER";
    default: return "";
  }
}

}  // namespace

void Modem::SetOutcome(Outcome outcome) {
  std::lock_guard guard(lock_);
  outcome_ = outcome;
}

// The key must be the number as Execute leaves it: upper case, no spaces, no leading T or P. "ATDT
// 123 45" looks up "12345".
void Modem::SetOutcomeFor(const std::string& number, Outcome outcome) {
  std::lock_guard guard(lock_);
  outcomes_[number] = outcome;
}

void Modem::SetConnectText(const std::string& text) {
  std::lock_guard guard(lock_);
  connectText_ = text;
}

// Takes effect at the next dial, because a dial in progress already has its dialDue_.
void Modem::SetDialTime(std::chrono::milliseconds time) {
  std::lock_guard guard(lock_);
  dialTime_ = time;
}

void Modem::SetGuardTime(std::chrono::milliseconds time) {
  std::lock_guard guard(lock_);
  guardTime_ = time;
}

void Modem::HangUpRemote() {
  std::lock_guard guard(lock_);
  if (state_ != State::Online && state_ != State::Held) return;
  state_ = State::Command;
  // An escape left armed would let the next Tick move to Held although the call is gone.
  escapeDue_.reset();
  // There is no output list to write to here, so the word waits in pending_ until Tick collects
  // it; the notification lets the owner know.
  pending_.push_back({Clock::now(), Word("NO CARRIER")});
  if (notify_) notify_();
}

void Modem::LineClosed() {
  std::lock_guard guard(lock_);
  // DTR dropped: the call (or the dial) ends; no one hears the result, a half-typed command
  // line is lost.
  state_ = State::Command;
  escapeDue_.reset();
  pluses_ = 0;
  inLine_ = false;
  line_.clear();
  pending_.clear();
}

void Modem::SetNotify(std::function<void()> notify) {
  std::lock_guard guard(lock_);
  notify_ = std::move(notify);
}

bool Modem::Online() const {
  std::lock_guard guard(lock_);
  return state_ == State::Online;
}

std::vector<std::string> Modem::Dialed() const {
  std::lock_guard guard(lock_);
  return dialed_;
}

std::vector<std::string> Modem::Commands() const {
  std::lock_guard guard(lock_);
  return commands_;
}

Bytes Modem::Word(const std::string& text) {
  const std::string line = "\r\n" + text + "\r\n";
  return Bytes(line.begin(), line.end());
}

// The state is looked at anew for each byte, so one buffer may cross a change: in "ATD1", CR,
// "xyz" the last three bytes are dropped because the dial has begun.
Bytes Modem::Receive(const uint8_t* data, size_t size, Clock::time_point now,
                     std::vector<Timed>& out) {
  Bytes through;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t c = data[i];
    if (state_ == State::Online) {
      // "+++" counts only after a guard time of silence and before another one.
      const bool quietBefore = guardTime_.count() == 0 || now - lastByte_ >= guardTime_;
      if (c == '+' && (pluses_ > 0 || quietBefore) && pluses_ < 3) {
        // The third plus only arms the escape. Any further byte before Tick completes it, even a
        // fourth plus, takes the else branch and cancels it. The pluses themselves still pass to
        // the devices.
        if (++pluses_ == 3) escapeDue_ = now + guardTime_;
      } else {
        pluses_ = 0;
        escapeDue_.reset();
      }
      lastByte_ = now;
      through.push_back(c);
      continue;
    }
    lastByte_ = now;
    if (state_ == State::Dialling) continue;
    if (!inLine_) {
      if (c != 'A' && c != 'a') continue;
      inLine_ = true;
      line_.clear();
    }
    // Echoing before Execute puts the echoed CR ahead of the answer; "ATE0" is therefore still
    // echoed in full.
    if (echo_) out.push_back({now, {c}});
    if (c == kCR) {
      inLine_ = false;
      Execute(line_, now, out);
    } else if (c == kBackspace) {
      if (!line_.empty()) line_.pop_back();
    } else if (c >= 0x20 && c < 0x7F) {
      line_ += static_cast<char>(c);
    }
  }
  return through;
}

// Walks the line as letters with optional digits and answers one OK for the whole of it.
// "ATE0V1&D2S0=0" turns echo off, skips V1, &D2 and S0=0, then answers OK. A line that does not
// begin with AT is recorded but gets no answer.
void Modem::Execute(const std::string& line, Clock::time_point now, std::vector<Timed>& out) {
  commands_.push_back(line);
  std::string upper;
  for (char c : line) {
    if (c != ' ') upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (upper.size() < 2 || upper.compare(0, 2, "AT") != 0) return;
  const std::string text = upper.substr(2);
  for (size_t i = 0; i < text.size();) {
    const char c = text[i++];
    auto digits = [&] {
      std::string d;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) d += text[i++];
      return d;
    };
    switch (c) {
      // The rest of the line is the number, so nothing after D runs as a command. No OK follows;
      // the result word comes from Tick at dialDue_.
      case 'D': {
        std::string number = text.substr(i);
        if (!number.empty() && (number[0] == 'T' || number[0] == 'P')) number.erase(0, 1);
        dialed_.push_back(number);
        const auto it = outcomes_.find(number);
        dialling_ = it == outcomes_.end() ? outcome_ : it->second;
        state_ = State::Dialling;
        dialDue_ = now + dialTime_;
        return;
      }
      case 'H':
        digits();
        if (state_ == State::Held) state_ = State::Command;
        break;
      case 'O':
        digits();
        if (state_ == State::Held) {
          state_ = State::Online;
          pluses_ = 0;
          out.push_back({now, Word(connectText_)});
        } else {
          out.push_back({now, Word("NO CARRIER")});
        }
        return;
      case 'E':
        // A bare "E" yields no digits and turns echo on.
        echo_ = digits() != "0";
        break;
      case '&':
        if (i < text.size()) ++i;
        digits();
        break;
      case 'S':
        digits();
        if (i < text.size() && (text[i] == '=' || text[i] == '?')) ++i;
        digits();
        break;
      case '+':
      case '#':
      case '-':
        // Extended commands have no common form, so the rest of the line is swallowed and answered
        // with OK.
        i = text.size();
        break;
      default:
        digits();
        break;
    }
  }
  out.push_back({now, Word("OK")});
}

void Modem::Tick(Clock::time_point now, std::vector<Timed>& out) {
  for (Timed& t : pending_) out.push_back(std::move(t));
  pending_.clear();
  if (state_ == State::Dialling && now >= dialDue_) {
    if (dialling_ == Outcome::Connect) {
      state_ = State::Online;
      pluses_ = 0;
      // Connecting counts as activity: a "+++" sent within the guard time after it is plain data.
      lastByte_ = now;
      out.push_back({now, Word(connectText_)});
    } else {
      state_ = State::Command;
      if (dialling_ != Outcome::Silent) out.push_back({now, Word(OutcomeWord(dialling_))});
    }
  }
  if (escapeDue_ && now >= *escapeDue_) {
    escapeDue_.reset();
    pluses_ = 0;
    state_ = State::Held;
    out.push_back({now, Word("OK")});
  }
}

std::optional<Clock::time_point> Modem::NextDeadline() const {
  std::optional<Clock::time_point> next;
  // Waiting output has no time of its own to wait for; the default time point stands for "at
  // once".
  if (!pending_.empty()) next = Clock::time_point{};
  if (state_ == State::Dialling && (!next || dialDue_ < *next)) next = dialDue_;
  if (escapeDue_ && (!next || *escapeDue_ < *next)) next = escapeDue_;
  return next;
}

}  // namespace sim
