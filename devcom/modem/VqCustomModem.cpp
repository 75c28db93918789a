/*
 * Runs a modem with AT commands on top of the serial port class and keeps the call's progress in
 * state_. InitCommand sends a command and raises msATSent; while that flag is up, ReceiveData
 * gathers the answer in partial_ until a result line is complete. HandleAT then updates the state
 * and passes the record to a caller in WaitForAT through shared_, or to OnHayesAT. HandleEvents
 * follows the carrier line separately and reports connects and disconnects. Outside a call,
 * EnterCommandState comes before SendCommand.
 */
#include "devcom/modem/VqCustomModem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "devcom/serial/VqComConvert.h"
#include "devcom/serial/VqComErr.h"

namespace {
using Clock = std::chrono::steady_clock;

// A word's position is the code ATResultToME returns, so the order matters: "BUSY" gives 6,
// although the modem's numeric form of it is 7.
constexpr std::array<const char*, 8> kResultWords = {
    "OK", "CONNECT", "RING", "NO CARRIER", "ERROR", "NO DIALTONE", "BUSY", "NO ANSWER"};
constexpr int32_t kResultOK = 0;
constexpr int32_t kResultConnect = 1;
// Stands in shared_.ResultCode while WaitForAT pumps the line, which is how HandleAT knows a
// caller is waiting.
constexpr int32_t kWaiting = -2;
constexpr char CR = '\r';

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t n = std::char_traits<char>::length(prefix);
  return text.size() >= n && SameTextAscii(text.substr(0, n), prefix);
}

bool IsAllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

void TVqModemSettings::SetSpeed(uint32_t speed) {
  static constexpr uint32_t kSpeeds[] = {0,     2400,  4800,  7200,  9600,  12000,
                                         14400, 16800, 19200, 21600, 24000, 26400,
                                         28800, 31200, 33600, 56000, 57600};
  // A speed outside the list leaves the stored one unchanged.
  if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) != std::end(kSpeeds))
    Speed = speed;
}

// ---- answer parsing (pure) -----------------------------------------------------------------

bool ATShortToLong(std::string& text) {
  if (!IsAllDigits(text)) return false;
  static const char* const kNumeric[] = {"OK",    "CONNECT",     "RING",   "NO CARRIER", "ERROR",
                                         nullptr, "NO DIALTONE", "BUSY",   "NO ANSWER"};
  // The length limit also keeps std::stoi in range. "7" becomes "BUSY"; "5" has no entry and "123"
  // is too long, so both become "UNKNOWN".
  int n = text.size() <= 2 ? std::stoi(text) : -1;
  text = n >= 0 && n <= 8 && kNumeric[n] ? kNumeric[n] : "UNKNOWN";
  return true;
}

int32_t ATResultToME(const std::string& result) {
  std::string text = result;
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
    // Three characters are enough to tell a number too long to be a code: "1234" becomes "123" and
    // then "UNKNOWN".
    text = text.substr(0, 3);
    ATShortToLong(text);
  }
  if (text == "UNKNOWN") return kATUnknown;
  if (text.empty()) return -1;
  // Only the start has to match, so "CONNECT 9600" gives 1.
  for (size_t i = 0; i < kResultWords.size(); ++i)
    if (text.rfind(kResultWords[i], 0) == 0) return static_cast<int32_t>(i);
  return -1;
}

int FindATCommand(const std::string& line, const std::string& command) {
  if (command.empty() || !StartsWithNoCase(line, "AT")) return -1;
  auto goodBefore = [](char c) {
    return c == ' ' || (c >= '0' && c <= '9') || c == '=' || c == '?' || (c >= 'A' && c <= 'Z');
  };
  // "D" and "A" match by their first letter alone.
  std::string wanted = (command[0] == 'D' || command[0] == 'A') ? command.substr(0, 1) : command;
  // Starting behind "AT" also makes the look back at line[i - 1] valid.
  size_t i = 2;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ') {
      ++i;
      continue;
    }
    if (c == '#' || c == '-') {
      while (i < line.size() && !(line[i] >= '0' && line[i] <= '9') && line[i] != '=' &&
             line[i] != '?')
        ++i;
      ++i;
      continue;
    }
    // Skips an extended command's name, whose letters are no commands of their own: in "AT+MS=11"
    // the scan goes on behind the "=".
    if (c == '+') {
      while (i < line.size() && line[i] != '=' && line[i] != '?') ++i;
      ++i;
      continue;
    }
    if (line.compare(i, wanted.size(), wanted) == 0 && goodBefore(line[i - 1]))
      return static_cast<int>(i);
    if (c == 'D') return -1;  // the rest of the line is the dial string
    ++i;
  }
  return -1;
}

