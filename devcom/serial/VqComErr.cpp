/*
 * Fills the driver's message texts and throws its device errors, adding the system's error number
 * and text where the caller asks for them.
 */
#include "devcom/serial/VqComErr.h"

#include <cerrno>
#include <cstring>

std::string FormatMessageText(const std::string& format, const std::string& value) {
  std::string text = format;
  auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

void VqCommError(const std::string& message, int code) { throw EVqDeviceError(message, code); }

void VqCommWin32Error(const std::string& message, int code) {
  // Copied first, as building the message may change errno.
  int number = errno;
  throw EVqDeviceError(message + " (Win32 error " + std::to_string(number) + ": " +
                           std::strerror(number) + ")",
                       code);
}
