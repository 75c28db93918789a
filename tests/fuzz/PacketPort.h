#pragma once
// The port component as the protocol engine sees it, for the fuzz targets that drive the engine:
// packet lengths and the packet event, no line (PacketPort.cpp defines TNewDevCom's members as
// no-ops). Deliver hands one packet of the length the engine asks for, in a buffer of exactly
// that size, as the port component assembles it, so a read outside the packet shows up under
// AddressSanitizer.
//
// The fuzzer's thread is the only one: engines driven through it run with their timers off.
// An engine takes a reply only while a frame of its own is out, which its send step (a timer
// step) marks: SentEngine marks it before every packet instead.

#include <cstddef>
#include <cstdint>

#include "devcom/port/NewDevCom.h"
#include "devcom/protocol/NewNetGk.h"

namespace fuzzport {

// The packet length the engine asks for now, kept within the port's 1..1001.
size_t Wanted(const TNewDevCom& port);

// Hands the engine one packet of Wanted(port) bytes taken from data[at..]; advances `at`.
// Returns false (nothing handed) when fewer bytes are left.
bool Deliver(TNewDevCom& port, const uint8_t* data, size_t size, size_t& at);

// A protocol engine (TNewNetGk or a derived reader) with its frame out.
template <typename Engine>
struct SentEngine : Engine {
  void FrameSent() { this->InFlight = true; }
};

// Deliver to an engine whose frame is out, as after its send step.
template <typename Engine>
bool Deliver(SentEngine<Engine>& engine, TNewDevCom& port, const uint8_t* data, size_t size,
             size_t& at) {
  engine.FrameSent();
  return Deliver(port, data, size, at);
}

}  // namespace fuzzport
