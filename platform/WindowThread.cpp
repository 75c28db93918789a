#include "platform/WindowThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <deque>
#include <mutex>

namespace platform {

namespace {

// Tasks wait here under a mutex of our own; Qt's queued call only wakes the window thread.
// So the hand-over from the posting thread is visible to the thread sanitizer, which does not
// see Qt's own locking.
std::mutex& PostedMutex() {
  static std::mutex mutex;
  return mutex;
}
std::deque<std::function<void()>>& Posted() {
  static std::deque<std::function<void()>> tasks;
  return tasks;
}

void RunOnePosted() {
  std::function<void()> task;
  {
    std::lock_guard lock(PostedMutex());
    if (Posted().empty()) return;
    task = std::move(Posted().front());
    Posted().pop_front();
  }
  task();
}

}  // namespace

void PostToWindow(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    task();
    return;
  }
  // The wake-up is posted under the same mutex, so Qt's queued event is handed over visibly too.
  std::lock_guard lock(PostedMutex());
  Posted().push_back(std::move(task));
  QMetaObject::invokeMethod(app, [] { RunOnePosted(); }, Qt::QueuedConnection);
}

bool OnWindowThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

}  // namespace platform
