// libFuzzer target: arbitrary byte streams through the protocol engine's reception states,
// on the packet port (PacketPort.h), so a read or write outside the engine's buffers or the
// packet shows up under AddressSanitizer.
//
// The first input byte picks the reply kind, the echo mode and whether the addresses match;
// the rest is cut into packets.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "devcom/protocol/NewNetGk.h"
#include "tests/fuzz/PacketPort.h"

namespace {

struct Sink {
  size_t seen = 0;
  void Reply(int16_t length, const uint8_t* buffer) {
    // Touch every delivered byte: an out-of-range delivery is caught here.
    for (int16_t i = 0; i < length; ++i) seen += buffer[i];
  }
  void Identity(const SIDDevice* id) { seen += id->TypeDevice; }
  void Counter(int32_t value) { seen += static_cast<size_t>(value); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static TNewDevCom port;
  Sink sink;
  auto net = std::make_unique<fuzzport::SentEngine<TNewNetGk>>();
  net->SetTimeOut(0);      // no timer steps: the fuzzer's thread is the only one
  net->SetTimePackage(0);
  net->SendNullByte = false;
  net->SetDeviceComm(&port);
  net->OnReceiveExecuted = TNewNetGk::TReceiveExecutedEvent::Of<&Sink::Reply>(&sink);
  net->OnReceivedIDDevice = TNewNetGk::TReceivedIDDeviceEvent::Of<&Sink::Identity>(&sink);
  net->OnReceiveModuleCounter = TMethod<int32_t>::Of<&Sink::Counter>(&sink);

  const uint8_t mode = data[0];
  net->SetReceiving_back(mode & 0x08);
  if (mode & 0x10) net->SetMasterNetAddress(data[0] | 1);
  switch (mode & 0x07) {
    case 0: net->ReadFlashLarge(0x1000, 160); break;
    case 1: {
      const uint8_t written[] = {4, 5, 6};
      net->WriteRAM(0x100, 3, written);
      break;
    }
    case 2: net->GetDeviceID(); break;
    case 3: net->GetModuleCounter(0x1400); break;
    case 4: net->ReadRAM(0x10, 252); break;
    case 5: {
      const uint8_t raw[] = {1, 2, 3};
      net->Transmitpackage(3, raw);
      break;
    }
    default: net->GetDisplayData(); break;
  }
  size_t at = 1;
  while (fuzzport::Deliver(*net, port, data, size, at)) {
  }
  net.reset();
  return 0;
}
