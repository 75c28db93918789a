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

// The generation of the link components a member reads through. 6x6: the 10xx/14xx links
// (hour rings of 1080 records, day rings of 550). 2618: the 18xx links: rings of 2160 and 1100
// records of 256 bytes at fixed bases, the EVh block, a resend limit taken from the module
// record and a time-out that ends the reading with OnError(17).
enum class Links : uint8_t { Gen6x6, Gen2618 };

// A channel letter of the module record: temperatures A..F (TSA..TSF), flow channels A..C
// (FSA..FSC), pressures A..D (PSA..PSD).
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
  // 2618 members:
  PowerOfEV,           // SLastMeasure element 26 + EV, float
  EnergyOfEV,          // the V2 sums' energy total of EV
  SecondEnergy,        // the V2 sums' energy total of the channel EV2 names
  PressureOrConstant,  // Pressure; the module's constant PA/PB/PD when PSx is 255
  ConstantTD,          // the module record's TD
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
enum class Quantity : uint8_t { TA, TB, TC, TD, TE, TF, UA, MA, UB, MB, UC, MC, E, PA, PB, PD, E2 };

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

// The module record's field a constant goes into.
enum class ConstantField : uint8_t { TConst, TD };

// A value read once after the archives and stored in the module register under `key` and in
// the module record: 4 bytes at the device structure + stride * ModuleNumber + offset (the
// structure is flash-map slot 3 directly, base + structure offset of the adapter's table;
// through the adapter the value lies `adapterShift` bytes further).
struct ConstantRead {
  const char* key;
  uint32_t offset;
  uint32_t moduleStride;
  ConstantField field = ConstantField::TConst;
  uint32_t adapterShift = 0;
};

// The correction of "Current" E by the EVh block's pair of flow channel A (first, second).
enum class EVhCorrection : uint8_t {
  None,
  // Adds first - second when above 0: signed 32-bit integers on a 0x1900 device, floats
  // (truncated) on any other.
  PositiveDifference,
  // Adds first - second as unsigned 32-bit values, whichever the sign.
  Unsigned,
};

// The energy channel of the archives on the direct path (through the adapter: the module's).
enum class EnergyRule : uint8_t {
  FlowA,            // FSA (or EV from energyByEVFromVersion on)
  EV,               // EV
  HourFlowADayEV,   // hour tables FSA, day tables EV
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
  Links links = Links::Gen6x6;
  uint8_t timePackage = 1;       // ms both links wait before a frame
  bool requestEVh = false;       // 2618, direct path: the EVh block before the V2 sums
  EVhCorrection evhCorrection = EVhCorrection::None;
  EnergyRule energyArchive = EnergyRule::FlowA;
  bool adapterRepetitionText = true;  // 2618: the adapter link's resends are shown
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

// An 18xx member that keeps exactly the tables of its 14xx twin: the twin's description over
// the 2618 links, with the adapter link at 240 and the EVh block requested. A member adjusts
// what differs from there.
constexpr Member V18Twin(uint16_t type, Member twin) {
  twin.type = type;
  twin.links = Links::Gen2618;
  twin.adapterMaster = 240;
  twin.requestEVh = true;
  return twin;
}

// An 18xx member with quantities of its own: "V2" tables over the 2618 links, the adapter link
// at 240, the EVh block requested, module pages 0 to 4, the "EditH1" head, DateTimePC in the
// fixed format, energy archived from flow channel A's field. A member adjusts what differs.
constexpr Member V18(uint16_t type, std::span<const CurrentField> current,
                     std::span<const Quantity> archives) {
  return Member{
      .type = type,
      .layout = Layout::V2,
      .adapterMaster = 240,
      .fixedDateTimeText = true,
      .current = current,
      .archives = archives,
      .dateHourNumberWidth = 4,
      .dayTemperatureWidth = 4,
      .temperatureTablesFollowChannels = false,
      .editHead = EditHead::EditH1,
      .firstModulePage = 0,
      .lastModulePage = 4,
      .dayStopRebuild = false,
      .links = Links::Gen2618,
      .requestEVh = true,
  };
}

}  // namespace readers
