#pragma once
// The device network's request frame and its 16-bit sum. Pure functions: any thread.
//
// Request:  [destination][N][code][N-1 parameter bytes][source][sum low][sum high]
// Data reply: [master][N][N payload bytes][one summed byte][sum low][sum high]
// The sum is the 16-bit wrap-around sum of the bytes before it.

#include <cstddef>
#include <cstdint>

namespace netframe {

constexpr size_t kOffDestination = 0;
constexpr size_t kOffLength = 1;
constexpr size_t kOffCode = 2;
constexpr size_t kOffParams = 3;
// Bytes of a frame besides its parameters: destination, N, code, source, two sum bytes.
constexpr size_t kOverhead = 6;
// A frame's length travels in one byte (the echo is awaited as one packet of that length).
constexpr size_t kMaxFrame = 255;
constexpr size_t kMaxParams = kMaxFrame - kOverhead;

constexpr size_t kReplyOffAddress = 0;
constexpr size_t kReplyOffLength = 1;
constexpr size_t kReplyOffPayload = 2;
constexpr size_t kReplyHeader = 2;
// N + 3 (payload, summed byte, sum) must fit one byte: longer headers are foreign.
constexpr uint8_t kMaxReplyPayload = 252;

// Wrap-around sum of `length` bytes starting from 0.
uint16_t Sum(const uint8_t* data, size_t length);

// Writes the frame into `out` (kMaxFrame bytes) and returns its length, or 0 when the
// parameters do not fit one frame (nothing is written then).
size_t Build(uint8_t* out, uint8_t destination, uint8_t code, const uint8_t* params,
             size_t paramLength, uint8_t source);

}  // namespace netframe
