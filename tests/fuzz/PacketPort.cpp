// No-op port members for the fuzz targets: only the packet length and the packet event remain.
#include "tests/fuzz/PacketPort.h"

#include <vector>

class TVqRS232_Modem {};
TNewDevCom::TNewDevCom(void*) {}
TNewDevCom::~TNewDevCom() = default;
bool TNewDevCom::GetOpen() const { return true; }
void TNewDevCom::SetBaudRate(TBaudRate) {}
void TNewDevCom::SetIrda(bool on) { IrDA = on; }
bool TNewDevCom::GetIrda() const { return IrDA; }
void TNewDevCom::SetReceiveType(TReceiveType type) { ReceiveType = type; }
void TNewDevCom::ClearBuf() {}
void TNewDevCom::DiscardInput() {}
// Always zero, since the transmit members drop their bytes and queue nothing.
uint32_t TNewDevCom::ClearOutLeft() const { return 0; }
void TNewDevCom::CancelTransmit() {}
void TNewDevCom::Transmit_Byte(uint8_t) {}
void TNewDevCom::Transmit_Packed(const uint8_t*, uint8_t) {}
void TNewDevCom::IrDA_TestReceiving() {}
void TNewDevCom::ModemCommand(const std::string&) {}

namespace fuzzport {

// Raising lengths below 1 to 1 makes every successful Deliver advance, so a loop over it ends; a
// length above kReceiveBufferSize is cut to it.
size_t Wanted(const TNewDevCom& port) {
  const int32_t length = port.LengthPacket;
  return static_cast<size_t>(length < 1 ? 1 : (length > TNewDevCom::kReceiveBufferSize
                                                   ? TNewDevCom::kReceiveBufferSize
                                                   : length));
}

bool Deliver(TNewDevCom& port, const uint8_t* data, size_t size, size_t& at) {
  const size_t length = Wanted(port);
  // Testing at > size first keeps the unsigned subtraction from wrapping. With size 10, at 8 and
  // length 3, two bytes remain, so at stays 8.
  if (at > size || size - at < length) return false;
  std::vector<uint8_t> packet(data + at, data + at + length);
  at += length;
  // A LengthPacket changed by the handler takes effect at the next call, which reads it afresh.
  TNewDevCom::TReceivePacketEvent event = port.OnReceivePacket;
  if (event) event(packet.data());
  return true;
}

}  // namespace fuzzport
