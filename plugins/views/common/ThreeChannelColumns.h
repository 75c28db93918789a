#pragma once
// Columns of the three-channel heat meters (1008, 1009, 100A, 1409, 140A, 1809): temperatures,
// flows and counters of channels A, B and C, the B column (channel B, or A minus B when
// ShowAsBack is zero), thermal power, energy and the 1809's second energy. The 10xx members
// keep amounts per interval in ten-thousandths, the V2 members readings in millionths; the
// grids of the members that differ only in that are built here once.
//
// Pure data; any thread.

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/ViewerTexts.h"

namespace views::columns {

// How a member stores its counters and energies.
struct TCounterUnits {
  double scale;
  int decimals;
  TRead archiveRead;        // the hour and day value tables
  TCounter archiveCounter;  // amounts as stored, or readings
  bool archiveVersionRule;  // the hour and day energy follows the firmware Version rule
  TRead archiveEnergyRead;  // the hour and day energy tables
};
inline constexpr TCounterUnits kUnits10xx{0.0001, 4, TRead::I32, TCounter::AsStored, true, TRead::I32};
// The 10xx two-channel meters hold their hour and day energies in single precision.
inline constexpr TCounterUnits kUnits10xxSingleEnergy{0.0001, 4, TRead::I32, TCounter::AsStored, true, TRead::I32Single};
inline constexpr TCounterUnits kUnitsV2{0.000001, 6, TRead::I64, TCounter::Reading, false, TRead::I64};

constexpr const char* CounterQuantity(char channel, bool mass) {
  switch (channel) {
    case 'A': return mass ? "MA" : "UA";
    case 'B': return mass ? "MB" : "UB";
    default: return mass ? "MC" : "UC";
  }
}

// A counter of a channel: the Current field `field` (volume; its mass twin follows it) or, with
// field 0, the channel's hour and day value tables.
constexpr TSource CounterSource(char channel, int field, bool mass, const TCounterUnits& units) {
  if (field) return {nullptr, field + (mass ? 1 : 0), TRead::I64};
  return {CounterQuantity(channel, mass), 1, units.archiveRead};
}

constexpr TColumn CounterColumn(const TLangRow& head, const TSource& source, const TCounterUnits& units,
                                bool current) {
  return {.head = head,
          .source = source,
          .scale = units.scale,
          .decimals = units.decimals,
          .counter = current ? TCounter::AsStored : units.archiveCounter};
}

constexpr const TLangRow& FlowHead(char channel, bool mass) {
  switch (channel) {
    case 'A': return mass ? texts::kHeadMassFlow : texts::kHeadVolumeFlow;
    case 'B': return mass ? texts::kHeadFlowMB : texts::kHeadFlowQB;
    default: return mass ? texts::kHeadFlowMC : texts::kHeadFlowQC;
  }
}

constexpr const TLangRow& CounterHead(char channel, bool mass) {
  switch (channel) {
    case 'A': return mass ? texts::kHeadMass : texts::kHeadVolume;
    case 'B': return mass ? texts::kHeadMB : texts::kHeadUB;
    default: return mass ? texts::kHeadMC : texts::kHeadUC;
  }
}

// Current flow of a channel: volume field kField, mass field kField + 1.
template <char kChannel, int kField>
struct TFlow {
  static constexpr TColumn kMass = CurrentFloat(FlowHead(kChannel, true), kField + 1, 4);
  static constexpr TColumn kColumn{.head = FlowHead(kChannel, false),
                                   .source = {nullptr, kField, TRead::F32},
                                   .decimals = 4,
                                   .mass = &kMass};
};

// Counter A or C (kField 0: the value tables).
template <char kChannel, int kField, TCounterUnits kUnits>
struct TChannelCounter {
  static constexpr TColumn kMass =
      CounterColumn(CounterHead(kChannel, true), CounterSource(kChannel, kField, true, kUnits), kUnits, kField);
  static constexpr TColumn kColumn = [] {
    TColumn column =
        CounterColumn(CounterHead(kChannel, false), CounterSource(kChannel, kField, false, kUnits), kUnits, kField);
    column.mass = &kMass;
    return column;
  }();
};

// The B column: channel B's counter, or when ShowAsBack is zero channel A minus channel B
// (kFieldA, kFieldB: the Current fields; 0: the value tables).
template <int kFieldA, int kFieldB, TCounterUnits kUnits>
struct TBackColumn {
  static constexpr TSource kMinusVolume = CounterSource('B', kFieldB, false, kUnits);
  static constexpr TSource kMinusMass = CounterSource('B', kFieldB, true, kUnits);
  // (No test of a pointer against null here: sanitizer builds cannot fold it.)
  static constexpr TColumn Counter(const TLangRow& head, char channel, bool mass, const TSource* minus,
                                   TSwitch when, const TColumn* switched) {
    TColumn column = CounterColumn(head, CounterSource(channel, channel == 'A' ? kFieldA : kFieldB, mass, kUnits),
                                   kUnits, kFieldB);
    column.minus = minus;
    column.when = when;
    column.switched = switched;
    return column;
  }
  static constexpr TColumn kMassDifference =
      Counter(texts::kHeadMAMinusMB, 'A', true, &kMinusMass, TSwitch::None, nullptr);
  static constexpr TColumn kVolumeDifference =
      Counter(texts::kHeadUAMinusUB, 'A', false, &kMinusVolume, TSwitch::None, nullptr);
  static constexpr TColumn kMass =
      Counter(texts::kHeadMB, 'B', true, nullptr, TSwitch::NotShowAsBack, &kMassDifference);
  static constexpr TColumn kColumn = [] {
    TColumn column = Counter(texts::kHeadUB, 'B', false, nullptr, TSwitch::NotShowAsBack, &kVolumeDifference);
    column.mass = &kMass;
    return column;
  }();
};

// An energy in GJ or Gcal (by SiorSGS): the Current field kField or (kField 0) the value tables
// of `quantity`; the Version rule as the member's Current energy has it (the value tables' by
// the units); `decimals` 0 takes the units' decimals.
constexpr TColumn EnergyColumn(const TLangRow& head, const char* quantity, int field, const TCounterUnits& units,
                               bool currentVersionRule, bool calorie, int decimals = 0) {
  TColumn column = CounterColumn(
      head, field ? TSource{nullptr, field, TRead::I64} : TSource{quantity, 1, units.archiveEnergyRead}, units, field);
  column.versionRule = field ? currentVersionRule : units.archiveVersionRule;
  if (calorie) column.factor = 0.2388458;
  if (decimals) column.decimals = decimals;
  return column;
}

template <int kField, TCounterUnits kUnits, bool kCurrentVersionRule, int kDecimals = 0>
struct TEnergy {
  static constexpr TColumn kCalorie =
      EnergyColumn(texts::kHeadEnergyCal, "E", kField, kUnits, kCurrentVersionRule, true, kDecimals);
  static constexpr TColumn kColumn = [] {
    TColumn column = EnergyColumn(texts::kHeadEnergySI, "E", kField, kUnits, kCurrentVersionRule, false, kDecimals);
    column.calorie = &kCalorie;
    return column;
  }();
};

// The second energy of the 1809, headed E2 or (EV1_2 not zero) E1; a value that cannot be read
// shows "0". The Current one follows the Version rule.
template <int kField, TCounterUnits kUnits>
struct TThreeChannelSecondEnergy {
  static constexpr TColumn Energy(const TLangRow& head, bool calorie, const TColumn* calorieColumn, TSwitch when,
                                  const TColumn* e1) {
    TColumn column = EnergyColumn(head, "E2", kField, kUnits, true, calorie);
    column.missingShowsZero = true;
    column.calorie = calorieColumn;
    column.when = when;
    column.switched = e1;
    return column;
  }
  static constexpr TColumn kE1Calorie = Energy(texts::kHeadE1Cal, true, nullptr, TSwitch::None, nullptr);
  static constexpr TColumn kE1 = Energy(texts::kHeadE1SI, false, &kE1Calorie, TSwitch::None, nullptr);
  static constexpr TColumn kE2Calorie = Energy(texts::kHeadE2Cal, true, nullptr, TSwitch::None, nullptr);
  static constexpr TColumn kColumn = Energy(texts::kHeadE2SI, false, &kE2Calorie, TSwitch::EV1_2Set, &kE1);
};

// Stop time of the value tables: 10xx hours in 16 bits, days in 32, amounts; V2 32-bit readings.
constexpr TColumn ArchiveStopOf(const TCounterUnits& units, TValueTab tab) {
  const bool reading = units.archiveCounter == TCounter::Reading;
  return ArchiveStop(!reading && tab == TValueTab::Hour ? TRead::U16 : TRead::U32, units.archiveCounter);
}

inline constexpr TColumn kCurrentTA = CurrentFloat(texts::kHeadTA, 3, 2);
inline constexpr TColumn kCurrentTB = CurrentFloat(texts::kHeadTB, 4, 2);
inline constexpr TColumn kCurrentTC = CurrentFloat(texts::kHeadTC, 5, 2);
inline constexpr TColumn kArchiveTA = Archive16(texts::kHeadTA, "TA", 0.01, 2);
inline constexpr TColumn kArchiveTB = Archive16(texts::kHeadTB, "TB", 0.01, 2);
inline constexpr TColumn kArchiveTC = Archive16(texts::kHeadTC, "TC", 0.01, 2);

// Channels A, B and C (100A, 140A).
template <TCounterUnits kUnits>
struct TThreeChannelGrids {
  static constexpr TColumn kCurrent[] = {
      kPcTime, kDeviceTime, kCurrentTA, kCurrentTB, kCurrentTC,
      TFlow<'A', 6>::kColumn, TFlow<'B', 8>::kColumn, TFlow<'C', 10>::kColumn,
      TChannelCounter<'A', 12, kUnits>::kColumn, TBackColumn<12, 14, kUnits>::kColumn,
      TChannelCounter<'C', 16, kUnits>::kColumn, THeatPower<18>::kColumn,
      TEnergy<19, kUnits, true>::kColumn, CurrentStop(20),
  };
  template <TValueTab kTab>
  static constexpr TColumn kArchive[] = {
      kIntervalStart, kArchiveTA, kArchiveTB, kArchiveTC,
      TChannelCounter<'A', 0, kUnits>::kColumn, TBackColumn<0, 0, kUnits>::kColumn,
      TChannelCounter<'C', 0, kUnits>::kColumn, TEnergy<0, kUnits, true>::kColumn,
      ArchiveStopOf(kUnits, kTab),
  };
};

// Channels A and C (1009, 1409).
template <TCounterUnits kUnits>
struct TChannelsACGrids {
  static constexpr TColumn kCurrent[] = {
      kPcTime, kDeviceTime, kCurrentTA, kCurrentTB, kCurrentTC,
      TFlow<'A', 6>::kColumn, TFlow<'C', 8>::kColumn,
      TChannelCounter<'A', 10, kUnits>::kColumn, TChannelCounter<'C', 12, kUnits>::kColumn,
      THeatPower<14>::kColumn, TEnergy<15, kUnits, true>::kColumn, CurrentStop(16),
  };
  template <TValueTab kTab>
  static constexpr TColumn kArchive[] = {
      kIntervalStart, kArchiveTA, kArchiveTB, kArchiveTC,
      TChannelCounter<'A', 0, kUnits>::kColumn, TChannelCounter<'C', 0, kUnits>::kColumn,
      TEnergy<0, kUnits, true>::kColumn, ArchiveStopOf(kUnits, kTab),
  };
};

}  // namespace views::columns
