/*
 * Turns the driver's enumerations into text and back, and works out transfer times. Enumeration
 * values index the tables of VqComTypes.h directly, so a table and its enumeration must keep the
 * same order. The string-returning conversions give an empty string for a value without text,
 * while text that cannot be parsed ends in ConvertError, which throws.
 */
#include "devcom/serial/VqComConvert.h"

#include <cctype>

#include "devcom/serial/VqComErr.h"

namespace {
[[noreturn]] void ConvertError(const char* format, const std::string& value) {
  throw EConvertError(FormatMessageText(format, value));
}

// The index of the table entry equal to `text` without regard to case.
template <size_t N>
int32_t IndexOfText(const std::array<const char*, N>& table, const std::string& text,
                    const char* error) {
  for (size_t i = 0; i < N; ++i)
    if (SameTextAscii(text, table[i])) return static_cast<int32_t>(i);
  ConvertError(error, text);
}
}  // namespace

uint32_t GetRXTimeout(uint32_t baud, uint32_t bytes) {
  if (baud == 0) baud = 1;
  // Ten bits a byte times 1000 ms gives 10000; the product is 64-bit because large byte counts
  // would overflow 32 bits. For 100 bytes at 9600 baud, (1000000 + 4800) / 9600 is 104, and the
  // result 105.
  uint64_t tenths = uint64_t{bytes} * 10000;
  return static_cast<uint32_t>((tenths + baud / 2) / baud) + 1;
}

char DataBitsToChar(TDataBits bits) { return static_cast<char>('4' + bits); }

TDataBits CharToDataBits(char c) {
  if (c < '4' || c > '8') ConvertError(VqComErr::SInvalidDataBits, std::string(1, c));
  return static_cast<TDataBits>(c - '4');
}

std::string StopBitsToStr(TStopBits bits) {
  switch (bits) {
    case sb1: return "1";
    case sb1p5: return "1.5";
    case sb2: return "2";
  }
  return "";
}

TStopBits StrToStopBits(const std::string& text) {
  for (TStopBits b : {sb1, sb1p5, sb2})
    if (text == StopBitsToStr(b)) return b;
  ConvertError(VqComErr::SInvalidStopBits, text);
}

bool SameTextAscii(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts matter: toupper is undefined for a negative char other than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string FlowControlToStr(TFlowControl flow) {
  // fcCustom lies past the end of the four-entry table, so it must not reach the lookup.
  if (flow < fcNone || flow > fcSoftware) return "";
  return STR_FLOWCONTROL[flow];
}

TFlowControl StrToFlowControl(const std::string& text) {
  return static_cast<TFlowControl>(IndexOfText(STR_FLOWCONTROL, text, VqComErr::SInvalidFlowControl));
}

std::string ParityToStr(TParity parity) {
  if (parity < paNone || parity > paSpace) return "";
  return STR_PARITY[parity];
}

TParity StrToParity(const std::string& text) {
  return static_cast<TParity>(IndexOfText(STR_PARITY, text, VqComErr::SInvalidParity));
}

std::string BaudRateToStr(TBaudRate rate) {
  if (rate < br110 || rate >= brCustom) return "";
  return std::to_string(TBaudValue[rate]);
}

TBaudRate StrToBaudRate(const std::string& text) {
  for (size_t i = 0; i < TBaudValue.size(); ++i)
    if (text == std::to_string(TBaudValue[i])) return static_cast<TBaudRate>(i);
  // Reached after the table search, which compares text: "9600" is br9600 by then, "12345" and
  // "09600" become brCustom, and empty text raises the error.
  bool digits = !text.empty();
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (digits) return brCustom;
  ConvertError(VqComErr::SInvalidBaudRate, text);
}

TBaudRate BaudRateOfValue(uint32_t value) {
  for (size_t i = 0; i < TBaudValue.size(); ++i)
    if (TBaudValue[i] == value) return static_cast<TBaudRate>(i);
  return brCustom;
}
