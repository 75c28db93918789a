#pragma once
// Grids of the heat meters with flow channels A and B (1005, 1007, 1008, 1405, 1407, 1408):
// temperatures A and B and, by member, a third one (none, the module's TConst or measured),
// flows and counters of channels A and B with the B column (channel B, or A minus B when
// ShowAsBack is zero), thermal power, energy and stop time. The members differ in their units
// (10xx amounts or V2 readings), the widths their archive temperatures are read at, the Version
// rule on the current energy and the decimals of the day energy.
//
// Pure data; any thread.

#include "plugins/views/common/ThreeChannelColumns.h"

namespace views::columns {

// The third temperature as the module's TConst, the same in every row.
inline constexpr TColumn kTCConst{.head = texts::kHeadTC, .source = {}, .decimals = 2, .constant = TConstant::TConst};
// Archive temperatures read as signed 32-bit numbers.
inline constexpr TColumn kArchiveTA32 = ArchiveTemperature(texts::kHeadTA, "TA", TRead::I32);
inline constexpr TColumn kArchiveTB32 = ArchiveTemperature(texts::kHeadTB, "TB", TRead::I32);
inline constexpr TColumn kArchiveTC32 = ArchiveTemperature(texts::kHeadTC, "TC", TRead::I32);

// Current grid: PC time, device time, the temperature columns, then from the volume flow of
// channel A (field kQVA) on: flows A and B, counter A, the B column, power, energy (the Version
// rule with kVersionRule) and stop time.
template <TCounterUnits kUnits, int kQVA, bool kVersionRule, const TColumn&... kTemperatures>
struct TTwoChannelCurrent {
  static constexpr TColumn kColumns[] = {
      kPcTime,
      kDeviceTime,
      kTemperatures...,
      TFlow<'A', kQVA>::kColumn,
      TFlow<'B', kQVA + 2>::kColumn,
      TChannelCounter<'A', kQVA + 4, kUnits>::kColumn,
      TBackColumn<kQVA + 4, kQVA + 6, kUnits>::kColumn,
      THeatPower<kQVA + 8>::kColumn,
      TEnergy<kQVA + 9, kUnits, kVersionRule>::kColumn,
      CurrentStop(kQVA + 10),
  };
};

// Hour or Day grid: interval start, the temperature columns, counter A, the B column, energy
// with kEnergyDecimals (0: the units' decimals) and stop time.
template <TCounterUnits kUnits, TValueTab kTab, int kEnergyDecimals, const TColumn&... kTemperatures>
struct TTwoChannelArchive {
  static constexpr TColumn kColumns[] = {
      kIntervalStart,
      kTemperatures...,
      TChannelCounter<'A', 0, kUnits>::kColumn,
      TBackColumn<0, 0, kUnits>::kColumn,
      TEnergy<0, kUnits, true, kEnergyDecimals>::kColumn,
      ArchiveStopOf(kUnits, kTab),
  };
};

}  // namespace views::columns
