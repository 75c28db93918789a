#pragma once
// TNetVq_FIFO: the meter reader with the commands of the device's analog-signal FIFO
// (GetSignalFifo, AnalogCommand, 0x87..0x8A) and the 18xx clearing of the archive heads
// (ClearHead_2618). The base of TNewNetGk_6x6_2618.
//
// Threads: device thread only (as TNewNetGk). GetSignalFifo copies the caller's parameter
// block; the signal buffer handed to OnGetSignal is the component's, valid during the call.

#include "devcom/readers/NewNetGk_6x6.h"

class TNetVq_FIFO : public TNewNetGk_6x6 {
 public:
  using TGetSignalEvent = TMethod<const uint8_t*, int16_t>;  // Data, Len
  using TByteEvent = TMethod<uint8_t>;

  static constexpr int kSignalBufferSize = 4096;

  explicit TNetVq_FIFO(void* owner = nullptr);

  // Writes the parameters to RAM (address: pointer word 8), starts the acquisition, drains
  // `length` signal bytes 32 at a time, ends it and fires OnGetSignal. Lengths above the
  // 4096-byte buffer are refused (nothing is sent).
  void GetSignalFifo(const SAnalogParametrFifo* params, uint16_t length);
  void AnalogCommand(uint8_t value);
  void GetSpeedFIFONet(uint8_t value);
  void CalckSpeedFIFO(uint8_t value);
  void GetCorSpeedFIFONet(uint8_t value);
  void GetQVFIFONet(uint8_t value);
  // Zeroes the 18xx error head, its 33 channel heads and the event head (35 writes).
  void ClearHead_2618();

  // Reply handlers the commands install themselves.
  void ReceiveRAMPointerSignal(const SPointerRAM* pointers);
  void ReceiveWriteComand(int16_t length, const uint8_t* buffer);
  void ReceiveAnalogCommand(const uint8_t* packet);

  TMethod<uint8_t> OnClearHead_2618;  // always 0
  TGetSignalEvent OnGetSignal;
  TByteEvent OnAnalogCommand;

 protected:
  TNetVq_FIFO(void* owner, const MeterGeneration& generation);

 private:
  static constexpr uint8_t kSignalPiece = 32;
  static constexpr int kPointerWordSignal = 8;
  void ReadNextPiece();

  SAnalogParametrFifo SignalParameters;
  TRecordEvent<SPointerRAM> SavedPointerRAM;
  int32_t SignalStep = 0;
  uint16_t BytesToRead = 0;
  uint8_t SignalBuffer[kSignalBufferSize] = {};
  uint16_t BytesCollected = 0;
  TReceiveExecutedEvent SavedSignalReceiveExecuted;
};
