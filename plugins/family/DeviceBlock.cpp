#include "plugins/family/DeviceBlock.h"

#include <algorithm>
#include <cstring>

namespace family {

float LoadBlockFloat(const uint8_t* p) {
  uint32_t bits = LoadBlock32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

size_t BlockDescriptorsInUse(const uint8_t* block) {
  return std::min<size_t>(block[kBlockDescriptorCount], kBlockDescriptorPlaces);
}

}  // namespace family
