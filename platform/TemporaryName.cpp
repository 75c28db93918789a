/*
 * Builds a hidden sibling name for a target from the process id, a per-process counter and a
 * random salt.
 */
#include "platform/TemporaryName.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <random>

namespace platform {

std::string UniqueTemporaryName(const std::string& target) {
  static std::atomic<uint64_t> counter{0};
  // The counter separates calls within one process; the salt, drawn once, separates processes that
  // happen to have the same id.
  static const uint64_t salt = [] {
    std::random_device random;
    return (uint64_t{random()} << 32) ^ random();
  }();
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "/." + name + "." + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1)) + "-" + std::to_string(salt % 1'000'000'007) + ".tmp";
}

}  // namespace platform
