#pragma once
// Errors of the serial driver. EVqDeviceError is raised inside the device-communication layer
// only; the port component catches it (no exception leaves that layer). The five text
// conversions raise EConvertError instead. Any thread.

#include <stdexcept>
#include <string>

class EVqDeviceError : public std::runtime_error {
 public:
  EVqDeviceError(const std::string& message, int errorCode)
      : std::runtime_error(message), ErrorCode(errorCode) {}
  int ErrorCode;
};

// The conversion error of the text conversion functions.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Message texts.
namespace VqComErr {
inline constexpr const char* SInvalidBaudRate = "'%s' is not a valid baud rate value.";
inline constexpr const char* SInvalidFlowControl = "'%s' is not a valid flow control value.";
inline constexpr const char* SInvalidDataBits = "'%s' is not a valid data bits value.";
inline constexpr const char* SInvalidParity = "'%s' is not a valid parity value.";
inline constexpr const char* SInvalidStopBits = "'%s' is not a valid stop bits value.";
inline constexpr const char* SDOpenError = "Не возможно открыть устройство %s";
inline constexpr const char* SCommOpened = "Устройство уже открыто.";
inline constexpr const char* SCommClosed = "Устройство не открыто.";
inline constexpr const char* SInvalidDCB = "Не возможно обновить контрольный блок устройства.";
inline constexpr const char* SInvalidIOSize = "Не возможно обновить буфер в.в.";
inline constexpr const char* SLockedSend = "Устройство закрыто. Не возможно произвести запись.";
inline constexpr const char* SLockedRead = "Устройство закрыто. Не возможно произвести чтение.";
inline constexpr const char* SNoCommandState = "Не существующая команда модема .";
inline constexpr const char* SEnumFailed = "Порт потерпел не удачу .";
inline constexpr const char* SReadError = "Не способен считать из порта.";
inline constexpr const char* SSendError = "Не способен записать в порт.";

// Error codes.
inline constexpr int kClosed = 1;
inline constexpr int kOpened = 2;
inline constexpr int kInvalidDCB = 3;
inline constexpr int kLocked = 5;
inline constexpr int kInvalidIOSize = 6;
inline constexpr int kNoCommandState = 7;
inline constexpr int kReadError = 10;
inline constexpr int kSendError = 11;
inline constexpr int kOpenError = 0xFFFF;
}  // namespace VqComErr

// Replaces the first "%s" of `format` by `value`.
std::string FormatMessageText(const std::string& format, const std::string& value);

// Raise EVqDeviceError(message, code).
[[noreturn]] void VqCommError(const std::string& message, int code);
// Raise EVqDeviceError with "%s (Win32 error %d: %s)" filled with the message, `errno` and
// its system text.
[[noreturn]] void VqCommWin32Error(const std::string& message, int code);
