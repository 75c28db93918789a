#pragma once
// The vocabulary of a data reader's member description. A member (one module type) is a
// constexpr `Member` that reads like the module type's tables: what "Current" holds and where
// each value comes from, which hour and day quantities it archives, its table widths, its
// error and edit pages, its day stop-time rebuild and its constant. The engine
// (ReaderForm) runs one reading from it; nothing in the engine branches on a module type.
//
// Plain constant data: any thread.

#include <cstdint>
#include <span>

namespace readers {

// The device layout a member reads. V1 (10xx): contiguous rings at flash-map slots, the hour
// sums added to the totals, first-generation error records. V2 (14xx): "V2" tables, the V2
// sums record, rings of whole records (4- and 8-byte fields; through the adapter, one array
// per channel), 10-byte error and 18-byte change records with their check words.
enum class Layout : uint8_t { V1, V2 };

// A channel letter of the module record: temperatures A..F (TSA..TSF), flow channels A..C
// (FSA..FSC), pressures A..B (PSA, PSB).
enum class Channel : uint8_t { A, B, C, D, E, F, None };

// Where a "Current" value comes from.
enum class Source : uint8_t {
  Temperature,  // SLastMeasure element TSx, float
  VolumeFlow,   // SLastMeasure element 14 + FSx, float
  MassFlow,     // SLastMeasure element 20 + FSx, float
  Power,        // SLastMeasure element 26 + ModuleNumber, float
  Volume,       // SAllSumm volume total of FSx + the running hour's volume / 100
                // (V2: the V2 sums' volume total of FSx, as is)
  Mass,         // SAllSumm mass total of FSx + the running hour's mass / 100 (V2: as is)
  Energy,       // SAllSumm energy total of ModuleNumber + the running hour's energy
                // (V2: the V2 sums' energy total of FSA, as is)
  Pressure,     // SLastMeasure element 6 + PSx, float
};

// One value field of "Current" between DateTimeDevice and Stop.
struct CurrentField {
  const char* name;
  uint8_t width;
  Source source;
  Channel channel = Channel::None;
  // Volume and Mass: the running hour is added only while Version is below this (0: always;
  // V2 adds no running hour).
  uint16_t hourSumBelowVersion = 0;
};

// An archived quantity: the hour table is its name + "Hour", the day table its name + "Day".
enum class Quantity : uint8_t { TA, TB, TC, TD, TE, TF, UA, MA, UB, MB, UC, MC, E, PA, PB };

// A table whose value field departs from its kind's rule: the field text after NumberRecord.
struct TableException {
  const char* table;       // "V2TFDay"
  const char* valueField;  // "TF,4,2,0,true"
};

// The "EditH" head field.
enum class EditHead : uint8_t {
  H1,      // "H1", 20 bytes
  EditH1,  // "EditH1", 2 bytes
};

// A value read once after the archives and stored in the module register ("TConst") and in
// the module record: 4 bytes at the device structure + stride * ModuleNumber + offset (the
// structure is flash-map slot 3 directly, base + structure offset of the adapter's table).
struct ConstantRead {
  const char* key;
  uint32_t offset;
  uint32_t moduleStride;
};

struct Member {
  uint16_t type;  // 0x1001 ...
  Layout layout;
  // The adapter link's own net address (its MasterNetAddress).
  uint8_t adapterMaster;
  // True: "Current" DateTimePC is written with fixed dd.MM.yy HH:mm:ss; false: with this
  // deliverable's date separator and long time format.
  bool fixedDateTimeText;
  std::span<const CurrentField> current;
  // Hour and day quantities in table order (temperatures, volume and mass pairs, energy);
  // "Date", then these, then "Stop" make each group.
  std::span<const Quantity> archives;
  uint8_t dateHourNumberWidth;   // NumberRecord of "DateHour": 4 or 20
  uint8_t dayTemperatureWidth;   // T day tables: 4, or 2
  bool temperatureTablesFollowChannels;  // a temperature table exists only for a set channel
  EditHead editHead;
  uint8_t firstModulePage, lastModulePage;  // module error pages read (F..L)
  bool dayStopRebuild;  // day stop times summed from the hours below firmware 120
  const ConstantRead* constant = nullptr;
  uint8_t editCrcWidth = 2;  // V2: width of "CRC" in "V2Edit" (the record's 16-bit check word)
  bool currentStop = true;   // "Current" Stop holds the stop time (else 0)
  // V2: the energy ring's record field is chosen by EV (not FSA) from this firmware on; 0: never.
  uint16_t energyByEVFromVersion = 0;
  const TableException* exception = nullptr;
};

// A 14xx member that stores the quantities of its 10xx twin: the twin's "Current" fields,
// archived quantities, pages, edit head, constant and frame settings over the V2 layout, with
// "V2DateHour" numbered in 4 bytes, every temperature table created and no day stop-time
// rebuild. A member adjusts what differs from there.
constexpr Member V2Twin(uint16_t type, Member twin) {
  twin.type = type;
  twin.layout = Layout::V2;
  twin.dateHourNumberWidth = 4;
  twin.dayTemperatureWidth = 4;
  twin.temperatureTablesFollowChannels = false;
  twin.dayStopRebuild = false;
  return twin;
}

}  // namespace readers
