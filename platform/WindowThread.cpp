#include "platform/WindowThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace platform {

void PostToWindow(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    task();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

bool OnWindowThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

}  // namespace platform
