/*
 * Builds the driver's control block from its settings, decodes a flow word back into settings, and
 * reduces a block to what a line applies. BuildDcb takes the base word from FlowWord and then lets
 * AddOptionBits add to it; the decoders mask the same bits out again. Both directions rely on the
 * numeric values of the enumerations being the codes stored in the block, so reordering an
 * enumeration changes the encoding.
 */
#include "devcom/serial/VqComDcb.h"

using namespace dcb;

uint32_t FlowWord(TFlowControl flow, TFlowSettings cts, TFlowSettings dtr) {
  switch (flow) {
    case fcNone: return 0x0001;
    // fBinary, fOutxCtsFlow and 3 (fsToggle) in the RTS field; the fcDTR word has the same form
    // with fOutxDsrFlow and the DTR field.
    case fcCTS: return 0x3005;
    case fcDTR: return 0x0039;
    case fcSoftware: return 0x0301;
    case fcCustom: break;
  }
  // Custom flow is composed from the two fields: cts fsHandshake with dtr fsEnable gives 0x201D.
  uint32_t word = fBinary;
  if (cts != fsDisable) word |= fOutxCtsFlow;
  if (dtr != fsDisable) word |= fOutxDsrFlow;
  word |= static_cast<uint32_t>(cts) << kRtsControlShift;
  word |= static_cast<uint32_t>(dtr) << kDtrControlShift;
  return word;
}

uint32_t AddOptionBits(uint32_t flags, TCommOptions options) {
  // Sets the DTR field to fsEnable only when it is 0, so a handshake or toggle mode already chosen
  // stays as it is.
  if (options.Has(coLeaveDTROpen) && (flags & fDtrControlMask) == 0) flags |= 0x0010;
  if (options.Has(coParityCheck)) flags |= fParity;
  if (options.Has(coDSRSensitivity)) flags |= fDsrSensitivity;
  if (options.Has(coErrorChar)) flags |= fErrorChar;
  if (options.Has(coDiscardNull)) flags |= fNull;
  if (options.Has(coAbortOnError)) flags |= fAbortOnError;
  if (options.Has(coTXContinueOnXOff)) flags |= fTXContinueOnXoff;
  return flags;
}

TFlowControl DecodeFlowControl(uint32_t flags) {
  // The presets match only as whole words, so option bits go first: 0x3007, CTS flow with parity
  // check, becomes 0x3005.
  switch (flags & ~kOptionBits) {
    case 0x3005: return fcCTS;
    case 0x0039: return fcDTR;
    case 0x0301: return fcSoftware;
    case 0x0001: return fcNone;
    default: return fcCustom;
  }
}

TFlowSettings DecodeCTSSettings(uint32_t flags) {
  // A two-bit field yields 0 to 3, and each of these is a TFlowSettings member.
  return static_cast<TFlowSettings>((flags & fRtsControlMask) >> kRtsControlShift);
}

TFlowSettings DecodeDTRSettings(uint32_t flags) {
  return static_cast<TFlowSettings>((flags & fDtrControlMask) >> kDtrControlShift);
}

TCommOptions DecodeCommOptions(uint32_t flags) {
  TCommOptions options;
  if (flags & 0x0010) options.Include(coLeaveDTROpen);
  if (flags & fParity) options.Include(coParityCheck);
  if (flags & fDsrSensitivity) options.Include(coDSRSensitivity);
  if (flags & fErrorChar) options.Include(coErrorChar);
  if (flags & fNull) options.Include(coDiscardNull);
  if (flags & fAbortOnError) options.Include(coAbortOnError);
  if (flags & fTXContinueOnXoff) options.Include(coTXContinueOnXOff);
  return options;
}

TDcb BuildDcb(const TDcbSettings& s) {
  TDcb block;
  block.Flags = AddOptionBits(FlowWord(s.flow, s.cts, s.dtr), s.options);
  block.BaudRate = s.baudValue;
  block.XonLim = static_cast<uint16_t>(s.inputSize / 4);
  block.XoffLim = static_cast<uint16_t>(s.inputSize / 4);
  // db4 has the value 0, so adding 4 gives the real bit count: db8 becomes 8.
  block.ByteSize = static_cast<uint8_t>(s.dataBits + 4);
  block.Parity = static_cast<uint8_t>(s.parity);
  block.StopBits = static_cast<uint8_t>(s.stopBits);
  block.XonChar = s.xonChar;
  block.XoffChar = s.xoffChar;
  block.ErrorChar = s.errorChar;
  block.EofChar = s.eofChar;
  block.EvtChar = s.eventChar;
  return block;
}

SerialLineConfig DcbToLineConfig(const TDcb& block) {
  SerialLineConfig config;
  config.baud = block.BaudRate;
  config.dataBits = block.ByteSize;
  config.parity = static_cast<TParity>(block.Parity);
  config.stopBits = static_cast<TStopBits>(block.StopBits);
  uint32_t rtsField = (block.Flags & fRtsControlMask) >> kRtsControlShift;
  uint32_t dtrField = (block.Flags & fDtrControlMask) >> kDtrControlShift;
  // The line has one switch for both directions, so either the CTS bit or RTS handshake turns it
  // on. The fcCTS word 0x3005 does so by its CTS bit, while its RTS field 3 leaves config.rts
  // false.
  config.ctsRtsFlow = (block.Flags & fOutxCtsFlow) != 0 || rtsField == fsHandshake;
  config.xonOutput = (block.Flags & fOutX) != 0;
  config.xonInput = (block.Flags & fInX) != 0;
  config.xonChar = block.XonChar;
  config.xoffChar = block.XoffChar;
  config.parityCheck = (block.Flags & fParity) != 0;
  // Any DTR mode holds the line up; RTS toggle (up only while sending) rests low.
  config.dtr = dtrField != fsDisable;
  config.rts = rtsField == fsEnable || rtsField == fsHandshake;
  return config;
}
