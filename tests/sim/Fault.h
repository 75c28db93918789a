#pragma once
// Faults a simulated device shows on request. Plain values, any thread.

#include <cstdint>

namespace sim {

struct Fault {
  enum class Kind {
    Silent,           // ignore the next `times` frames addressed to the device (after
                      // answering `value` frames)
    CorruptSum,       // the reply's sum is off by one
    CutReply,         // the last `value` bytes of the reply never reach the line
    ShortenPayload,   // a framed reply carries `value` payload bytes fewer (sum still correct)
    LengthenPayload,  // a framed reply carries `value` payload bytes more (sum still correct)
    ForeignHeader,    // the reply's first byte is `value` instead of the master's address
    Delay,            // the reply leaves `value` ms later
    CorruptSumEvery,  // the sum of every `value`-th reply is off by one
  };
  Kind kind = Kind::Silent;
  int value = 0;
  int times = 1;  // how many replies (frames for Silent) it applies to
  int seen = 0;   // CorruptSumEvery: replies counted so far

  static Fault Silent(int frames) { return {Kind::Silent, 0, frames}; }
  // Answers the next `answered` frames, then ignores `frames`.
  static Fault SilentAfter(int answered, int frames) { return {Kind::Silent, answered, frames}; }
  static Fault CorruptSum(int replies = 1) { return {Kind::CorruptSum, 0, replies}; }
  static Fault CutReply(int bytes, int replies = 1) { return {Kind::CutReply, bytes, replies}; }
  static Fault ShortenPayload(int bytes, int replies = 1) {
    return {Kind::ShortenPayload, bytes, replies};
  }
  static Fault LengthenPayload(int bytes, int replies = 1) {
    return {Kind::LengthenPayload, bytes, replies};
  }
  static Fault ForeignHeader(uint8_t header, int replies = 1) {
    return {Kind::ForeignHeader, header, replies};
  }
  static Fault Delay(int milliseconds, int replies = 1) { return {Kind::Delay, milliseconds, replies}; }
  // `replies` is how many replies it corrupts.
  static Fault CorruptSumEvery(int nth, int replies = 1000000) {
    return {Kind::CorruptSumEvery, nth, replies};
  }
};

}  // namespace sim
