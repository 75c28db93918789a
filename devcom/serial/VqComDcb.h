#pragma once
// The driver's control block, kept in the Windows encoding (flow word bits, character size,
// parity and stop-bit codes, event characters), and its translation to a line configuration
// the line backends apply. Pure functions, any thread.

#include <cstdint>

#include "devcom/serial/SerialLine.h"
#include "devcom/serial/VqComTypes.h"

namespace dcb {
inline constexpr uint32_t fBinary = 0x0001;
inline constexpr uint32_t fParity = 0x0002;
inline constexpr uint32_t fOutxCtsFlow = 0x0004;
inline constexpr uint32_t fOutxDsrFlow = 0x0008;
inline constexpr uint32_t fDtrControlMask = 0x0030;
inline constexpr int kDtrControlShift = 4;
inline constexpr uint32_t fDsrSensitivity = 0x0040;
inline constexpr uint32_t fTXContinueOnXoff = 0x0080;
inline constexpr uint32_t fOutX = 0x0100;
inline constexpr uint32_t fInX = 0x0200;
inline constexpr uint32_t fErrorChar = 0x0400;
inline constexpr uint32_t fNull = 0x0800;
inline constexpr uint32_t fRtsControlMask = 0x3000;
inline constexpr int kRtsControlShift = 12;
inline constexpr uint32_t fAbortOnError = 0x4000;
// The bits the options add, removed before the flow word is decoded.
inline constexpr uint32_t kOptionBits =
    fParity | fDsrSensitivity | fTXContinueOnXoff | fErrorChar | fNull | fAbortOnError;
}  // namespace dcb

struct TDcb {
  uint32_t BaudRate = 0;
  uint32_t Flags = 0;
  uint16_t XonLim = 0;
  uint16_t XoffLim = 0;
  uint8_t ByteSize = 0;
  uint8_t Parity = 0;    // TParity
  uint8_t StopBits = 0;  // TStopBits
  char XonChar = 0;
  char XoffChar = 0;
  char ErrorChar = 0;
  char EofChar = 0;
  char EvtChar = 0;
  bool operator==(const TDcb&) const = default;
};

// The flow word of a flow-control choice (with the two line fields used by fcCustom).
uint32_t FlowWord(TFlowControl flow, TFlowSettings cts, TFlowSettings dtr);
// Adds the option bits to a flow word.
uint32_t AddOptionBits(uint32_t flags, TCommOptions options);

// Decoding a device's block.
TFlowControl DecodeFlowControl(uint32_t flags);
TFlowSettings DecodeCTSSettings(uint32_t flags);
TFlowSettings DecodeDTRSettings(uint32_t flags);
TCommOptions DecodeCommOptions(uint32_t flags);

// Everything the block is built from.
struct TDcbSettings {
  uint32_t baudValue = 9600;
  TFlowControl flow = fcNone;
  TFlowSettings cts = fsDisable;
  TFlowSettings dtr = fsDisable;
  TCommOptions options;
  uint16_t inputSize = 2048;
  TDataBits dataBits = db8;
  TParity parity = paOdd;
  TStopBits stopBits = sb1;
  char xonChar = 0x11, xoffChar = 0x13, errorChar = 0, eofChar = 0, eventChar = 0x0A;
};
TDcb BuildDcb(const TDcbSettings& settings);

// What a line can carry of a block. Left out (kept in the block, nothing on the line): 4 data
// bits, DSR output flow and DTR handshake, DSR sensitivity, abort on error, discard null,
// error-character replacement, continue-on-Xoff. DTR and RTS take the levels their control
// fields give at rest (0 = low), so every write drops them under fcNone.
SerialLineConfig DcbToLineConfig(const TDcb& block);
