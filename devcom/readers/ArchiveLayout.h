#pragma once
// Where the device's error and event archives keep their parts, as offsets from the archive
// bases the flash map gives (E: error archive, V: event archive). The 10xx/14xx records (V1)
// and the longer V2 records sit at different offsets; the logging adapter keeps V2 archives.
//
// Pure values: any thread.

#include <cstdint>

namespace archive {

constexpr uint32_t kHeadBytes = 16;        // the error head at E, the event head at V
constexpr uint32_t kBlocksAt = 16;         // the first error block after E, event block after V
constexpr uint32_t kEditCounterSize = 2;   // event counter i at V + 2i

struct Layout {
  uint32_t errorBlockSize;   // one error record
  uint32_t channelHeads;     // offset of channel head 0
  uint32_t channelHeadSize;
  uint32_t channelBlocks;    // offset of channel 0's block 0
  uint32_t channelSize;      // the blocks of one channel
  uint32_t editBlockSize;    // one event block (read in two halves)

  constexpr uint32_t ErrorBlock(uint32_t e, int i) const {
    return e + kBlocksAt + errorBlockSize * static_cast<uint32_t>(i);
  }
  constexpr uint32_t ChannelHead(uint32_t e, int i) const {
    return e + channelHeads + channelHeadSize * static_cast<uint32_t>(i);
  }
  constexpr uint32_t ChannelBlock(uint32_t e, int channel, int block) const {
    return e + channelBlocks + channelSize * static_cast<uint32_t>(channel) +
           errorBlockSize * static_cast<uint32_t>(block);
  }
  constexpr uint32_t EditBlock(uint32_t v, int i) const {
    return v + kBlocksAt + editBlockSize * static_cast<uint32_t>(i);
  }
};

constexpr Layout kV1{128, 1040, 12, 1136, 768, 256};
constexpr Layout kV2{160, 1296, 10, 1376, 800, 288};

constexpr uint32_t EditCounter(uint32_t v, int i) {
  return v + kEditCounterSize * static_cast<uint32_t>(i);
}

}  // namespace archive
