/*
 * Drives one serial line: settings become a control block, and a watch on the device thread moves
 * incoming bytes from the line to the queue rx_ and on to the handlers. Reads empty rx_ before
 * they touch the line, which keeps the bytes in order. Handlers may close the port, so code that
 * calls them holds its own reference to the line and checks again that the port is open.
 * OpenDevice or SpontomOpenDevice must come before nearly every operation, and CloseDevice or the
 * destructor detaches the events before releasing the line.
 */
#include "devcom/serial/VqCustomComm.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "devcom/serial/VqComConvert.h"
#include "devcom/serial/VqComErr.h"
#include "platform/DeviceThread.h"
#include "platform/MessageService.h"

namespace {
using Clock = std::chrono::steady_clock;

// Most bytes the port keeps unread; the line holds the rest until the queue shrinks.
constexpr size_t kQueueLimit = 65536;

int ElapsedMs(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Waits for `events` on `fd` up to `timeoutMs` (-1: no limit). Returns the poll result's
// events; a hung-up line returns POLLHUP at once.
short WaitFd(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  int n = ::poll(&p, 1, timeoutMs);
  // A time-out (0) and a failed or interrupted poll (-1) both come back as no events, so callers
  // see them as "nothing yet" and check their own deadline.
  return n > 0 ? p.revents : 0;
}

// Sleeps in poll() without a descriptor (a line that hung up has nothing to wait on).
void WaitNothing(int timeoutMs) {
  // The guard matters for -1: poll without a descriptor and without a limit would never return.
  if (timeoutMs > 0) ::poll(nullptr, 0, timeoutMs);
}
// Waits for `events` on `fd` until `timeoutMs` after `start`; false when that time is up.
bool WaitWithin(int fd, short events, Clock::time_point start, uint32_t timeoutMs) {
  int elapsed = ElapsedMs(start);
  // A limit of 0 ends here at once, which makes a read or send with time-out 0 take only what is
  // possible right now.
  if (elapsed >= static_cast<int>(timeoutMs)) return false;
  int remaining = static_cast<int>(timeoutMs) - elapsed;
  short revents = WaitFd(fd, events, remaining);
  // A hung-up line makes poll return immediately. Sleeping out the remaining time keeps the
  // caller's loop from spinning.
  if (!(revents & events) && revents) WaitNothing(remaining);
  // True even if the wait ran out, so the caller tries the line once more; the next call then
  // finds the time used up and returns false.
  return true;
}
}  // namespace

// Connects the device thread's watch and line-poll timer to the port. The device thread
// calls in under `mutex`; detaching clears `port` under it, so no call reaches a port that
// detached (a detach on another thread waits for a running call).
struct TVqCustomComm::EventLink {
  // Recursive because a handler that runs under this lock may close the port, and DetachEvents
  // then locks it again on the same thread.
  std::recursive_mutex mutex;
  TVqCustomComm* port = nullptr;
  platform::DeviceThread::WatchId watchId = 0;
  platform::DeviceThread::TimerId timerId = 0;
};

TVqCustomComm::TVqCustomComm(void*) {}

TVqCustomComm::~TVqCustomComm() {
  DetachEvents();
  line_.reset();
}

// ---- settings ------------------------------------------------------------------------------

TBaudRate TVqCustomComm::GetBaudRate() const {
  // While open, the rate is derived from the live baud value instead of the stored enum.
  if (GetOpened()) return BaudRateOfValue(GetBaudValue());
  return BaudRate;
}

void TVqCustomComm::SetBaudRate(TBaudRate rate) {
  if (rate == BaudRate) return;
  BaudRate = rate;
  // A listed rate also sets its number from the table. brCustom keeps the present number, so
  // switching from 9600 to brCustom stays at 9600 until SetBaudValue changes it.
  if (rate >= br110 && rate < brCustom) BaudValue = TBaudValue[rate];
  ApplyDCB();
}

uint32_t TVqCustomComm::GetBaudValue() const {
  if (const TDcb* block = LiveBlock()) return block->BaudRate;
  return BaudValue;
}

void TVqCustomComm::SetBaudValue(uint32_t value) {
  if (value == BaudValue || BaudRate != brCustom) return;
  BaudValue = value;
  ApplyDCB();
}

void TVqCustomComm::SetBuffers(const TCommBuffers& source) { Buffers.Assign(source); }
void TVqCustomComm::SetDataControl(const TVqCommDataControl& source) { DataControl.Assign(source); }
void TVqCustomComm::SetEventChars(const TCommEventChars& source) { EventChars.Assign(source); }

TFlowSettings TVqCustomComm::GetCTSSettings() const {
  if (const TDcb* block = LiveBlock()) return DecodeCTSSettings(block->Flags);
  return CTSSettings;
}

void TVqCustomComm::SetCTSSettings(TFlowSettings value) {
  if (value == CTSSettings || FlowControl != fcCustom) return;
  CTSSettings = value;
  ApplyDCB();
}

TFlowSettings TVqCustomComm::GetDTRSettings() const {
  if (const TDcb* block = LiveBlock()) return DecodeDTRSettings(block->Flags);
  return DTRSettings;
}

void TVqCustomComm::SetDTRSettings(TFlowSettings value) {
  if (value == DTRSettings || FlowControl != fcCustom) return;
  DTRSettings = value;
  ApplyDCB();
}

void TVqCustomComm::SetDeviceName(const std::string& name) {
  if (!GetOpened()) DeviceName = name;
}

TFlowControl TVqCustomComm::GetFlowControl() const {
  if (const TDcb* block = LiveBlock()) return DecodeFlowControl(block->Flags);
  return FlowControl;
}

// The presets overwrite the CTS and DTR settings. fcCustom leaves them as they were and is the one
// mode in which their own setters take effect.
void TVqCustomComm::SetFlowControl(TFlowControl flow) {
  if (flow == FlowControl) return;
  FlowControl = flow;
  switch (flow) {
    case fcNone:
    case fcSoftware: CTSSettings = DTRSettings = fsDisable; break;
    case fcCTS: CTSSettings = fsToggle; DTRSettings = fsDisable; break;
    case fcDTR: CTSSettings = fsDisable; DTRSettings = fsToggle; break;
    case fcCustom: break;
  }
  ApplyDCB();
}

TCommOptions TVqCustomComm::GetCommOptions() const {
  if (const TDcb* block = LiveBlock()) return DecodeCommOptions(block->Flags);
  return Options;
}

void TVqCustomComm::SetCommOptions(TCommOptions options) {
  if (options == Options) return;
  Options = options;
  ApplyDCB();
}

// Collects the stored fields, not the getters' results: while open, most getters return the live
// block, and a value just set would be lost by writing the old one back.
TDcbSettings TVqCustomComm::Settings() const {
  TDcbSettings s;
  s.baudValue = BaudValue;
  s.flow = FlowControl;
  s.cts = CTSSettings;
  s.dtr = DTRSettings;
  s.options = Options;
  s.inputSize = Buffers.GetIOSize(0);
  s.dataBits = DataControl.DataBits;
  s.parity = DataControl.Parity;
  s.stopBits = DataControl.StopBits;
  s.xonChar = EventChars.chars_[TCommEventChars::kXon];
  s.xoffChar = EventChars.chars_[TCommEventChars::kXoff];
  s.eofChar = EventChars.chars_[TCommEventChars::kEof];
  s.errorChar = EventChars.chars_[TCommEventChars::kError];
  s.eventChar = EventChars.chars_[TCommEventChars::kEvent];
  return s;
}

// Changes made while closed or between BeginUpdate and EndUpdate stay in the fields; opening a
// configured line or calling EndUpdate writes them.
void TVqCustomComm::ApplyDCB() {
  if (GetOpened() && !updating_) UpdateDCB();
}

void TVqCustomComm::ApplyBuffers() {
  if (GetOpened() && !updating_) UpdateBuffers();
}

// ---- open and close ------------------------------------------------------------------------

void TVqCustomComm::RequireOpen() const {
  if (!GetOpened()) VqCommError(VqComErr::SCommClosed, VqComErr::kClosed);
}

bool TVqCustomComm::OpenDevice() {
  if (GetOpened()) VqCommError(VqComErr::SCommOpened, VqComErr::kOpened);
  updating_ = false;
  SerialLineOpener opener = opener_ ? opener_ : DefaultSerialLineOpener();
  std::unique_ptr<SerialLine> line = opener(DeviceName);
  if (!line)
    VqCommError(FormatMessageText(VqComErr::SDOpenError, DeviceName), VqComErr::kOpenError);
  line_ = std::move(line);
  // Until UpdateDCB succeeds on the new line, the getters fall back to the stored settings.
  dcbValid_ = false;
  rx_.clear();
  std::string prefix = DeviceName.substr(0, 3);
  for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  try {
    // Names that begin with LPT, in upper or lower case, get no control block and no flush, so
    // their getters go on reporting stored values.
    if (prefix != "LPT") {
      UpdateDCB();
      UpdateBuffers();
    }
  } catch (...) {
    // A port that cannot be configured is not left half open.
    line_.reset();
    throw;
  }
  // Events start only after configuration, so no handler sees bytes that the flush in
  // UpdateBuffers is about to discard.
  StartEvents();
  waitingForString_ = false;
  inCallback_ = false;
  return true;
}

bool TVqCustomComm::SpontomOpenDevice(std::unique_ptr<SerialLine> line) {
  if (GetOpened()) VqCommError(VqComErr::SCommOpened, VqComErr::kOpened);
  if (!line)
    VqCommError(FormatMessageText(VqComErr::SDOpenError, DeviceName), VqComErr::kOpenError);
  updating_ = false;
  line_ = std::move(line);
  // UpdateDCB is not called here, so the getters report the stored settings, which may differ from
  // how the adopted line is set up, until something applies a block.
  dcbValid_ = false;
  rx_.clear();
  UpdateBuffers();
  StartEvents();
  waitingForString_ = false;
  inCallback_ = false;
  return true;
}

void TVqCustomComm::CloseDevice() {
  RequireOpen();
  // The watch stops first; a close from inside the port's own event leaves the descriptor
  // to the event, which releases it when it returns.
  DetachEvents();
  line_.reset();
  received_ = 0;
  sent_ = 0;
  rx_.clear();
  dcbValid_ = false;
  watchPaused_ = false;
  modemLinesSupported_ = false;
  lastModemLines_ = 0;
}

void TVqCustomComm::StartEvents() {
  auto link = std::make_shared<EventLink>();
  link->port = this;
  // The state at opening is the baseline; the first poll reports only what changed since then.
  auto lines = line_->ModemLines();
  modemLinesSupported_ = lines.has_value();
  lastModemLines_ = lines.value_or(0);
  watchPaused_ = false;
  auto& thread = platform::DeviceThread::Instance();
  // Held until both ids and link_ are set, so a callback on another thread cannot run against a
  // half-filled link.
  std::lock_guard lock(link->mutex);
  // The lambda owns a share of the link, not of the port. A late call therefore still finds a
  // valid mutex and sees the null port.
  link->watchId = thread.Watch(line_->Fd(), POLLIN, [link](short revents) {
    std::lock_guard inner(link->mutex);
    if (!link->port) return;
    try {
      link->port->OnLineReady(revents);
    } catch (...) {
      // No exception leaves the event thread.
    }
  });
  // Without modem lines no timer runs, and timerId stays 0, which DetachEvents takes as nothing to
  // stop.
  if (modemLinesSupported_) {
    link->timerId = thread.StartTimer(kLinePollPeriod, true, [link] {
      std::lock_guard inner(link->mutex);
      if (!link->port) return;
      try {
        link->port->PollModemLines();
      } catch (...) {
      }
    });
  }
  link_ = link;
}

void TVqCustomComm::DetachEvents() {
  // Moving the pointer out empties link_, so a second call, such as the destructor's after
  // CloseDevice, returns at once.
  std::shared_ptr<EventLink> link = std::move(link_);
  if (!link) return;
  platform::DeviceThread::WatchId watchId;
  platform::DeviceThread::TimerId timerId;
  {
    // Taking the lock waits for a callback running on another thread. It is released before the
    // watch and timer are stopped, so a callback blocked on it can go on, see the null port and
    // return.
    std::lock_guard lock(link->mutex);
    link->port = nullptr;
    watchId = link->watchId;
    timerId = link->timerId;
  }
  auto& thread = platform::DeviceThread::Instance();
  thread.Unwatch(watchId);
  if (timerId != 0) thread.StopTimer(timerId);
}

// ---- the event thread's work ---------------------------------------------------------------

uint32_t TVqCustomComm::TakeIn() {
  uint32_t total = 0;
  uint8_t chunk[4096];
  while (rx_.size() < kQueueLimit) {
    // Never reads past the limit: with 65000 bytes queued, the room is min(4096, 536) = 536.
    size_t room = std::min(sizeof chunk, kQueueLimit - rx_.size());
    ptrdiff_t n = line_->Read(chunk, room);
    // Zero means nothing more is ready. A failure also just ends the loop here, and the bytes
    // already taken still count.
    if (n <= 0) break;
    rx_.insert(rx_.end(), chunk, chunk + n);
    total += static_cast<uint32_t>(n);
  }
  if (rx_.size() >= kQueueLimit && link_ && !watchPaused_) {
    // The queue is full: the line keeps further bytes until the queue has room.
    watchPaused_ = true;
    platform::DeviceThread::Instance().SetWatchEvents(link_->watchId, 0);
  }
  return total;
}

// Call this after removing bytes from rx_. The same flag marks a full queue and a hang-up, so a
// read after a hang-up turns the watch on again, and the next hang-up report with no new bytes
// turns it off.
void TVqCustomComm::ResumeWatchIfRoom() {
  if (watchPaused_ && link_ && rx_.size() < kQueueLimit) {
    watchPaused_ = false;
    platform::DeviceThread::Instance().SetWatchEvents(link_->watchId, POLLIN);
  }
}

void TVqCustomComm::OnLineReady(short revents) {
  // A handler below may close the port; this reference keeps the descriptor open until the event
  // returns.
  std::shared_ptr<SerialLine> keep = line_;
  if (!keep) return;
  uint32_t fresh = TakeIn();
  if (fresh == 0) {
    if ((revents & (POLLHUP | POLLERR | POLLNVAL)) && link_ && !watchPaused_) {
      // The line hung up: nothing more will come; stop watching it.
      watchPaused_ = true;
      platform::DeviceThread::Instance().SetWatchEvents(link_->watchId, 0);
    }
    return;
  }
  TDeviceEvents events{deChar};
  char eventChar = EventChars.chars_[TCommEventChars::kEvent];
  // Searches just the new bytes: with 10 unread and 3 fresh, the last 3. An event character left
  // unread in the queue does not raise deFlag again.
  if (std::find(rx_.end() - fresh, rx_.end(), static_cast<uint8_t>(eventChar)) != rx_.end())
    events.Include(deFlag);
  HandleEvents(events);
}

void TVqCustomComm::PollModemLines() {
  std::shared_ptr<SerialLine> keep = line_;
  if (!keep) return;
  std::optional<uint32_t> lines = keep->ModemLines();
  if (!lines) return;
  // XOR catches both directions, while rising keeps just the lines that went from off to on. If
  // CTS dropped and DSR came up, both are reported as changed; ring counts only when it comes on.
  uint32_t changed = *lines ^ lastModemLines_;
  uint32_t rising = *lines & ~lastModemLines_;
  // Stored before the handlers run, so LastModemLines gives them the state that caused the event
  // and a nested poll does not report the same change twice.
  lastModemLines_ = *lines;
  TDeviceEvents events;
  if (changed & modemline::kCTS) events.Include(deCTS);
  if (changed & modemline::kDSR) events.Include(deDSR);
  if (changed & modemline::kDCD) events.Include(deRLSD);
  if (rising & modemline::kRing) events.Include(deRing);
  if (!events.Empty()) HandleEvents(events);
}

std::optional<uint32_t> TVqCustomComm::ModemLinesNow() {
  if (!line_) return std::nullopt;
  return line_->ModemLines();
}

bool TVqCustomComm::PumpLine(int timeoutMs) {
  if (!line_) return false;
  std::shared_ptr<SerialLine> keep = line_;
  short revents = WaitFd(keep->Fd(), POLLIN, timeoutMs);
  if (revents & POLLIN) {
    OnLineReady(revents);
  } else if (revents) {
    // Only a hang-up or error was reported, without input. Sleeping here keeps a caller that pumps
    // in a loop from spinning.
    WaitNothing(timeoutMs);
  }
  // The input handler may have closed the port, so line_ is tested again.
  if (line_ && modemLinesSupported_) PollModemLines();
  return GetOpened();
}

bool TVqCustomComm::WaitForInput(int timeoutMs) {
  if (!line_) return false;
  if (!rx_.empty() || line_->InputWaiting() > 0) return true;
  short revents = WaitFd(line_->Fd(), POLLIN, timeoutMs);
  // A line at its end can poll as readable with no bytes to give, so the count is checked as well.
  return (revents & POLLIN) != 0 && line_->InputWaiting() > 0;
}

void TVqCustomComm::HandleEvents(TDeviceEvents events) {
  // Events that arrive during WaitForString are dropped, not saved for later.
  if (!GetOpened() || waitingForString_) return;
  // OnData gets the whole number of bytes waiting, older unread ones included, and does not depend
  // on MonitorEvents. That mask filters OnCommEvent alone.
  if (events.Has(deChar) || events.Has(deFlag)) ReceiveData(GetCount(0));
  // The data handler may have closed the port; the second event must not follow then.
  if (!GetOpened()) return;
  TDeviceEvents monitored = events & MonitorEvents;
  if (OnCommEvent && !monitored.Empty()) OnCommEvent(this, monitored);
}

void TVqCustomComm::ReceiveData(uint32_t count) {
  if (!waitingForString_ && OnData) OnData(this, count);
}

// ---- port operations -----------------------------------------------------------------------

bool TVqCustomComm::GetLocked() const {
  // The flag is set around OnSend and OnRead, so sending or reading from inside those two raises
  // an error. OnData runs without it and may read.
  return !GetOpened() || inCallback_;
}

void TVqCustomComm::BeginUpdate() {
  RequireOpen();
  // A flag, not a counter: after two BeginUpdate calls the first EndUpdate already writes
  // everything.
  updating_ = true;
}

bool TVqCustomComm::EndUpdate() {
  RequireOpen();
  if (!updating_) return false;
  updating_ = false;
  // UpdateBuffers discards both queues, so unread input does not survive an update.
  return UpdateDCB() && UpdateBuffers();
}

bool TVqCustomComm::UpdateDCB() {
  RequireOpen();
  TDcb block = BuildDcb(Settings());
  if (!line_->Configure(DcbToLineConfig(block)))
    VqCommError(VqComErr::SInvalidDCB, VqComErr::kInvalidDCB);
  // Kept only once the line has accepted it. After a refusal the getters still show the last block
  // that worked.
  deviceDcb_ = block;
  dcbValid_ = true;
  return true;
}

bool TVqCustomComm::UpdateBuffers() {
  RequireOpen();
  // Both queues are discarded; the sizes stay settings (Linux sizes its queues itself).
  line_->FlushInput();
  line_->FlushOutput();
  rx_.clear();
  ResumeWatchIfRoom();
  return true;
}

bool TVqCustomComm::PurgeIn() {
  RequireOpen();
  // Discarded bytes still count as received, and must be counted before the queue is cleared. With
  // 100 read and 20 waiting, the total is 120 before and after the purge.
  received_ += GetCount(0);
  rx_.clear();
  line_->FlushInput();
  ResumeWatchIfRoom();
  return true;
}

bool TVqCustomComm::PurgeOut() {
  RequireOpen();
  line_->FlushOutput();
  return true;
}

uint32_t TVqCustomComm::GetCount(int index) {
  RequireOpen();
  // Adds the bytes already taken into rx_ to those still held by the line. An index other than 0
  // or 1 gives 0.
  if (index == 0) return static_cast<uint32_t>(rx_.size()) + line_->InputWaiting();
  if (index == 1) return line_->OutputWaiting();
  return 0;
}

uint32_t TVqCustomComm::GetTotalReceived() {
  if (!GetOpened()) return 0;
  return received_ + GetCount(0);
}

TCommStatus TVqCustomComm::GetCommStatus() {
  RequireOpen();
  return TCommStatus();  // Linux reports no hold states
}

TBaudRate TVqCustomComm::GetMaxBaud() {
  RequireOpen();
  return brCustom;  // any rate can be set (termios2)
}

void TVqCustomComm::ToggleBreak(TBreakStatus status) {
  RequireOpen();
  // brSet turns the condition on and any other status turns it off; the three methods below work
  // the same way.
  line_->SetBreak(status == brSet);
}

void TVqCustomComm::ToggleDTR(TBreakStatus status) {
  RequireOpen();
  line_->SetDTR(status == brSet);
}

void TVqCustomComm::ToggleRTS(TBreakStatus status) {
  RequireOpen();
  line_->SetRTS(status == brSet);
}

void TVqCustomComm::ToggleXonXoff(TBreakStatus status) {
  RequireOpen();
  line_->SetXonXoff(status == brSet);
}

// ---- sending and reading -------------------------------------------------------------------

uint32_t TVqCustomComm::SendDataEx(const void* data, uint32_t count, uint32_t timeoutMs) {
  if (!GetOpened()) {
    platform::ShowMessage(std::string(VqComErr::SCommClosed) + " " + DeviceName, "Erroro");
    return 0;
  }
  if (GetLocked()) VqCommError(VqComErr::SLockedSend, VqComErr::kLocked);
  if (count == 0) return 0;
  const auto* from = static_cast<const uint8_t*>(data);
  uint32_t sent = 0;
  // One deadline covers the whole call; progress does not extend it.
  auto start = Clock::now();
  while (sent < count && GetOpened()) {
    std::shared_ptr<SerialLine> keep = line_;
    // May accept only part of the data. The loop goes on from the first unsent byte, so a time-out
    // can return less than count.
    ptrdiff_t n = keep->Write(from + sent, count - sent);
    if (n < 0) VqCommWin32Error(VqComErr::SSendError, VqComErr::kSendError);
    // Raised after each write that did not fail, even one that took 0 bytes. The handler may close
    // the port, which ends the loop at its condition.
    HandleEvents(TDeviceEvents{deOutEmpty});
    if (n > 0) {
      sent += static_cast<uint32_t>(n);
      sent_ += static_cast<uint32_t>(n);
      if (OnSend) InCallback([&] { OnSend(this); });
      continue;
    }
    if (!WaitWithin(keep->Fd(), POLLOUT, start, timeoutMs)) break;
  }
  return sent;
}

uint32_t TVqCustomComm::SendData(const void* data, uint32_t count) {
  return SendDataEx(data, count, Buffers.OutputTimeout);
}

bool TVqCustomComm::SendByte(uint8_t value) { return SendData(&value, 1) == 1; }

bool TVqCustomComm::SendString(const std::string& text) {
  // True only if the full text was accepted in time; a partial send gives false although some
  // bytes went out.
  return SendData(text.data(), static_cast<uint32_t>(text.size())) == text.size();
}

uint32_t TVqCustomComm::TakeFromQueue(uint8_t* to, uint32_t count) {
  uint32_t n = static_cast<uint32_t>(std::min<size_t>(count, rx_.size()));
  std::copy_n(rx_.begin(), n, to);
  rx_.erase(rx_.begin(), rx_.begin() + n);
  // Taking bytes may make room in a full queue, so the paused watch can start again.
  if (n) ResumeWatchIfRoom();
  return n;
}

uint32_t TVqCustomComm::ReadDataEx(void* buffer, uint32_t count, uint32_t timeoutMs) {
  RequireOpen();
  if (GetLocked()) VqCommError(VqComErr::SLockedRead, VqComErr::kLocked);
  if (count == 0) return 0;
  auto* to = static_cast<uint8_t*>(buffer);
  uint32_t got = 0;
  auto start = Clock::now();
  while (got < count && GetOpened()) {
    std::shared_ptr<SerialLine> keep = line_;
    // Queued bytes are older than those on the line, so the line is read directly only when the
    // queue is empty.
    uint32_t n = TakeFromQueue(to + got, count - got);
    if (n == 0) {
      ptrdiff_t r = keep->Read(to + got, count - got);
      if (r < 0) VqCommWin32Error(VqComErr::SReadError, VqComErr::kReadError);
      n = static_cast<uint32_t>(r);
    }
    if (n > 0) {
      got += n;
      // Counted as they are handed over; bytes still waiting are added by GetTotalReceived.
      received_ += n;
      if (OnRead) InCallback([&] { OnRead(this); });
      continue;
    }
    if (!WaitWithin(keep->Fd(), POLLIN, start, timeoutMs)) break;
  }
  return got;
}

uint32_t TVqCustomComm::ReadData(void* buffer, uint32_t count) {
  return ReadDataEx(buffer, count, Buffers.InputTimeout);
}

bool TVqCustomComm::ReadByte(uint8_t& value) { return ReadData(&value, 1) == 1; }

bool TVqCustomComm::ReadString(std::string& text) {
  // Asks for just the bytes already waiting, so it does not wait for more; with none it clears the
  // text and returns false.
  uint32_t waiting = GetCount(0);
  text.assign(waiting, '\0');
  uint32_t n = waiting ? ReadData(text.data(), waiting) : 0;
  text.resize(n);
  return n > 0;
}

bool TVqCustomComm::ReadString(std::string& text, int32_t count) {
  // With too few bytes waiting, nothing is consumed and text stays unchanged, so the caller can
  // try again later.
  if (count < 1 || GetCount(0) < static_cast<uint32_t>(count)) return false;
  text.assign(static_cast<size_t>(count), '\0');
  uint32_t n = ReadData(text.data(), static_cast<uint32_t>(count));
  text.resize(n);
  return n == static_cast<uint32_t>(count);
}

bool TVqCustomComm::WaitForString(const std::vector<std::string>& strings, int lastIndex,
                                  uint32_t timeoutMs) {
  RequireOpen();
  if (GetLocked()) VqCommError(VqComErr::SLockedRead, VqComErr::kLocked);
  // A lastIndex past the end is cut to the last string. An empty list gives -1, so nothing can
  // match and the call ends by time-out, hang-up or closing.
  int last = std::min(lastIndex, static_cast<int>(strings.size()) - 1);
  // Resets the flag on every way out, exceptions included; otherwise the port would stay silent
  // after a failed read.
  struct Silence {
    bool& flag;
    explicit Silence(bool& f) : flag(f) { flag = true; }
    ~Silence() { flag = false; }
  } silence(waitingForString_);
  std::string text;
  auto start = Clock::now();
  for (;;) {
    uint8_t byte;
    // Takes one byte at a time without waiting, so whatever follows a match stays unread. Looking
    // for "OK" in "OK\r\n" returns after the K and leaves "\r\n" for the next read.
    if (ReadDataEx(&byte, 1, 0) == 1) {
      text.push_back(static_cast<char>(byte));
      for (int i = 0; i <= last; ++i)
        if (!strings[i].empty() && text.find(strings[i]) != std::string::npos) return true;
      continue;
    }
    // OnRead still runs during this wait and may close the port, so line_ must not be used before
    // this check.
    if (!GetOpened()) return false;
    int wait = -1;
    if (timeoutMs != 0) {
      int elapsed = ElapsedMs(start);
      if (elapsed >= static_cast<int>(timeoutMs)) return false;
      // With a limit of 1000 ms and 300 ms gone, poll waits at most 700; with timeoutMs 0, wait
      // stays -1 and poll has no limit.
      wait = static_cast<int>(timeoutMs) - elapsed;
    }
    short revents = WaitFd(line_->Fd(), POLLIN, wait);
    if (!(revents & POLLIN) && revents) return false;  // hung up
  }
}
