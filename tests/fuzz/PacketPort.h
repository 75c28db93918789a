#pragma once
// The port component as the protocol engine sees it, for the fuzz targets that drive the engine:
// packet lengths and the packet event, no line (PacketPort.cpp defines TNewDevCom's members as
// no-ops). Deliver hands one packet of the length the engine asks for, in a buffer of exactly
// that size, as the port component assembles it, so a read outside the packet shows up under
// AddressSanitizer.
//
// The fuzzer's thread is the only one: engines driven through it run with their timers off.

#include <cstddef>
#include <cstdint>

#include "devcom/port/NewDevCom.h"

namespace fuzzport {

// The packet length the engine asks for now, kept within the port's 1..1001.
size_t Wanted(const TNewDevCom& port);

// Hands the engine one packet of Wanted(port) bytes taken from data[at..]; advances `at`.
// Returns false (nothing handed) when fewer bytes are left.
bool Deliver(TNewDevCom& port, const uint8_t* data, size_t size, size_t& at);

}  // namespace fuzzport
