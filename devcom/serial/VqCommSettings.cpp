/*
 * Keeps the stored settings of a serial port and pushes each real change to it. Setters compare
 * with the stored field, save the new value, then call the port's ApplyDCB or ApplyBuffers, which
 * do nothing while the port is closed or updating. Data-format and character getters prefer the
 * port's live block, so they can differ from the stored fields.
 */
#include "devcom/serial/VqCommSettings.h"

#include <algorithm>

#include "devcom/serial/VqCustomComm.h"

TDataBits TVqCommDataControl::GetDataBits() const {
  // The block holds the number of bits, the enum counts from 4 lower: ByteSize 8 gives enum value
  // 4.
  if (const TDcb* block = port_->LiveBlock()) return static_cast<TDataBits>(block->ByteSize - 4);
  return DataBits;
}

void TVqCommDataControl::SetDataBits(TDataBits bits) {
  if (bits == DataBits) return;
  DataBits = bits;
  port_->ApplyDCB();
}

TParity TVqCommDataControl::GetParity() const {
  if (const TDcb* block = port_->LiveBlock()) return static_cast<TParity>(block->Parity);
  return Parity;
}

void TVqCommDataControl::SetParity(TParity parity) {
  if (parity == Parity) return;
  Parity = parity;
  port_->ApplyDCB();
}

TStopBits TVqCommDataControl::GetStopBits() const {
  if (const TDcb* block = port_->LiveBlock()) return static_cast<TStopBits>(block->StopBits);
  return StopBits;
}

void TVqCommDataControl::SetStopBits(TStopBits bits) {
  if (bits == StopBits) return;
  StopBits = bits;
  port_->ApplyDCB();
}

// Reads through the source's getters, so an open source hands over its live values. The fields are
// set directly and applied once, which saves two intermediate writes to the line.
void TVqCommDataControl::Assign(const TVqCommDataControl& source) {
  if (&source == this) return;
  DataBits = source.GetDataBits();
  Parity = source.GetParity();
  StopBits = source.GetStopBits();
  port_->ApplyDCB();
}

uint16_t TCommBuffers::GetIOSize(int index) const {
  // Linux keeps its own queue sizes; the stored ones are reported open or closed.
  if (index == 0) return InputSize;
  if (index == 1) return OutputSize;
  return 0;
}

void TCommBuffers::SetIOSize(int index, uint16_t size) {
  // 100 is stored as 128 and 10000 as 8192, so asking for 50 when 128 is stored changes nothing
  // and leaves the queues alone.
  size = std::clamp(size, kMinSize, kMaxSize);
  if (index != 0 && index != 1) return;
  uint16_t& stored = index == 0 ? InputSize : OutputSize;
  if (stored == size) return;
  stored = size;
  port_->ApplyBuffers();
}

void TCommBuffers::Assign(const TCommBuffers& source) {
  if (&source == this) return;
  InputSize = std::clamp(source.GetIOSize(0), kMinSize, kMaxSize);
  OutputSize = std::clamp(source.GetIOSize(1), kMinSize, kMaxSize);
  InputTimeout = source.InputTimeout;
  OutputTimeout = source.OutputTimeout;
  port_->ApplyBuffers();
}

char TCommEventChars::GetCommChar(int index) const {
  if (index < 0 || index > kEvent) return 0;
  if (const TDcb* block = port_->LiveBlock()) {
    switch (index) {
      case kXon: return block->XonChar;
      case kXoff: return block->XoffChar;
      case kEof: return block->EofChar;
      case kError: return block->ErrorChar;
      // The range check above leaves only kEvent for this branch.
      default: return block->EvtChar;
    }
  }
  return chars_[index];
}

void TCommEventChars::SetCommChar(int index, char c) {
  if (index < 0 || index > kEvent || chars_[index] == c) return;
  chars_[index] = c;
  port_->ApplyDCB();
}

void TCommEventChars::Assign(const TCommEventChars& source) {
  if (&source == this) return;
  for (int i = 0; i <= kEvent; ++i) chars_[i] = source.GetCommChar(i);
  port_->ApplyDCB();
}