bool FindResultLine(const std::string& text, std::string& resultLine) {
  if (text.size() < 2 || text.back() != CR) return false;
  // The result line lies between the last two CRs: "ATZ\rOK\r" gives "OK". An echo alone, "ATZ\r",
  // has a single CR and is not yet an answer.
  size_t before = text.rfind(CR, text.size() - 2);
  if (before == std::string::npos) return false;
  resultLine = text.substr(before + 1, text.size() - before - 2);
  return true;
}

// Splits a finished exchange into echoed command, response and result. "ATS0?\r\r000\r\rOK\r" with
// result line "OK" gives the command "ATS0?" and the response "000", as the CRs around it are
// trimmed.
THayesAT BuildHayesAT(const std::string& text, const std::string& resultLine,
                      const std::string& lastCommand) {
  THayesAT at;
  at.ResultText = resultLine;
  at.ResultCode = ATResultToME(resultLine);
  // Cut the result line (and its CR) off.
  std::string rest = text.substr(0, text.size() - resultLine.size() - 1);
  while (rest.size() >= 2 && static_cast<unsigned char>(rest[0]) < 31) rest.erase(0, 1);
  if (StartsWithNoCase(rest, "AT") || StartsWithNoCase(rest, "A/")) {
    size_t end = rest.find(CR);
    at.Command = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end);
  } else {
    // Without an echo the last command sent is used, except for "A/", which repeats an earlier
    // command and does not say which.
    at.Command = SameTextAscii(lastCommand, "A/") ? std::string() : lastCommand;
  }
  while (!rest.empty() && rest.front() == CR) rest.erase(0, 1);
  while (!rest.empty() && rest.back() == CR) rest.pop_back();
  for (char c : rest) {
    at.Response.push_back(c);
    if (c == CR) at.Response.push_back('\n');
  }
  return at;
}

// ---- the modem ------------------------------------------------------------------------------

TVqCustomModem::TVqCustomModem(void* owner) : TVqCustomComm(owner) {}

TVqCustomModem::~TVqCustomModem() {
  // Disconnect can run handlers and raise errors, and an exception must not leave a destructor.
  try {
    if (GetOpened() && GetConnected()) Disconnect();
  } catch (...) {
  }
  DetachEvents();
}

TLineStatus TVqCustomModem::GetLineStatus() {
  RequireOpen();
  std::optional<uint32_t> lines = ModemLinesNow();
  // Bits 4 to 7 of the line word become bits 0 to 3. When there is no reading, the 0 makes each
  // line count as off.
  return TLineStatus::FromBits(static_cast<uint8_t>(lines.value_or(0) >> 4));
}

bool TVqCustomModem::GetInstalled() { return GetLineStatus().Has(lsDSR); }
bool TVqCustomModem::GetConnected() { return GetLineStatus().Has(lsCD); }

TModemState TVqCustomModem::GetModemState() {
  if (!GetInstalled()) return TModemState();
  // msInstalled is added to the copy only; state_ itself never takes it from here.
  TModemState state = state_;
  state.Include(msInstalled);
  return state;
}

bool TVqCustomModem::GetLocked() const {
  // In command state cmdLock_ alone decides, so ReceiveData and InitCommand lower it around their
  // own reads and writes and then put it back.
  if (state_.Has(msCommandState)) return cmdLock_;
  return TVqCustomComm::GetLocked();
}

bool TVqCustomModem::OpenDevice() {
  bool result = TVqCustomComm::OpenDevice();
  // Done whether or not opening succeeded, so no flags of an earlier session remain.
  silent_ = false;
  state_ = TModemState();
  cmdLock_ = false;
  return result;
}

bool TVqCustomModem::SpontomOpenDevice(std::unique_ptr<SerialLine> line) {
  bool result = TVqCustomComm::SpontomOpenDevice(std::move(line));
  silent_ = false;
  state_ = TModemState();
  cmdLock_ = false;
  return result;
}

void TVqCustomModem::CloseDevice() {
  RequireOpen();
  if (GetConnected()) Disconnect();
  // Disconnect can leave msConnected set, for example when there is no escape character; the
  // disconnect is then reported here, before the port closes.
  if (state_.Has(msConnected)) DoDisconnect();
  TVqCustomComm::CloseDevice();
}

