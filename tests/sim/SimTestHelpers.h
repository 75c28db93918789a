/*
 * Builds byte strings for requests and expected answers from text, hex digits and numbers, and
 * takes framed replies apart again. Tests join the pieces with Concat, feed them to the network
 * and pass the answer to Payload.
 */
#pragma once
// Small helpers for the simulator's own tests.

#include <gtest/gtest.h>

#include <string>

#include "tests/sim/Sim.h"

namespace simtest {

inline sim::Bytes Hex(const std::string& text) {
  sim::Bytes out;
  for (size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // Digits are taken in pairs and a lone last digit is dropped.
    out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

inline sim::Bytes Text(const std::string& text) { return sim::Bytes(text.begin(), text.end()); }

// Checks a framed reply to `master` and returns its payload.
inline sim::Bytes Payload(const sim::Bytes& reply, uint8_t master = 240) {
  EXPECT_GE(reply.size(), 5u);
  // EXPECT checks do not return, so the size is tested again before any indexing.
  if (reply.size() < 5) return {};
  EXPECT_EQ(reply[0], master);
  EXPECT_EQ(reply.size(), reply[1] + 5u);
  if (reply.size() != reply[1] + 5u) return {};
  uint16_t sum = 0;
  // The 16-bit sum covers all but the last two bytes, which hold it low byte first.
  for (size_t i = 0; i + 2 < reply.size(); ++i) sum = static_cast<uint16_t>(sum + reply[i]);
  EXPECT_EQ(sum, reply[reply.size() - 2] | reply[reply.size() - 1] << 8) << "sum of the reply";
  return sim::Bytes(reply.begin() + 2, reply.begin() + 2 + reply[1]);
}

inline sim::Bytes LE(uint64_t value, size_t width) {
  sim::Bytes out;
  sim::AppendLE(out, value, width);
  return out;
}

inline sim::Bytes Concat(std::initializer_list<sim::Bytes> parts) {
  sim::Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace simtest
