#pragma once
// The vocabulary of a viewer member's profile. A view plug-in is one profile (a constexpr
// TViewerProfile in its member folder) and its exports; the framework in this folder reads the
// profile for everything that differs between members: window size, table names, the columns of
// the three value grids, range rules, event decoder variants and the report layout.
//
// A column says where its value is (the tab's record table or a value table of a quantity,
// paired with the date record by NumberRecord), how the bytes are read, how the cell shows them
// and which counter rule applies. Members whose columns need more (two-table differences,
// register constants, unit factors, version rules) grow this vocabulary once, here, and the
// engine in ValueFill.cpp; nothing in the engine branches on a member's type. A column may
// stand for another by module setting (mass by VorM, Gcal by SiorSGS), scale by a unit factor,
// follow the firmware Version rule, or show a module constant.
//
// Pure data; any thread.

#include <cstdint>
#include <span>

#include "platform/local/LanguageText.h"
#include "plugins/views/common/ReportLayout.h"

namespace views {

// The three value tabs, in the order of the window's tabs.
enum class TValueTab : uint8_t { Current, Hour, Day };

// How a field's bytes are read (little-endian; a field narrower than the type reads
// zero-extended, a wider one by its first bytes).
enum class TRead : uint8_t {
  Text,       // zero-ended text within the field
  F32,        // IEEE single
  I16,        // signed 16-bit in the field's first two bytes
  I32,        // signed 32-bit
  I32Single,  // signed 32-bit converted to a single-precision number first
  I64,        // signed 64-bit
  U16,        // unsigned 16-bit
  U32,        // unsigned 32-bit
};

// What a cell shows.
enum class TShow : uint8_t {
  PcTime,         // the stored text as it stands
  DeviceTime,     // device seconds as a date-time text
  IntervalStart,  // an interval's end stamp minus its length (3600 or 86400), as a date-time
  Number,         // value x scale in fixed notation with `decimals` decimals
  StopTime,       // seconds as an operating time ("25:00:00")
};

// Counter rule of a column.
enum class TCounter : uint8_t {
  AsStored,  // the row's record as stored
  Reading,   // a cumulative reading: the difference to the previous real record (32-bit reads
             // modulo 2^32, signed) unless the module's Accumulative asks for the readings;
             // start values kept for the reports
};

// A module constant shown in place of a measured value, the same in every row.
enum class TConstant : uint8_t { None, TConst, PA, PB, TD, PD };

// A module setting under which a column stands for another: ShowAsBack zero (the B column shows
// channel A minus channel B) or EV1_2 a whole number other than zero (the second energy is
// headed E1).
enum class TSwitch : uint8_t { None, NotShowAsBack, EV1_2Set };

// A module setting that makes a column present: 255 (any value outside 0..254) means absent.
enum class TChannel : uint8_t { None, TSA, TSB, TSC, TSD, TSE, TSF, PSA, PSB, PSD };

// Where a column's value is.
struct TSource {
  // nullptr: the tab's record table (Current, or DateHour / DateDay); else the quantity whose
  // value table holds it: "UA" names "UAHour" / "UADay" (with the member's table prefix).
  const char* quantity = nullptr;
  int field = 1;
  TRead read = TRead::U32;
};

struct TColumn {
  TLangRow head;
  TSource source;
  TShow show = TShow::Number;
  double scale = 1;
  int decimals = 0;
  TCounter counter = TCounter::AsStored;
  TChannel channel = TChannel::None;
  // Used in place of this column when the module's VorM is zero (mass heads and tables).
  const TColumn* mass = nullptr;
  // Used in place of this column when the module's SiorSGS is zero (Gcal heads and factors).
  const TColumn* calorie = nullptr;
  // A number is multiplied by `factor` before `scale`; with factorSingle the product is kept
  // in single precision.
  double factor = 1;
  bool factorSingle = false;
  // Below firmware Version 107 (read unsigned) a number is first multiplied by 0.001.
  bool versionRule = false;
  // The cell shows this module constant (unscaled) instead of a stored value.
  TConstant constant = TConstant::None;
  // Used in place of this column (after the mass choice, before the Gcal one) when `when` holds.
  TSwitch when = TSwitch::None;
  const TColumn* switched = nullptr;
  // Subtracted from the stored value as integers before any factor (A minus B); the difference
  // is the column's reading.
  const TSource* minus = nullptr;
  // A value that cannot be read shows "0" and gives no start value (the second energy); totals
  // and the chart take such a cell as empty.
  bool missingShowsZero = false;
  // With a channel here, the constant is shown only while that channel's setting is 255 (the
  // channel absent), the stored value otherwise.
  TChannel constantWhenAbsent = TChannel::None;
};

// Range rule of the Current tab: BeginInclusive shows Begin <= t < Last, LastInclusive
// Begin < t <= Last. Hour and Day are always begin-inclusive.
enum class TRangeRule : uint8_t { BeginInclusive, LastInclusive };

// Channel prefix of an edit text.
enum class TEditPrefix : uint8_t { None, Temperature, Pressure, Flow, TemperatureSensor, PressureSensor };

// The module's TypeDevice an edit code's text applies to (0x1900 reads its flow constants as Cimp).
enum class TDeviceMatch : uint8_t { Any, Cimp, NotCimp };

// One listed parameter-change code: head + [prefix] + " with " + old + oldUnit + " on " + new +
// newUnit. `times` reads the two values as device times instead of numbers; the units are left
// out when the module's TypeDevice is `unitlessDevice` (0: never).
struct TEditCode {
  int8_t code;
  TLangRow head;
  TEditPrefix prefix = TEditPrefix::None;
  int decimals = 0;
  const char* oldUnit = "";
  const char* newUnit = "";
  bool times = false;
  int16_t unitlessDevice = 0;
  // Which TypeDevice the code's entry applies to (entries that differ in more than units).
  TDeviceMatch device = TDeviceMatch::Any;
};

// Decoder variants of the Error and Edit lists.
struct TEventRules {
  // Module events of another module number are hidden (the loggers).
  bool ownModuleOnly = false;
  // Module code 12 is hidden with both texts emptied (the loggers); else listed by sub-code.
  bool hideCode12 = false;
  std::span<const TEditCode> editCodes;
  // Module code 11 by sub-code: 0 the sensor mistake, 10 restored, others "Unknown mistake".
  bool pressureBySubCode = false;
};

struct TViewerProfile {
  const char* type;         // "1401": the member's module type in four hexadecimal digits
  const char* tablePrefix;  // "" (10xx) or "V2"
  int width = 783;
  int height = 540;
  bool showSecond = true;   // date-time texts with seconds
  TRangeRule currentRule = TRangeRule::BeginInclusive;
  // Tabs on which a Last date of year 00 leaves the range open at the top (bit per TValueTab).
  uint8_t openEndTabs = 0;
  int firstTab = 0;         // the page shown first (0 Current .. 4 Edit)
  std::span<const TColumn> current, hour, day;
  TEventRules events;
  // The report side's layout of the five reports (ReportLayout.h).
  const TReportLayout* report = nullptr;
  // Each fill of a showing runs under its own guard: a failure shows its box, the next fill runs.
  bool guardFills = false;
};

constexpr uint8_t OpenEnd(TValueTab tab) { return static_cast<uint8_t>(1u << static_cast<int>(tab)); }

}  // namespace views
