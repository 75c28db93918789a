#pragma once
// The three settings objects of a serial port: data format, queues and time-outs, event
// characters. Each belongs to one port (which owns it) and applies a change to that port at
// once when it is open and not updating. Getters return the port's live block while open.
// Same threads as the port (device thread).

#include <array>
#include <cstdint>

#include "devcom/serial/VqComTypes.h"

class TVqCustomComm;

class TVqCommDataControl {
 public:
  explicit TVqCommDataControl(TVqCustomComm* port) : port_(port) {}
  TVqCommDataControl(const TVqCommDataControl&) = delete;
  TVqCommDataControl& operator=(const TVqCommDataControl&) = delete;

  TDataBits GetDataBits() const;
  void SetDataBits(TDataBits bits);
  TParity GetParity() const;
  void SetParity(TParity parity);
  TStopBits GetStopBits() const;
  void SetStopBits(TStopBits bits);
  // Takes over the other object's values (live ones when its port is open) and applies them.
  void Assign(const TVqCommDataControl& source);

 private:
  friend class TVqCustomComm;
  TVqCustomComm* port_;
  TDataBits DataBits = db8;
  TParity Parity = paOdd;
  TStopBits StopBits = sb1;
};

class TCommBuffers {
 public:
  static constexpr uint16_t kMinSize = 128;
  static constexpr uint16_t kMaxSize = 8192;

  explicit TCommBuffers(TVqCustomComm* port) : port_(port) {}
  TCommBuffers(const TCommBuffers&) = delete;
  TCommBuffers& operator=(const TCommBuffers&) = delete;

  // Index 0 input, 1 output. The size is clamped to 128..8192, stored and the queues applied
  // (the queues are discarded; Linux keeps its own queue sizes).
  uint16_t GetIOSize(int index) const;
  void SetIOSize(int index, uint16_t size);
  uint16_t GetInputSize() const { return GetIOSize(0); }
  uint16_t GetOutputSize() const { return GetIOSize(1); }
  void Assign(const TCommBuffers& source);

  uint16_t InputTimeout = 500;   // ms
  uint16_t OutputTimeout = 500;  // ms

 private:
  TVqCustomComm* port_;
  uint16_t InputSize = 2048;
  uint16_t OutputSize = 2048;
};

class TCommEventChars {
 public:
  // Indexes of GetCommChar/SetCommChar.
  enum Index { kXon = 0, kXoff = 1, kEof = 2, kError = 3, kEvent = 4 };

  explicit TCommEventChars(TVqCustomComm* port) : port_(port) {}
  TCommEventChars(const TCommEventChars&) = delete;
  TCommEventChars& operator=(const TCommEventChars&) = delete;

  char GetCommChar(int index) const;
  void SetCommChar(int index, char c);
  void Assign(const TCommEventChars& source);

 private:
  friend class TVqCustomComm;
  TVqCustomComm* port_;
  std::array<char, 5> chars_ = {0x11, 0x13, 0, 0, 0x0A};
};
