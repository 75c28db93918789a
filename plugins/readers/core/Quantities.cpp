/*
 * Finds where a quantity's values lie and which channel of it a module uses. SlotsOf and V2FieldOf
 * scan the constant tables by kind, and V2Channels limits a field to the channels its record has
 * room for. ChannelSetting reads the raw setting from the module record; ChannelIndex calls it and
 * turns the result into a usable index or -1. No state is kept between calls.
 */
#include "plugins/readers/core/Quantities.h"

#include <algorithm>
#include <span>

#include "app/register/DataModule.h"
#include "components/NumberFormat.h"

namespace readers {

const RingSlots& SlotsOf(Layout layout, Kind kind) {
  std::span<const RingSlots> table;
  switch (layout) {
    case Layout::V1: table = kRingSlotsV1; break;
    case Layout::V2: table = kRingSlotsV1; break;  // no slots: V2 rings are record fields
  }
  for (const RingSlots& slots : table)
    if (slots.kind == kind) return slots;
  // A kind without a row gets the first one: SecondEnergy is not in kRingSlotsV1 and so yields the
  // Date row.
  return table.front();
}

const V2Field& V2FieldOf(Kind kind) {
  for (const V2Field& field : kV2Fields)
    if (field.kind == kind) return field;
  return kV2Fields[0];
}

int V2Channels(const V2Field& field, uint32_t recordSize) {
  // Step 0 (Date) must leave here, as the step is the divisor below.
  if (field.step == 0) return field.channels;
  if (field.offset + field.element > recordSize) return 0;
  // The check above keeps this unsigned subtraction from wrapping. Pressure (offset 244, step 4,
  // element 4) gives (264 - 244 - 4) / 4 + 1 = 5 channels, and 3 with 256 bytes.
  const int inRecord = static_cast<int>((recordSize - field.offset - field.element) / field.step) + 1;
  return std::min(field.channels, inRecord);
}

int32_t ChannelSetting(const TR88V_DataModule& module, Selector selector, Channel channel,
                       uint16_t evFromVersion) {
  switch (selector) {
    case Selector::None:
      return -1;
    case Selector::Module:
      return module.ModuleNumber;
    case Selector::Temperature: {
      const int32_t settings[] = {module.TSA, module.TSB, module.TSC,
                                  module.TSD, module.TSE, module.TSF};
      const int k = static_cast<int>(channel);
      // A channel beyond the settings reads as 255, which ChannelIndex rejects for the tables'
      // counts, none above 24.
      return k < 6 ? settings[k] : 255;
    }
    case Selector::Flow: {
      const int32_t settings[] = {module.FSA, module.FSB, module.FSC};
      const int k = static_cast<int>(channel);
      return k < 3 ? settings[k] : 255;
    }
    case Selector::Pressure: {
      const int32_t settings[] = {module.PSA, module.PSB, module.PSC, module.PSD};
      const int k = static_cast<int>(channel);
      return k < 4 ? settings[k] : 255;
    }
    case Selector::EnergyChannel:
      return module.EV;
    case Selector::SecondEnergy:
      return StrToInt(module.EV2).value_or(255);
    case Selector::EnergyField:
      if (evFromVersion != 0 && static_cast<uint16_t>(module.Version) >= evFromVersion)
        return module.EV;
      return module.FSA;
  }
  return 255;
}

int ChannelIndex(const TR88V_DataModule& module, Selector selector, Channel channel, int count,
                 uint16_t evFromVersion) {
  // ChannelSetting returns -1 for None, which the range test would reject, yet a single ring is
  // channel 0.
  if (selector == Selector::None) return 0;
  const int32_t setting = ChannelSetting(module, selector, channel, evFromVersion);
  return setting >= 0 && setting < count ? setting : -1;
}

}  // namespace readers
