#pragma once
// The archived quantities of the first-generation (10xx) layout: their names, the module
// record setting that selects their channel, and the flash-map slots of their rings. Reads
// like the device's archive table: the hour and day ring of channel (or module) k lies at
// slot base + k.
//
// Plain constant data and pure functions: any thread.

#include <cstdint>

#include "plugins/readers/core/Member.h"

class TR88V_DataModule;

namespace readers {

// What selects a quantity's channel in the module record.
enum class Selector : uint8_t {
  None,         // one ring per device (dates)
  Temperature,  // TSA..TSF
  Flow,         // FSA..FSC
  Module,       // ModuleNumber
};

enum class Kind : uint8_t { Date, Temperature, Volume, Mass, Energy, Stop };

// Rings of one kind: flash-map slot of channel 0, channels held, element bytes.
struct RingSlots {
  Kind kind;
  Selector selector;
  int hourSlot, daySlot;
  int channels;
  uint8_t hourElement, dayElement;
};

//                      kind               selector               hour  day  channels  hour  day
constexpr RingSlots kRingSlotsV1[] = {
    {Kind::Date,        Selector::None,        156, 157, 1,  4, 4},
    {Kind::Temperature, Selector::Temperature,  32,  92, 6,  2, 2},
    {Kind::Volume,      Selector::Flow,         38,  98, 24, 4, 4},
    {Kind::Mass,        Selector::Flow,         62, 122, 24, 4, 4},
    {Kind::Energy,      Selector::Module,       86, 146, 6,  4, 4},
    {Kind::Stop,        Selector::Module,      158, 166, 8,  2, 4},
};

struct QuantityInfo {
  const char* name;
  Kind kind;
  Channel channel;
};

constexpr QuantityInfo kQuantityInfo[] = {
    {"TA", Kind::Temperature, Channel::A}, {"TB", Kind::Temperature, Channel::B},
    {"TC", Kind::Temperature, Channel::C}, {"TD", Kind::Temperature, Channel::D},
    {"TE", Kind::Temperature, Channel::E}, {"TF", Kind::Temperature, Channel::F},
    {"UA", Kind::Volume, Channel::A},      {"MA", Kind::Mass, Channel::A},
    {"UB", Kind::Volume, Channel::B},      {"MB", Kind::Mass, Channel::B},
    {"UC", Kind::Volume, Channel::C},      {"MC", Kind::Mass, Channel::C},
    {"E", Kind::Energy, Channel::None},
};

constexpr const QuantityInfo& Info(Quantity q) { return kQuantityInfo[static_cast<int>(q)]; }
// The rings of a kind in a layout's flash map.
const RingSlots& SlotsOf(Layout layout, Kind kind);

// The module record's setting for a channel: TSx for temperatures, FSx for flows,
// ModuleNumber for Module; -1 for Selector::None. 255 stays 255.
int32_t ChannelSetting(const TR88V_DataModule& module, Selector selector, Channel channel);

// The setting as an index below `count`, or -1 when it names no channel (255 or out of range).
int ChannelIndex(const TR88V_DataModule& module, Selector selector, Channel channel, int count);

}  // namespace readers
