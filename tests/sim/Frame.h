#pragma once
// The network's frames as a device sees them: the 16-bit sum, request parsing and reply
// building. Pure functions, any thread.
//
// Request:  [destination][N][code][N-1 parameter bytes][source][sum low][sum high]
// Reply:    [master][N][N payload bytes][device address][sum low][sum high]
// The sum is the wrap-around 16-bit sum of every byte before it.

#include <cstdint>
#include <optional>

#include "tests/sim/Bytes.h"

namespace sim {

constexpr uint8_t kDefaultMaster = 240;
constexpr uint8_t kAdapterAddress = 203;
constexpr uint8_t kServiceAddress = 202;  // fixed destination of the 0x5A flash write
constexpr size_t kMaxPayload = 252;       // N + 3 must fit one byte

uint16_t Sum16(const uint8_t* data, size_t length);

struct Request {
  uint8_t destination = 0;
  uint8_t code = 0;
  uint8_t source = 0;
  Bytes parameters;  // the bytes between the code and the source
  Bytes raw;         // the whole frame as received
};

// Frame length for the header bytes at `p` (N + 5), or 0 when the first two bytes cannot start
// a request (destination 0 or above 238, N of 0).
size_t RequestLength(const uint8_t* p);

// The request at the start of `data` when all of its bytes are there and its sum checks.
std::optional<Request> ParseRequest(const uint8_t* data, size_t size);

// A request frame, as a master builds it (used by tests and the command's self-check).
Bytes BuildRequest(uint8_t destination, uint8_t code, const Bytes& parameters,
                   uint8_t source = kDefaultMaster);

// A framed reply: header, payload, trailer byte (the device's address), sum.
Bytes BuildReply(uint8_t master, const Bytes& payload, uint8_t trailer);

}  // namespace sim
