#pragma once
// TVqPortConfig: the port set-up dialog's choice, five indexes in this order: speed (into
// TBaudValue), data bits (TDataBits), stop bits (TStopBits), parity (TParity), flow control
// (TFlowControl). A plain value.

#include <cstdint>

struct TVqPortConfig {
  int32_t Speed = 0;
  int32_t DataBits = 0;
  int32_t StopBits = 0;
  int32_t Parity = 0;
  int32_t FlowControl = 0;
  bool operator==(const TVqPortConfig&) const = default;
};