// ---- line events and received data ---------------------------------------------------------

void TVqCustomModem::HandleEvents(TDeviceEvents events) {
  if (GetOpened() && events.Has(deRLSD)) {
    // A rise that comes together with a CTS or DSR change is no connection; a drop is judged
    // whatever else changed with it, so it still reports the disconnect.
    const bool carrier = (LastModemLines() & modemline::kDCD) != 0;
    const bool alone = !events.Has(deCTS) && !events.Has(deDSR);
    if (carrier && alone && !state_.Has(msConnected)) {
      // Must be saved before DoConnect, which replaces the whole state; a later carrier loss uses
      // it to return to command state.
      cmdStateAtConnect_ = state_.Has(msCommandState);
      state_.Exclude(msCommandState);
      DoConnect();
    } else if (!carrier && state_.Has(msConnected)) {
      if (cmdStateAtConnect_) {
        state_.Include(msCommandState);
        // Disconnect and LowerDTR raise this event themselves beforehand, so it is raised here
        // only for a drop they did not start.
        if (!state_.Has(msDisconnecting)) DoDisconnecting();
      }
      DoDisconnect();
    }
  }
  // The port is checked again because a connect or disconnect handler above may have closed it.
  if (GetOpened() && (LastModemLines() & modemline::kDSR) && events.Has(deRing) &&
      state_.Has(msCommandState) && OnRing)
    OnRing(this);
  TVqCustomComm::HandleEvents(events);
}

void TVqCustomModem::ReceiveData(uint32_t) {
  if (!GetOpened()) return;
  // With no command outstanding the input is ordinary data and belongs to the base class.
  if (!state_.Has(msATSent)) {
    TVqCustomComm::ReceiveData(GetCount(0));
    return;
  }
  std::string bytes;
  bool lock = cmdLock_;
  cmdLock_ = false;
  ReadString(bytes);
  cmdLock_ = lock;
  for (char c : bytes)
    if (c != '\n') partial_.push_back(c);
  std::string resultLine;
  if (!FindResultLine(partial_, resultLine)) return;
  int32_t code = ATResultToME(resultLine);
  // A result is complete when no further byte follows within one character time.
  if (code == -1 || WaitForInput(static_cast<int>(GetRXTimeout(GetBaudValue(), 1)))) return;
  THayesAT record = BuildHayesAT(partial_, resultLine, lastCommand_);
  // Both are reset before HandleAT because its handlers may send the next command, which
  // SendCommand refuses while msATSent is set.
  partial_.clear();
  state_.Exclude(msATSent);
  HandleAT(record);
}

void TVqCustomModem::HandleAT(const THayesAT& at) {
  THayesAT record = at;
  bool connected = GetOpened() && GetConnected();
  if (connected) {
    // Within a call, "ATO" answered by CONNECT returns to data, and the escape sequence answered
    // by OK enters command state.
    if (FindATCommand(record.Command, "O") >= 0 && record.ResultCode == kResultConnect) {
      state_.Exclude(msCommandState);
      DoChangeCmdState();
    } else if (IsEscape(record.Command) && record.ResultCode == kResultOK) {
      state_.Include(msCommandState);
      DoChangeCmdState();
    }
  }
  // Read before shared_ is overwritten below. A waiting caller gets the record itself, so
  // OnHayesAT is then called only while a connection is being made.
  bool callerWaits = shared_.ResultCode == kWaiting;
  bool allowed = state_.Has(msConnecting) || !callerWaits;
  if (state_.Has(msConnecting)) {
    // A carrier that is already up counts as a connection, whatever word the modem sent.
    if (connected) record.ResultCode = kResultConnect;
    // While waiting for a call an answer does not end the attempt. Otherwise it does, and a failed
    // attempt raises OnDisconnecting but drops the flag at once, since there is no call to end.
    if (!state_.Has(msWaitingCall)) {
      state_.Exclude(msConnecting);
      if (record.ResultCode != kResultConnect) {
        DoDisconnecting();
        state_.Exclude(msDisconnecting);
      }
    }
  }
  if (callerWaits) shared_ = record;
  if (allowed && OnHayesAT && !silent_) OnHayesAT(this, record);
  // Silence covers a single exchange; the register methods ask for it anew each time.
  silent_ = false;
}

