#include "platform/ReaderTurns.h"

#include <deque>
#include <map>
#include <utility>

#include "platform/DeviceThread.h"

namespace platform {
namespace {

struct Turns {
  bool held = false;
  std::deque<std::function<void()>> waiting;
};

// Device thread only: no lock.
std::map<const void*, Turns>& AllTurns() {
  static std::map<const void*, Turns> turns;
  return turns;
}

}  // namespace

void TakeReaderTurn(const void* reader, std::function<void()> start) {
  Turns& turns = AllTurns()[reader];
  if (turns.held) {
    turns.waiting.push_back(std::move(start));
    return;
  }
  turns.held = true;
  start();
}

void EndReaderTurn(const void* reader) {
  auto& all = AllTurns();
  const auto found = all.find(reader);
  if (found == all.end() || !found->second.held) return;
  Turns& turns = found->second;
  if (turns.waiting.empty()) {
    all.erase(found);
    return;
  }
  // The turn passes on at once; the next start runs outside the reporting reader's handler.
  std::function<void()> next = std::move(turns.waiting.front());
  turns.waiting.pop_front();
  PostToDevice(std::move(next));
}

}  // namespace platform
