#pragma once
// The termios line: a serial device opened O_NOCTTY|O_NONBLOCK with TIOCEXCL and an exclusive
// advisory lock (flock: a second open fails, for root too; the lock goes with the descriptor),
// configured through termios2 (so any rate goes, not only the standard ones), modem lines through
// TIOCMGET/TIOCMBIS/TIOCMBIC. A device without modem lines (a pseudo-terminal) reports them
// Unsupported. Used by its port only (device thread). Owns the descriptor.

#include <memory>
#include <string>

#include "devcom/serial/SerialLine.h"

// The device path of a port name: a path as it stands, "COMn" as /dev/ttyS<n-1>, any other
// name under /dev.
std::string DevicePathOfPortName(const std::string& name);

// Opens the device of `name`; null with errno set on failure.
std::unique_ptr<SerialLine> OpenTermiosLine(const std::string& name);
