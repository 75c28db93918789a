/*
 * Runs one worker thread around poll(2) that takes posted tasks, ready descriptors and due timers
 * in turn. Callers change the tables in Impl under its mutex and, where the loop must react at
 * once, write to an eventfd that ends the poll. The loop copies what it needs under the mutex and
 * calls handlers with it released, so a handler may itself post, watch or stop timers. Stop sets a
 * flag that the loop checks between steps, and clears the tables so that Instance can start a
 * thread again.
 */
#include "platform/DeviceThread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {
using Clock = std::chrono::steady_clock;

struct WatchEntry {
  int fd;
  short events;
  // Shared, so a running call keeps its function alive when the handler drops its own watch.
  std::shared_ptr<std::function<void(short)>> onReady;
};

struct TimerEntry {
  Clock::time_point due;
  std::chrono::milliseconds period;
  bool periodic;
  std::shared_ptr<DeviceThread::Task> onTick;
};
}  // namespace

struct DeviceThread::Impl {
  std::mutex mutex;
  std::condition_variable idle;  // signalled when a watch call ends
  std::deque<Task> tasks;
  std::map<WatchId, WatchEntry> watches;
  std::map<TimerId, TimerEntry> timers;
  // Serves watches and timers alike. It starts at 1 because 0 in `dispatchingWatch` means that no
  // handler runs.
  uint64_t nextId = 1;
  WatchId dispatchingWatch = 0;
  bool running = false;
  bool stopping = false;
  int wakeFd = -1;
  std::thread thread;
  std::thread::id threadId;

  // The eventfd keeps its count until read, so a wake sent after the loop released the mutex but
  // before it polls still ends that poll.
  void Wake() {
    uint64_t one = 1;
    ssize_t r = ::write(wakeFd, &one, sizeof one);
    (void)r;
  }

  void Start() {
    {
      std::lock_guard lock(mutex);
      wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
      running = true;
      stopping = false;
    }
    thread = std::thread([this] { Loop(); });
    // Waits until the new thread has stored its id, which IsCurrent and Unwatch compare against.
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return threadId != std::thread::id(); });
  }

  void Loop() {
    {
      std::lock_guard lock(mutex);
      threadId = std::this_thread::get_id();
    }
    idle.notify_all();
    // fds[i] and ids[i] belong together; slot 0 is the wake descriptor and has no watch.
    std::vector<pollfd> fds;
    std::vector<WatchId> ids;
    for (;;) {
      int timeoutMs = -1;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        CollectWatches(fds, ids);
        if (!tasks.empty()) {
          timeoutMs = 0;
        } else if (!timers.empty()) {
          auto first = std::min_element(timers.begin(), timers.end(), [](auto& a, auto& b) {
                         return a.second.due < b.second.due;
                       })->second.due;
          // Rounded up: 2.3 ms left gives 3, since 2 would wake before the timer is due. An
          // overdue timer gives 0.
          auto wait = std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now());
          timeoutMs = static_cast<int>(std::max<int64_t>(0, wait.count()));
        }
      }
      int n = ::poll(fds.data(), fds.size(), timeoutMs);
      if (n > 0 && (fds[0].revents & POLLIN)) {
        uint64_t count;
        // The descriptor does not block, so reading until failure empties it; left readable, it
        // would end the next poll at once.
        while (::read(wakeFd, &count, sizeof count) > 0) {
        }
      }
      RunTasks();
      // These results are older than the tasks just run, so DispatchWatch looks each id up again.
      if (n > 0) {
        for (size_t i = 1; i < fds.size(); ++i)
          if (fds[i].revents) DispatchWatch(ids[i], fds[i].revents);
      }
      RunDueTimers();
    }
  }

  // The poll set: the wake descriptor first, then every watch that wants events. Under mutex.
  void CollectWatches(std::vector<pollfd>& fds, std::vector<WatchId>& ids) {
    fds.assign(1, pollfd{wakeFd, POLLIN, 0});
    ids.assign(1, 0);
    for (const auto& [id, w] : watches) {
      // poll reports errors and hang-ups even for an empty event mask, so a muted watch is left
      // out altogether.
      if (w.events == 0) continue;
      fds.push_back(pollfd{w.fd, w.events, 0});
      ids.push_back(id);
    }
  }

  // Hands over what is ready on the watched descriptors now, without waiting.
  void DispatchReady() {
    std::vector<pollfd> fds;
    std::vector<WatchId> ids;
    {
      std::lock_guard lock(mutex);
      CollectWatches(fds, ids);
    }
    // Leaves out slot 0, so a pending wake stays for the main loop's poll.
    if (fds.size() < 2 || ::poll(fds.data() + 1, fds.size() - 1, 0) <= 0) return;
    for (size_t i = 1; i < fds.size(); ++i)
      if (fds[i].revents) DispatchWatch(ids[i], fds[i].revents);
  }

  void RunTasks() {
    std::deque<Task> batch;
    {
      std::lock_guard lock(mutex);
      // Tasks posted from here on wait for the next turn, so a task that reposts itself cannot
      // starve descriptors and timers.
      batch.swap(tasks);
    }
    for (auto& task : batch) {
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
      }
      task();
    }
  }

  void DispatchWatch(WatchId id, short revents) {
    std::shared_ptr<std::function<void(short)>> fn;
    {
      std::lock_guard lock(mutex);
      auto it = watches.find(id);
      if (it == watches.end() || stopping) return;
      fn = it->second.onReady;
      // Set under the same lock as the look-up: an Unwatch on another thread either removes the
      // watch first or sees this id and waits.
      dispatchingWatch = id;
    }
    (*fn)(revents);
    {
      std::lock_guard lock(mutex);
      dispatchingWatch = 0;
    }
    idle.notify_all();
  }

  // Runs the timers due now. Bytes that arrived before they came due are handed over first,
  // however long this turn's tasks took: a reply that came before its time-out counts.
  void RunDueTimers() {
    {
      std::lock_guard lock(mutex);
      const auto now = Clock::now();
      if (stopping || std::none_of(timers.begin(), timers.end(),
                                   [now](const auto& t) { return t.second.due <= now; }))
        return;
    }
    DispatchReady();
    // One time serves the whole pass: a timer that a handler starts comes due after it, so the
    // pass ends.
    const auto now = Clock::now();
    for (;;) {
      std::shared_ptr<Task> tick;
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        auto due = timers.end();
        // The earliest due timer goes first, and among equals the one with the lowest id. The
        // search starts afresh each time because a handler may change the map.
        for (auto it = timers.begin(); it != timers.end(); ++it)
          if (it->second.due <= now && (due == timers.end() || it->second.due < due->second.due))
            due = it;
        if (due == timers.end()) return;
        tick = due->second.onTick;
        if (due->second.periodic) {
          due->second.due += due->second.period;
          // Small delays keep the rhythm and long ones drop the missed ticks. With period 10 and
          // due 100, a tick at 104 sets 110; at 135, 110 is already past, so the next is 145.
          if (due->second.due < now) due->second.due = now + due->second.period;
        } else {
          timers.erase(due);
        }
      }
      (*tick)();
    }
  }
};

