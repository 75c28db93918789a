/*
 * Bounds a block's descriptor count, so a count byte of 9 yields 6.
 */
#include "plugins/family/DeviceBlock.h"

#include <algorithm>

namespace family {

size_t BlockDescriptorsInUse(const uint8_t* block) {
  return std::min<size_t>(block[kBlockDescriptorCount], kBlockDescriptorPlaces);
}

}  // namespace family
