#pragma once
// Objects that work on the device thread may still point at when their owner goes (the main
// window's devices, status relay and port components: a reader's timer, a family's DTR pulse
// hold them). They are handed over here and deleted only once the device thread has stopped
// and so has dropped every task, timer and watch that could reach them.
//
// Window thread only. The list is never destroyed, so what is still retired when the process
// ends stays reachable.

#include <functional>

// Keeps `release` (which deletes the retired objects) until StopDeviceThreadAndRelease.
void RetireUntilDeviceThreadStops(std::function<void()> release);

// Stops the device thread (what it still holds is dropped), then runs every release in the
// order they were retired. Called by the program entry after the windows are gone, and by
// tests. The device thread starts again on its next use.
void StopDeviceThreadAndRelease();
