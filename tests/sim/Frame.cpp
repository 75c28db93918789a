/*
 * Turns raw bytes into checked requests and builds requests and replies that carry the same 16-bit
 * sum. ParseRequest gets the frame length from RequestLength first, then compares the sum, and
 * copies the fields out only when both hold.
 */
#include "tests/sim/Frame.h"

namespace sim {

uint16_t Sum16(const uint8_t* data, size_t length) {
  uint16_t sum = 0;
  for (size_t i = 0; i < length; ++i) sum = static_cast<uint16_t>(sum + data[i]);
  return sum;
}

size_t RequestLength(const uint8_t* p) {
  if (p[0] == 0 || p[0] > 238 || p[1] == 0) return 0;
  return static_cast<size_t>(p[1]) + 5;
}

std::optional<Request> ParseRequest(const uint8_t* data, size_t size) {
  if (size < 2) return std::nullopt;
  const size_t length = RequestLength(data);
  if (length == 0 || size < length) return std::nullopt;
  // With N = 3 the length is 8 and summed is 6: the parameters are data[3] and data[4], the source
  // is data[5], the sum data[6] and data[7].
  const size_t summed = length - 2;
  if (Sum16(data, summed) != GetLE(data + summed, 2)) return std::nullopt;
  Request request;
  request.destination = data[0];
  request.code = data[2];
  request.parameters.assign(data + 3, data + summed - 1);
  request.source = data[summed - 1];
  request.raw.assign(data, data + length);
  return request;
}

Bytes BuildRequest(uint8_t destination, uint8_t code, const Bytes& parameters, uint8_t source) {
  Bytes frame{destination, static_cast<uint8_t>(parameters.size() + 1), code};
  frame.insert(frame.end(), parameters.begin(), parameters.end());
  frame.push_back(source);
  AppendLE(frame, Sum16(frame.data(), frame.size()), 2);
  return frame;
}

Bytes BuildReply(uint8_t master, const Bytes& payload, uint8_t trailer) {
  Bytes frame{master, static_cast<uint8_t>(payload.size())};
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.push_back(trailer);
  AppendLE(frame, Sum16(frame.data(), frame.size()), 2);
  return frame;
}

}  // namespace sim