DeviceThread::DeviceThread() : impl_(new Impl) {}
DeviceThread::~DeviceThread() { Stop(); }

DeviceThread& DeviceThread::Instance() {
  // Never destroyed: plug-ins and static objects may still post while the process ends.
  static DeviceThread* instance = new DeviceThread;
  std::unique_lock lock(instance->impl_->mutex);
  if (!instance->impl_->running) {
    // Start takes this mutex itself, and so does the new thread it waits for; holding it here
    // would deadlock.
    lock.unlock();
    static std::mutex startMutex;
    std::lock_guard start(startMutex);
    if (!instance->impl_->running) instance->impl_->Start();
  }
  return *instance;
}

void DeviceThread::Post(Task task) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->tasks.push_back(std::move(task));
  }
  impl_->Wake();
}

bool DeviceThread::IsCurrent() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->running && std::this_thread::get_id() == impl_->threadId;
}

DeviceThread::WatchId DeviceThread::Watch(int fd, short events,
                                          std::function<void(short)> onReady) {
  WatchId id;
  {
    std::lock_guard lock(impl_->mutex);
    id = impl_->nextId++;
    impl_->watches[id] = WatchEntry{
        fd, events, std::make_shared<std::function<void(short)>>(std::move(onReady))};
  }
  impl_->Wake();
  return id;
}

void DeviceThread::SetWatchEvents(WatchId id, short events) {
  {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->watches.find(id);
    if (it == impl_->watches.end()) return;
    it->second.events = events;
  }
  impl_->Wake();
}

void DeviceThread::Unwatch(WatchId id) {
  std::unique_lock lock(impl_->mutex);
  impl_->watches.erase(id);
  // On the device thread a handler that drops its own watch would wait for itself.
  if (std::this_thread::get_id() != impl_->threadId)
    impl_->idle.wait(lock, [&] { return impl_->dispatchingWatch != id; });
  lock.unlock();
  impl_->Wake();
}

DeviceThread::TimerId DeviceThread::StartTimer(std::chrono::milliseconds period, bool periodic,
                                               Task onTick) {
  if (period < std::chrono::milliseconds(1)) period = std::chrono::milliseconds(1);
  TimerId id;
  {
    std::lock_guard lock(impl_->mutex);
    id = impl_->nextId++;
    impl_->timers[id] = TimerEntry{Clock::now() + period, period, periodic,
                                   std::make_shared<Task>(std::move(onTick))};
  }
  impl_->Wake();
  return id;
}

void DeviceThread::StopTimer(TimerId id) {
  // Needs no wake: at worst the poll ends at the old due time and nothing is due.
  std::lock_guard lock(impl_->mutex);
  impl_->timers.erase(id);
}

void DeviceThread::Stop() {
  std::thread worker;
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->running) return;
    impl_->stopping = true;
    worker = std::move(impl_->thread);
  }
  impl_->Wake();
  if (worker.get_id() == std::this_thread::get_id()) {
    worker.detach();  // stopped from its own task: the loop ends after it
  } else {
    worker.join();
  }
  std::lock_guard lock(impl_->mutex);
  impl_->running = false;
  // Start waits for an id other than this empty one; an old id would let it return too early.
  impl_->threadId = std::thread::id();
  impl_->tasks.clear();
  impl_->watches.clear();
  impl_->timers.clear();
  ::close(impl_->wakeFd);
  impl_->wakeFd = -1;
}

void PostToDevice(std::function<void()> task) { DeviceThread::Instance().Post(std::move(task)); }
// Goes through Instance, so even asking starts the thread when it is not running.
bool OnDeviceThread() { return DeviceThread::Instance().IsCurrent(); }

}  // namespace platform
