// The modem dial thread: one dial command, a wait on the thread's own event, the reply flags.
#include "app/connect/VqModemConnectThr.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "platform/DeviceThread.h"
#include "platform/WindowThread.h"

namespace {
constexpr char kCarriageReturn = '\r';
bool Contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}
}  // namespace

TVqModemConnectThr::TVqModemConnectThr(bool suspended) {
  if (!suspended) Start();
}

TVqModemConnectThr::~TVqModemConnectThr() {
  SetReplyEvent();
  if (thread_.joinable()) thread_.join();
}

void TVqModemConnectThr::Start() {
  {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
  }
  thread_ = std::thread([this] { Run(); });
}

void TVqModemConnectThr::Terminate() {
  std::lock_guard lock(mutex_);
  terminated_ = true;
}

bool TVqModemConnectThr::Terminated() const {
  std::lock_guard lock(mutex_);
  return terminated_;
}

void TVqModemConnectThr::SetReplyEvent() {
  {
    std::lock_guard lock(mutex_);
    eventSet_ = true;
  }
  replyEvent_.notify_all();
}

void TVqModemConnectThr::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

void TVqModemConnectThr::Run() {
  Execute();
  // The end handler and the release run on the window thread; nothing here touches the
  // object after the post.
  platform::PostToWindow([this] {
    OnTerminate(this);
    if (FreeOnTerminate) delete this;
  });
}

void TVqModemConnectThr::Execute() {
  if (!Port) return;
  DialCommand = "ATD" + Number + kCarriageReturn;
  // The event is this thread's own: no signal of another dial can end this wait, and one set
  // by the user before the wait began (an abandoned dial) is kept.
  platform::PostToDevice([this] { Bind(); });
  std::unique_lock lock(mutex_);
  const bool signalled = replyEvent_.wait_for(lock, std::chrono::milliseconds(DialWaitMs),
                                              [this] { return eventSet_; });
  WaitResult = signalled ? 0 : 1;
  lock.unlock();
  std::promise<void> unbound;
  platform::PostToDevice([this, &unbound] {
    Unbind();
    unbound.set_value();
  });
  unbound.get_future().wait();
}

void TVqModemConnectThr::Bind() {
  chained_ = Port->OnAllReceive;
  Port->OnAllReceive = TNewDevCom::TAllReceiveEvent::Of<&TVqModemConnectThr::DialReplyReceived>(this);
  bound_ = true;
  Port->SetTransmitEnabled(true);
  // The command is below 256 bytes: its length goes as one byte.
  Port->Transmit_Packed(reinterpret_cast<const uint8_t*>(DialCommand.data()),
                        static_cast<uint8_t>(std::min<size_t>(DialCommand.size(), 255)));
}

void TVqModemConnectThr::Unbind() {
  if (!bound_) return;
  bound_ = false;
  const auto own = TNewDevCom::TAllReceiveEvent::Of<&TVqModemConnectThr::DialReplyReceived>(this);
  if (Port->OnAllReceive == own) Port->OnAllReceive = chained_;
}

void TVqModemConnectThr::DialReplyReceived(const uint8_t* bytes, uint32_t count) {
  if (count == 0) return;
  uint32_t length = 0;
  while (length < count && bytes[length] != 0) ++length;
  bool outcome = false;
  {
    std::lock_guard lock(mutex_);
    Reply.append(reinterpret_cast<const char*>(bytes), length);
    const auto mark = [&outcome](uint8_t& flag) {
      flag = 1;
      outcome = true;
    };
    if (Contains(Reply, "CONNECT")) mark(Connect);
    if (Contains(Reply, "NOCARRIER") || Contains(Reply, "NO CARRIER")) mark(NoCarrier);
    if (Contains(Reply, "NODIALTONE") || Contains(Reply, "NO DIALTONE")) mark(NoDialTone);
    if (Contains(Reply, "BUSY")) mark(Busy);
    if (Contains(Reply, "ERROR")) mark(Error);
    if (Contains(Reply, "NO ANSWER")) mark(NoAnswer);
    if (outcome) eventSet_ = true;
  }
  if (outcome) replyEvent_.notify_all();
  // The handler bound before the dial (the search's reply parser) sees every block too.
  chained_(bytes, count);
}