// ---- state changes -------------------------------------------------------------------------

void TVqCustomModem::DoConnect() {
  state_.Include(msConnected);
  if (OnConnect) OnConnect(this);
  // Assigned after the handler, so OnConnect still sees the earlier flags. Dropping msWaitingCall
  // here is also what ends the wait loop in Connect.
  state_ = TModemState{msConnected};
}

void TVqCustomModem::DoDisconnect() {
  state_.Exclude(msConnected);
  if (OnDisconnect) OnDisconnect(this);
  state_.Exclude(msDisconnecting);
}

void TVqCustomModem::DoConnecting(TConnectType type) {
  // Recorded before the early return, so waiting is noted even if an attempt is already under way,
  // while OnConnecting is raised once per attempt.
  if (type == ctWait) state_.Include(msWaitingCall);
  if (state_.Has(msConnecting)) return;
  state_.Include(msConnecting);
  if (OnConnecting) OnConnecting(this, type);
}

void TVqCustomModem::DoDisconnecting() {
  if (state_.Has(msDisconnecting)) return;
  state_.Exclude(msConnecting);
  state_.Exclude(msWaitingCall);
  state_.Include(msDisconnecting);
  if (OnDisconnecting) OnDisconnecting(this);
}

void TVqCustomModem::DoChangeCmdState() {
  if (OnChangeCmdState) OnChangeCmdState(this);
}

// ---- AT exchange ---------------------------------------------------------------------------

std::string TVqCustomModem::GetEnterCmd() const { return std::string(3, escapeChar_); }

bool TVqCustomModem::IsEscape(const std::string& text) const {
  // An escape character of 0 means there is no escape sequence, so no text matches.
  return escapeChar_ != 0 && text == GetEnterCmd();
}

bool TVqCustomModem::IsModemInstalled() {
  if (!GetInstalled() || GetBaudValue() < 300) return false;
  cmdLock_ = false;
  PurgeIn();
  PurgeOut();
  uint32_t timeout = GetRXTimeout(GetBaudValue(), 20) + 4;
  // OK as a word or as a number. The CR before the 0 keeps the echo of "ATQ0\r", which also ends
  // in "0\r", from passing as the answer.
  const std::vector<std::string> answers = {"OK\r", "\r0\r"};
  SendString("ATQ0\r");
  if (WaitForString(answers, 1, timeout)) {
    // 43 is the character code of '+', so the modem and escapeChar_ agree.
    escapeChar_ = '+';
    SendString("ATS2=043\r");
    WaitForString(answers, 1, timeout);
  }
  PurgeIn();
  PurgeOut();
  cmdLock_ = true;
  state_ = TModemState{msCommandState};
  return true;
}

bool TVqCustomModem::InitCommand(const std::string& command) {
  if (GetBaudValue() < 300 || !GetInstalled()) return false;
  lastCommand_ = command;
  std::string text = command;
  if (!silent_) {
    // Q1 would silence the result codes that WaitForAT depends on, so each one is rewritten:
    // "ATQ1E0" goes out as "ATQ0E0".
    for (int at = FindATCommand(text, "Q1"); at >= 0; at = FindATCommand(text, "Q1"))
      text[static_cast<size_t>(at) + 1] = '0';
  }
  shared_.ResultCode = 0;
  // The escape sequence and "A/" take effect without a closing CR.
  if (!IsEscape(text) && !SameTextAscii(text, "A/")) text.push_back(CR);
  // Old input and a half-gathered answer are dropped, so they cannot be read as the answer to this
  // command.
  PurgeIn();
  PurgeOut();
  partial_.clear();
  bool lock = cmdLock_;
  cmdLock_ = false;
  bool sent = SendString(text);
  cmdLock_ = lock;
  if (!sent) return false;
  state_.Include(msATSent);
  if (!silent_) {
    // Testing for A first cannot misread a dial string, because FindATCommand stops at a D.
    if (FindATCommand(text, "A") >= 0) DoConnecting(ctDirect);
    else if (FindATCommand(text, "D") >= 0) DoConnecting(ctDial);
  }
  return true;
}

