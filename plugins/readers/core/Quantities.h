#pragma once
// The archived quantities: their names, the module record setting that selects their channel,
// and where their rings lie. First generation (10xx): the hour and day ring of channel (or
// module) k lies at flash-map slot base + k. V2 (14xx): the device keeps whole records and a
// quantity is a field of each (offset + step * k); the logging adapter keeps one array per
// channel at a word of its pointer table + stride * k.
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
  Pressure,     // PSA..PSD
  EnergyField,  // V2 record's energy field: FSA, or EV from the member's firmware on
  EnergyChannel,  // EV
  SecondEnergy,   // the channel the text EV2 holds as a decimal number (255 when it holds none)
};

enum class Kind : uint8_t { Date, Temperature, Volume, Mass, Energy, Stop, Pressure, SecondEnergy };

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
    {Kind::Pressure,    Selector::Pressure,     -1,  -1, 0,  4, 4},  // not archived
};

// V2 archive records by firmware: ring bases and record size.
struct V2Records {
  uint32_t hourBase, dayBase, recordSize;
};
constexpr uint16_t kV2NewRecordsFrom = 240;
constexpr V2Records kV2NewRecords{0x3100, 0x49600, 256};
constexpr V2Records kV2OldRecords{0x3180, 0x49590, 264};
constexpr const V2Records& V2RecordsFor(uint16_t version) {
  return version >= kV2NewRecordsFrom ? kV2NewRecords : kV2OldRecords;
}
// The 18xx meters keep 256-byte records at fixed bases, whatever the firmware.
constexpr V2Records kV2Records2618{0x3100, 0x90000, 256};
// The records a module's archive is kept in: by firmware, or the 18xx ones.
constexpr const V2Records& V2RecordsOf(Links links, uint16_t version) {
  return links == Links::Gen2618 ? kV2Records2618 : V2RecordsFor(version);
}
// Through the adapter the ring requests name this record size, which the adapter link ignores.
constexpr uint32_t kV2AdapterRecordSize = 264;

// Ring sizes of a link generation, and the adapter's room per array (an array of channel k
// lies k rooms of its element width after channel 0's).
struct RingSizes {
  uint32_t hourRing, dayRing;
  uint32_t adapterHourRoom, adapterDayRoom;
};
constexpr RingSizes kRings6x6{1080, 550, 1122, 594};
constexpr RingSizes kRings2618{2160, 1100, 2244, 1188};
constexpr const RingSizes& RingSizesOf(Links links) {
  return links == Links::Gen2618 ? kRings2618 : kRings6x6;
}
// The adapter pointer-table word holding the base every array offset is added to.
constexpr int kV2AdapterBaseWord = 26;

// A quantity's field in a V2 record and its arrays in the adapter's copy. The energy field of
// the device record follows EnergyField (flow channel A), the adapter's energy arrays are kept
// per module; the adapter keeps no second energy.
struct V2Field {
  Kind kind;
  uint32_t offset, step;         // device record: offset + step * k
  uint8_t element;               // bytes per value
  Selector direct, adapter;      // what picks k on each path (None through the adapter: no array)
  int channels;                  // valid k below this, and only where the field lies in the record
  int hourWord, dayWord;         // adapter pointer-table word of channel 0's array
};

//                  kind                 offset step el  direct                   adapter               ch hour day
constexpr V2Field kV2Fields[] = {
    {Kind::Date,         0,   0, 4, Selector::None,           Selector::None,        1, 0,  13},
    {Kind::Temperature,  220, 4, 4, Selector::Temperature,    Selector::Temperature, 6, 1,  14},
    {Kind::Volume,       76,  8, 8, Selector::Flow,           Selector::Flow,        6, 2,  15},
    {Kind::Mass,         124, 8, 8, Selector::Flow,           Selector::Flow,        6, 6,  19},
    {Kind::Energy,       28,  8, 8, Selector::EnergyField,    Selector::Module,      6, 10, 23},
    {Kind::Stop,         4,   4, 4, Selector::Module,         Selector::Module,      6, 11, 24},
    {Kind::Pressure,     244, 4, 4, Selector::Pressure,       Selector::Pressure,    8, 12, 25},
    {Kind::SecondEnergy, 28,  8, 8, Selector::SecondEnergy,   Selector::None,        6, -1, -1},
};
const V2Field& V2FieldOf(Kind kind);
// The channels of a field that a record of `recordSize` bytes holds: those below `channels`
// whose value lies inside the record (a 264-byte record holds pressures 0..4, 256 bytes 0..2).
// The adapter's copy holds the channels of the meter's record.
int V2Channels(const V2Field& field, uint32_t recordSize);

struct QuantityInfo {
  const char* name;
  Kind kind;
  Channel channel;
  const char* field = nullptr;  // the table's value field when not named as the quantity
  const char* FieldName() const { return field ? field : name; }
};

constexpr QuantityInfo kQuantityInfo[] = {
    {"TA", Kind::Temperature, Channel::A}, {"TB", Kind::Temperature, Channel::B},
    {"TC", Kind::Temperature, Channel::C}, {"TD", Kind::Temperature, Channel::D},
    {"TE", Kind::Temperature, Channel::E}, {"TF", Kind::Temperature, Channel::F},
    {"UA", Kind::Volume, Channel::A},      {"MA", Kind::Mass, Channel::A},
    {"UB", Kind::Volume, Channel::B},      {"MB", Kind::Mass, Channel::B},
    {"UC", Kind::Volume, Channel::C},      {"MC", Kind::Mass, Channel::C},
    {"E", Kind::Energy, Channel::None},
    {"PA", Kind::Pressure, Channel::A},    {"PB", Kind::Pressure, Channel::B},
    {"PD", Kind::Pressure, Channel::D},    {"E2", Kind::SecondEnergy, Channel::None, "E"},
};

constexpr const QuantityInfo& Info(Quantity q) { return kQuantityInfo[static_cast<int>(q)]; }
// The rings of a kind in a layout's flash map.
const RingSlots& SlotsOf(Layout layout, Kind kind);

// The module record's setting for a channel: TSx for temperatures, FSx for flows, PSx for
// pressures, ModuleNumber for Module, FSA or EV (from `evFromVersion` on, 0: never) for
// EnergyField, EV, the number in EV2; -1 for Selector::None. 255 stays 255.
int32_t ChannelSetting(const TR88V_DataModule& module, Selector selector, Channel channel,
                       uint16_t evFromVersion = 0);

// The setting as an index below `count`, or -1 when it names no channel (255 or out of range).
int ChannelIndex(const TR88V_DataModule& module, Selector selector, Channel channel, int count,
                 uint16_t evFromVersion = 0);

}  // namespace readers
