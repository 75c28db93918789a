/*
 * Keeps one process-wide opener behind a mutex; the getter returns a copy, so the opener itself
 * runs after the lock is released, and an empty one gives way to OpenTermiosLine.
 */
#include "devcom/serial/SerialLine.h"

#include <mutex>

#include "devcom/serial/TermiosLine.h"

namespace {
std::mutex openerMutex;
SerialLineOpener& InstalledOpener() {
  static SerialLineOpener opener;
  return opener;
}
}  // namespace

void SetDefaultSerialLineOpener(SerialLineOpener opener) {
  std::lock_guard lock(openerMutex);
  InstalledOpener() = std::move(opener);
}

SerialLineOpener DefaultSerialLineOpener() {
  std::lock_guard lock(openerMutex);
  if (InstalledOpener()) return InstalledOpener();
  return [](const std::string& name) { return OpenTermiosLine(name); };
}