bool TVqCustomModem::SendCommand(const std::string& text) {
  RequireOpen();
  bool escapeWhileConnected = IsEscape(text) && GetConnected();
  if (!state_.Has(msCommandState) && !escapeWhileConnected)
    VqCommError(VqComErr::SNoCommandState, VqComErr::kNoCommandState);
  if (state_.Has(msATSent)) return false;
  // S-register writes go through SetRegisterValue.
  if (StartsWithNoCase(text, "AT")) {
    // Refuses "ATS0=1" but lets "ATS0?" pass. "AT+MS=11", which InitModem sends, passes too, as no
    // digit stands between the S and the "=".
    for (size_t i = 2; i + 1 < text.size(); ++i) {
      if (text[i] != 'S' && text[i] != 's') continue;
      size_t j = i + 1;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      if (j > i + 1 && j < text.size() && text[j] == '=') return false;
    }
  } else if (!SameTextAscii(text, "A/") && !escapeWhileConnected) {
    return false;
  }
  return InitCommand(text);
}

void TVqCustomModem::RequireCommandState(bool allowEscape) {
  RequireOpen();
  if (!state_.Has(msCommandState) && !(allowEscape && IsEscape(lastCommand_)))
    VqCommError(VqComErr::SNoCommandState, VqComErr::kNoCommandState);
}

THayesAT TVqCustomModem::WaitForAT(uint32_t timeoutMs, THayesAT& at) {
  shared_ = THayesAT();
  shared_.ResultCode = -1;
  RequireCommandState(true);
  // With no command outstanding there is nothing to wait for, and the result is -1 at once.
  if (!state_.Has(msATSent)) {
    at = shared_;
    return shared_;
  }
  shared_.ResultCode = kWaiting;
  auto start = Clock::now();
  // Ends when HandleAT fills shared_, the time runs out, the port closes or DSR drops. A timeout
  // of 0 sets no time limit.
  while (shared_.ResultCode == kWaiting && GetOpened() && GetInstalled()) {
    int wait = 50;
    if (timeoutMs != 0) {
      auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
      if (elapsed.count() >= timeoutMs) break;
      // The last wait is shortened to fit: a timeout of 120 gives waits of about 50, 50 and 20.
      wait = std::min<int>(wait, static_cast<int>(timeoutMs - elapsed.count()));
    }
    // Takes in the answer here: the device thread is the one waiting.
    PumpLine(wait);
  }
  // Removing the marker keeps a late answer from being taken as one somebody still waits for.
  if (shared_.ResultCode == kWaiting) shared_.ResultCode = -1;
  at = shared_;
  return shared_;
}

bool TVqCustomModem::WaitAnswerOk(uint32_t timeoutMs, int32_t wanted) {
  THayesAT at;
  WaitForAT(timeoutMs, at);
  return at.ResultCode == wanted;
}

bool TVqCustomModem::SetRegisterValue(int32_t reg, int32_t value) {
  RequireCommandState(false);
  // The escape character can only be '+' or off, and registers 3 and 4 are held at CR and LF,
  // because the answer parser splits at CR and drops LF.
  if (reg == 2 && value != 0) value = '+';
  if (reg == 3) value = 13;
  if (reg == 4) value = 10;
  silent_ = true;
  bool result = false;
  if (!state_.Has(msATSent)) {
    char text[32];
    std::snprintf(text, sizeof text, "ATS%d=%03d", reg, value);
    if (InitCommand(text)) result = WaitAnswerOk(0, kResultOK);
  }
  // Register 0 holds the rings before the modem answers by itself, so a non-zero value starts
  // waiting for a call and 0 ends the wait.
  if (reg == 0 && !GetConnected()) {
    if (value != 0 && !state_.Has(msWaitingCall)) {
      DoConnecting(ctWait);
    } else if (value == 0 && state_.Has(msWaitingCall)) {
      DoDisconnecting();
      state_.Exclude(msDisconnecting);
    }
  }
  if (reg == 2) escapeChar_ = static_cast<char>(value);
  return result;
}

bool TVqCustomModem::GetRegisterValue(int32_t reg, int32_t& value) {
  RequireCommandState(false);
  silent_ = true;
  if (!InitCommand("ATS" + std::to_string(reg) + "?")) return false;
  THayesAT at;
  WaitForAT(0, at);
  // Accepts one to three digits, so "013" gives 13; otherwise value is left untouched.
  if (at.ResultCode != kResultOK || at.Response.empty() || at.Response.size() > 3 ||
      !IsAllDigits(at.Response))
    return false;
  value = std::stoi(at.Response);
  return true;
}

