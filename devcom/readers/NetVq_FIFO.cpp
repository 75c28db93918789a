/*
 * Runs a signal acquisition as a chain of replies: pointer block, parameter write, start, repeated
 * reads, end, then OnGetSignal. It borrows the inherited events OnPointerRAM and OnReceiveExecuted
 * on the way and puts the caller's handlers back as each phase ends. SignalStep tells the shared
 * reply handler which command was just answered. The remaining commands are single requests, apart
 * from a clearing sequence for a second pair of archive bases.
 */
#include "devcom/readers/NetVq_FIFO.h"

#include <algorithm>
#include <cstring>

namespace {
// GetADCPressData sends the same 0x86 without parameters; here it carries one byte and has its own
// reply handler.
constexpr uint8_t kCmdAnalogCommand = 0x86;
constexpr uint8_t kCmdGetSpeedFIFONet = 0x87;
constexpr uint8_t kCmdCalckSpeedFIFO = 0x88;
constexpr uint8_t kCmdGetCorSpeedFIFONet = 0x89;
constexpr uint8_t kCmdGetQVFIFONet = 0x8A;
constexpr uint8_t kPointerBytesForSignal = 4;
}  // namespace

TNetVq_FIFO::TNetVq_FIFO(void* owner) : TNewNetGk_6x6(owner) {}

TNetVq_FIFO::TNetVq_FIFO(void* owner, const MeterGeneration& generation)
    : TNewNetGk_6x6(owner, generation) {}

void TNetVq_FIFO::GetSignalFifo(const SAnalogParametrFifo* params, uint16_t length) {
  // These checks come before any handler is swapped, so a refused call leaves the caller's events
  // as they were.
  if (!params || length > kSignalBufferSize || !DeviceComm) return;
  SavedPointerRAM = OnPointerRAM;
  OnPointerRAM = TRecordEvent<SPointerRAM>::Of<&TNetVq_FIFO::ReceiveRAMPointerSignal>(this);
  SignalParameters = *params;
  BytesToRead = length;
  ReadPointerBlock(kPointerBytesForSignal);
}

void TNetVq_FIFO::ReceiveRAMPointerSignal(const SPointerRAM* pointers) {
  // The caller's handler goes back before the write starts. From here the replies arrive through
  // OnReceiveExecuted, and step 0 stands for the answer to the parameter write.
  OnPointerRAM = SavedPointerRAM;
  SavedSignalReceiveExecuted = OnReceiveExecuted;
  OnReceiveExecuted = TReceiveExecutedEvent::Of<&TNetVq_FIFO::ReceiveWriteComand>(this);
  SignalStep = 0;
  WriteRAM(pointers->Word(kPointerWordSignal), SAnalogParametrFifo::kSize,
           SignalParameters.Bytes);
}

void TNetVq_FIFO::ReadNextPiece() {
  // The address is 0 for each piece, and the pieces are joined in arrival order: a length of 70 is
  // read as 32, 32 and 6 bytes.
  AnalogRead(0, static_cast<uint8_t>(std::min<uint16_t>(kSignalPiece, BytesToRead)));
}

void TNetVq_FIFO::ReceiveWriteComand(int16_t length, const uint8_t* buffer) {
  switch (SignalStep) {
    case 0:
      SignalStep = 1;
      AnalogStart(0);
      return;
    case 1:
      SignalStep = 2;
      BytesCollected = 0;
      ReadNextPiece();
      return;
    case 2: {
      // Never more than the bytes still wanted (the buffer holds the whole signal).
      uint16_t n = static_cast<uint16_t>(std::clamp<int>(length, 0, BytesToRead));
      std::memcpy(SignalBuffer + BytesCollected, buffer, n);
      BytesCollected = static_cast<uint16_t>(BytesCollected + n);
      BytesToRead = static_cast<uint16_t>(BytesToRead - n);
      if (BytesToRead != 0) {
        ReadNextPiece();
      } else {
        SignalStep = 3;
        AnalogEnd();
      }
      return;
    }
    case 3: {
      // Restored before the event fires, so a handler that sends a new request finds its own
      // OnReceiveExecuted in place. The count is at most 4096 and fits int16_t.
      OnReceiveExecuted = SavedSignalReceiveExecuted;
      TGetSignalEvent fire = OnGetSignal;
      fire(SignalBuffer, static_cast<int16_t>(BytesCollected));
      return;
    }
    default:
      return;
  }
}

void TNetVq_FIFO::AnalogCommand(uint8_t value) {
  RequestWith(kCmdAnalogCommand, &value, 1,
              TNewDevCom::TReceivePacketEvent::Of<&TNetVq_FIFO::ReceiveAnalogCommand>(this), 1);
}

void TNetVq_FIFO::ReceiveAnalogCommand(const uint8_t* packet) {
  if (!DeviceComm || TakeEchoOrStray()) return;
  if (State != 1) return;
  ReplyArrived();
  TByteEvent fire = OnAnalogCommand;
  fire(packet[0]);
}

void TNetVq_FIFO::GetSpeedFIFONet(uint8_t value) {
  Request(kCmdGetSpeedFIFONet, &value, 1, ReplyKind::Acknowledge);
}
void TNetVq_FIFO::CalckSpeedFIFO(uint8_t value) {
  Request(kCmdCalckSpeedFIFO, &value, 1, ReplyKind::Acknowledge);
}
void TNetVq_FIFO::GetCorSpeedFIFONet(uint8_t value) {
  Request(kCmdGetCorSpeedFIFONet, &value, 1, ReplyKind::Acknowledge);
}
void TNetVq_FIFO::GetQVFIFONet(uint8_t value) {
  Request(kCmdGetQVFIFONet, &value, 1, ReplyKind::Acknowledge);
}

void TNetVq_FIFO::ClearHead_2618() {
  // The 18xx archive heads: slots 176 and 177 of the 10xx/14xx map, which nothing rebases.
  const TFlashAddress& map = TNewNetGk_6x6::FlashAddress;
  ClearHeadsAt(static_cast<uint32_t>(map[flashmap::kErrorArchive2618]),
               static_cast<uint32_t>(map[flashmap::kEventArchive2618]), [](TNewNetGk_6x6* self) {
                 // The downcast holds because ClearHeadsAt was called on this object; the lambda
                 // captures nothing and reaches it through self.
                 TMethod<uint8_t> fire = static_cast<TNetVq_FIFO*>(self)->OnClearHead_2618;
                 fire(0);
               });
}
