#pragma once
// Text conversions and timing helpers of the serial driver. Pure functions, any thread.
// The Str-to-value conversions raise EConvertError with the driver's texts.

#include <cstdint>
#include <string>

#include "devcom/serial/VqComTypes.h"

// Time for `bytes` at 10 bits a byte, rounded to the nearest ms, plus 1 ms.
uint32_t GetRXTimeout(uint32_t baud, uint32_t bytes);

char DataBitsToChar(TDataBits bits);
TDataBits CharToDataBits(char c);
std::string StopBitsToStr(TStopBits bits);
TStopBits StrToStopBits(const std::string& text);
std::string FlowControlToStr(TFlowControl flow);
TFlowControl StrToFlowControl(const std::string& text);
std::string ParityToStr(TParity parity);
TParity StrToParity(const std::string& text);
// Empty for brCustom.
std::string BaudRateToStr(TBaudRate rate);
// A table rate exactly; brCustom for any other all-digit text; else EConvertError.
TBaudRate StrToBaudRate(const std::string& text);

// The table index whose rate equals `value`, or brCustom.
TBaudRate BaudRateOfValue(uint32_t value);
// ASCII case-insensitive equality.
bool SameTextAscii(const std::string& a, const std::string& b);