bool TVqCustomModem::EnterCommandState() {
  RequireOpen();
  cmdLock_ = false;
  bool connected = GetConnected();
  // In a call the escape sequence is sent, and HandleAT sets msCommandState on its OK. Without a
  // call the modem is probed instead, and if command state is already set nothing is sent.
  if (connected && !state_.Has(msCommandState) && escapeChar_ != 0) {
    if (InitCommand(GetEnterCmd())) WaitAnswerOk(0, kResultOK);
  } else if (!connected && !state_.Has(msCommandState)) {
    IsModemInstalled();
    if (state_.Has(msCommandState)) DoChangeCmdState();
  }
  bool result = state_.Has(msCommandState);
  cmdLock_ = result;
  return result;
}

bool TVqCustomModem::ExitCommandState() {
  RequireOpen();
  bool result = false;
  bool connected = GetConnected();
  // Without a call, leaving is a mere change of state. In a call the modem must answer "ATO" with
  // CONNECT, upon which HandleAT clears the flag.
  if (!connected && state_.Has(msCommandState)) {
    state_.Exclude(msCommandState);
    DoChangeCmdState();
    result = true;
  } else if (connected && state_.Has(msCommandState)) {
    result = InitCommand("ATO") && WaitAnswerOk(0, kResultConnect);
  }
  cmdLock_ = !result;
  return result;
}

bool TVqCustomModem::ResetModem() {
  return SendCommand(ModemSettings.ResetString) && WaitAnswerOk(0, kResultOK);
}

bool TVqCustomModem::InitModem() {
  // Speed 0 skips this step and only InitString is sent.
  if (ModemSettings.GetSpeed() != 0) {
    if (!SendCommand("AT+MS=11,1,300," + std::to_string(ModemSettings.GetSpeed())) ||
        !WaitAnswerOk(0, kResultOK))
      return false;
  }
  return SendCommand(ModemSettings.InitString) && WaitAnswerOk(0, kResultOK);
}

bool TVqCustomModem::Connect(bool wait) {
  switch (ModemSettings.ConnectType) {
    case ctDial:
    case ctDirect: {
      std::string command = ModemSettings.ConnectType == ctDirect
                                ? std::string("ATA")
                                : std::string("ATD") +
                                      (ModemSettings.DialType == dtPulse ? "P" : "T") + " " +
                                      ModemSettings.DialNumber;
      bool sent = SendCommand(command);
      // Without wait the result is false even when the command went out; the outcome then shows in
      // the events.
      return wait && sent && WaitAnswerOk(0, kResultConnect);
    }
    case ctWait: {
      if (ModemSettings.WaitRings == 0 || !SetRegisterValue(0, ModemSettings.WaitRings) || !wait)
        return false;
      while (state_.Has(msWaitingCall) && GetOpened()) PumpLine(50);
      // The wait also ends when waiting is called off, so the carrier decides the result.
      return GetOpened() && GetConnected();
    }
  }
  return false;
}

void TVqCustomModem::Disconnect() {
  RequireOpen();
  if (state_.Has(msWaitingCall)) {
    SetRegisterValue(0, 0);
  } else if (state_.Has(msConnecting)) {
    // Clears msConnecting first, so HandleAT does not take the answer to the cancel bytes for a
    // failed attempt.
    DoDisconnecting();
    state_.Exclude(msATSent);
    const uint8_t cancel[] = {0x0D, 0x1B};
    SendData(cancel, sizeof cancel);
    // The cancel bytes bypass InitCommand, so the flag is raised by hand; without it WaitForAT
    // would return -1 at once.
    state_.Include(msATSent);
    WaitAnswerOk(0, kResultOK);
    state_.Exclude(msDisconnecting);
  } else if (GetConnected() && escapeChar_ != 0) {
    DoDisconnecting();
    if (state_.Has(msCommandState) || EnterCommandState()) {
      if (InitCommand("ATH") && WaitAnswerOk(0, kResultOK)) {
        // The carrier drop may already have been reported by HandleEvents during the wait, which
        // clears msConnected.
        if (state_.Has(msConnected)) DoDisconnect();
        state_.Exclude(msDisconnecting);
      }
    }
  }
}

void TVqCustomModem::LowerDTR() {
  RequireOpen();
  // Announced before the lines change; when the carrier then falls, HandleEvents finds the flag
  // set and goes straight to DoDisconnect.
  if (GetConnected()) DoDisconnecting();
  ToggleBreak(brSet);
  ToggleDTR(brClear);
  ToggleBreak(brClear);
}
