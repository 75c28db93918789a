/*
 * Runs the given steps one after another; guarding covers exceptions derived from std::exception,
 * and anything else thrown still ends the steps.
 */
#include "plugins/views/common/GuardedFills.h"

#include <exception>

#include "platform/MessageService.h"

namespace views {

void RunFills(bool guarded, std::span<const std::function<void()>> fills) {
  for (const std::function<void()>& fill : fills) {
    if (!guarded) {
      fill();
      continue;
    }
    try {
      fill();
    } catch (const std::exception& error) {
      platform::ShowMessage(error.what(), "", platform::MsgButtons::OK, platform::MsgIcon::Error);
    }
  }
}

}  // namespace views
