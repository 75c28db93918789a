#pragma once
// Columns that many members' profiles share, and the logger members' channel columns.

#include "plugins/views/common/EventTexts.h"
#include "plugins/views/common/ViewerProfile.h"
#include "plugins/views/common/ViewerTexts.h"

namespace views::columns {

// Current: the PC's time of reading (field 1) and the device time of the values (field 2).
inline constexpr TColumn kPcTime{texts::kHeadPcTime, {nullptr, 1, TRead::Text}, TShow::PcTime};
inline constexpr TColumn kDeviceTime{texts::kHeadDateTime, {nullptr, 2, TRead::U32}, TShow::DeviceTime};
// Hour and Day column 0: the start of the record's interval (the date record's stamp, field 1).
inline constexpr TColumn kIntervalStart{texts::kHeadDateTime, {nullptr, 1, TRead::U32}, TShow::IntervalStart};
// Current stop time (the field is the member's).
constexpr TColumn CurrentStop(int field) {
  return {texts::kHeadStop, {nullptr, field, TRead::U32}, TShow::StopTime};
}
// Hour and Day stop time of the "Stop" tables.
constexpr TColumn ArchiveStop(TRead read, TCounter counter) {
  return {texts::kHeadStop, {"Stop", 1, read}, TShow::StopTime, 1, 0, counter};
}
// A Current float field with `decimals` decimals.
constexpr TColumn CurrentFloat(const TLangRow& head, int field, int decimals,
                               TChannel channel = TChannel::None) {
  return {head, {nullptr, field, TRead::F32}, TShow::Number, 1, decimals, TCounter::AsStored, channel};
}
// An hour or day value table read as a signed 16-bit number x scale.
constexpr TColumn Archive16(const TLangRow& head, const char* quantity, double scale, int decimals,
                            TChannel channel = TChannel::None) {
  return {head, {quantity, 1, TRead::I16}, TShow::Number, scale, decimals, TCounter::AsStored, channel};
}

// An archive temperature in hundredths at the given width.
constexpr TColumn ArchiveTemperature(const TLangRow& head, const char* quantity, TRead read) {
  return {head, {quantity, 1, read}, TShow::Number, 0.01, 2};
}
// Current grid of the volume counters (1001, 1401, ...): PC time, device time, flow (field 3),
// volume (field 4, 64-bit x kScale) and stop time (field 5).
template <double kScale, int kDecimals>
struct TVolumeCurrent {
  static constexpr TColumn kColumns[] = {
      kPcTime,
      kDeviceTime,
      CurrentFloat(texts::kHeadVolumeFlow, 3, 4),
      {texts::kHeadVolume, {nullptr, 4, TRead::I64}, TShow::Number, kScale, kDecimals},
      CurrentStop(5),
  };
};

// Current flow (volume field kFlow, mass field kFlow + 1) and counter (volume field kCounter,
// mass field kCounter + 1, 64-bit x kScale); VorM chooses volume or mass.
template <int kFlow, int kCounter, double kScale, int kDecimals>
struct TFlowCounter {
  static constexpr TColumn kMassFlow = CurrentFloat(texts::kHeadMassFlow, kFlow + 1, 4);
  static constexpr TColumn kMass{texts::kHeadMass, {nullptr, kCounter + 1, TRead::I64}, TShow::Number, kScale,
                                 kDecimals};
  static constexpr TColumn kFlowColumn{texts::kHeadVolumeFlow, {nullptr, kFlow, TRead::F32}, TShow::Number, 1, 4,
                                       TCounter::AsStored, TChannel::None, &kMassFlow};
  static constexpr TColumn kCounterColumn{texts::kHeadVolume, {nullptr, kCounter, TRead::I64}, TShow::Number, kScale,
                                          kDecimals, TCounter::AsStored, TChannel::None, &kMass};
};

// Current grid of the one-channel meters with a temperature (1002, 1402, ...): PC time, device
// time, TA (field 3), flow (field 4 or 5), counter (field 6 or 7) and stop time (field 8).
template <double kScale, int kDecimals>
struct TMeterCurrent {
  using Flow = TFlowCounter<4, 6, kScale, kDecimals>;
  static constexpr TColumn kColumns[] = {
      kPcTime, kDeviceTime, CurrentFloat(texts::kHeadTA, 3, 2), Flow::kFlowColumn, Flow::kCounterColumn, CurrentStop(8),
  };
};

// The hour and day counter of the 14xx meters: the UA or MA reading (VorM), in millionths.
inline constexpr TColumn kMassReading{texts::kHeadMass, {"MA", 1, TRead::I64}, TShow::Number, 0.000001, 6,
                                      TCounter::Reading};
inline constexpr TColumn kCounterReading{texts::kHeadVolume, {"UA", 1, TRead::I64}, TShow::Number, 0.000001, 6,
                                         TCounter::Reading, TChannel::None, &kMassReading};

// Temperature loggers: one column per present channel A..F, packed.
inline constexpr TColumn kLoggerTemperatureCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadTA, 3, 2, TChannel::TSA),
    CurrentFloat(texts::kHeadTB, 4, 2, TChannel::TSB),
    CurrentFloat(texts::kHeadTC, 5, 2, TChannel::TSC),
    CurrentFloat(texts::kHeadTD, 6, 2, TChannel::TSD),
    CurrentFloat(texts::kHeadTE, 7, 2, TChannel::TSE),
    CurrentFloat(texts::kHeadTF, 8, 2, TChannel::TSF),
};
inline constexpr TColumn kLoggerTemperatureArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadTA, "TA", 0.01, 2, TChannel::TSA),
    Archive16(texts::kHeadTB, "TB", 0.01, 2, TChannel::TSB),
    Archive16(texts::kHeadTC, "TC", 0.01, 2, TChannel::TSC),
    Archive16(texts::kHeadTD, "TD", 0.01, 2, TChannel::TSD),
    Archive16(texts::kHeadTE, "TE", 0.01, 2, TChannel::TSE),
    Archive16(texts::kHeadTF, "TF", 0.01, 2, TChannel::TSF),
};

// Heat meters: thermal power (single-precision MW, Gcal/h by 0.8598452) and energy (millionths
// of GJ, Gcal by 0.2388458) of field `field`.
template <int kField>
struct THeatPower {
  static constexpr TColumn kCalorie{texts::kHeadPowerCal, {nullptr, kField, TRead::F32}, TShow::Number, 1, 4,
                                    TCounter::AsStored, TChannel::None, nullptr, nullptr, 0.8598452, true};
  static constexpr TColumn kColumn{texts::kHeadPowerSI, {nullptr, kField, TRead::F32}, TShow::Number, 1, 4,
                                   TCounter::AsStored, TChannel::None, nullptr, &kCalorie};
};
inline constexpr char kQuantityE[] = "E";
// Energy of `kSource` (the Current field, or field 1 of the "E" value tables), read as kRead,
// times kScale with kDecimals; kVersionRule applies the firmware Version rule first.
template <TSource kSource, double kScale, int kDecimals, TCounter kCounter, bool kVersionRule>
struct THeatEnergy {
  static constexpr TColumn kCalorie{texts::kHeadEnergyCal, kSource, TShow::Number, kScale, kDecimals, kCounter,
                                    TChannel::None, nullptr, nullptr, 0.2388458, false, kVersionRule};
  static constexpr TColumn kColumn{texts::kHeadEnergySI, kSource, TShow::Number, kScale, kDecimals, kCounter,
                                   TChannel::None, nullptr, &kCalorie, 1, false, kVersionRule};
};
// The 14xx energies: 64-bit millionths of GJ, the archives cumulative readings.
template <int kField, bool kVersionRule>
using TCurrentEnergyV2 = THeatEnergy<TSource{nullptr, kField, TRead::I64}, 0.000001, 6, TCounter::AsStored, kVersionRule>;
using TArchiveEnergyV2 = THeatEnergy<TSource{kQuantityE, 1, TRead::I64}, 0.000001, 6, TCounter::Reading, false>;
// The 10xx energies: ten-thousandths of GJ, the archives 32-bit amounts per interval held in
// single precision.
template <int kField>
using TCurrentEnergy10 = THeatEnergy<TSource{nullptr, kField, TRead::I64}, 0.0001, 4, TCounter::AsStored, true>;
using TArchiveEnergy10 = THeatEnergy<TSource{kQuantityE, 1, TRead::I32Single}, 0.0001, 4, TCounter::AsStored, true>;

// The 10xx hour and day counter: UA or MA (VorM) per interval, 32-bit held as single precision.
inline constexpr TColumn kMassArchive10{texts::kHeadMass, {"MA", 1, TRead::I32Single}, TShow::Number, 0.0001, 4};
inline constexpr TColumn kCounterArchive10{texts::kHeadVolume, {"UA", 1, TRead::I32Single}, TShow::Number, 0.0001, 4,
                                           TCounter::AsStored, TChannel::None, &kMassArchive10};

// A temperature that is the module's TConst.
inline constexpr TColumn kTBConst{texts::kHeadTB, {}, TShow::Number, 1, 2, TCounter::AsStored, TChannel::None,
                                  nullptr, nullptr, 1, false, false, TConstant::TConst};

// Current grid of the heat meters: PC time, device time, TA (field 3), TB (field 4, or the
// module's TConst when kTBField is false; the fields after it move up by one), flow, counter,
// power, energy (kScale, kDecimals; kVersionRule) and stop time.
template <bool kTBField, double kScale, int kDecimals, bool kVersionRule>
struct THeatCurrent {
  static constexpr int kFlow = kTBField ? 5 : 4;
  using Flow = TFlowCounter<kFlow, kFlow + 2, kScale, kDecimals>;
  using Energy = THeatEnergy<TSource{nullptr, kFlow + 5, TRead::I64}, kScale, kDecimals, TCounter::AsStored, kVersionRule>;
  static constexpr TColumn kColumns[] = {
      kPcTime,
      kDeviceTime,
      CurrentFloat(texts::kHeadTA, 3, 2),
      kTBField ? CurrentFloat(texts::kHeadTB, 4, 2) : kTBConst,
      Flow::kFlowColumn,
      Flow::kCounterColumn,
      THeatPower<kFlow + 4>::kColumn,
      Energy::kColumn,
      CurrentStop(kFlow + 6),
  };
};

// Hour and Day grids of the 10xx heat meters: TA, TB (or TConst), the counter and the energy per
// interval, the stop time (hour 16-bit, day 32-bit).
template <bool kTBField>
struct THeatArchive10 {
  static constexpr TColumn kTB = kTBField ? Archive16(texts::kHeadTB, "TB", 0.01, 2) : kTBConst;
  static constexpr TColumn kHour[] = {
      kIntervalStart,   Archive16(texts::kHeadTA, "TA", 0.01, 2),      kTB,
      kCounterArchive10, TArchiveEnergy10::kColumn, ArchiveStop(TRead::U16, TCounter::AsStored),
  };
  static constexpr TColumn kDay[] = {
      kIntervalStart,   Archive16(texts::kHeadTA, "TA", 0.01, 2),      kTB,
      kCounterArchive10, TArchiveEnergy10::kColumn, ArchiveStop(TRead::U32, TCounter::AsStored),
  };
};

// Pressure loggers: channels A and B, packed.
inline constexpr TColumn kLoggerPressureCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadPA, 3, 4, TChannel::PSA),
    CurrentFloat(texts::kHeadPB, 4, 4, TChannel::PSB),
};
inline constexpr TColumn kLoggerPressureArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadPA, "PA", 0.0001, 4, TChannel::PSA),
    Archive16(texts::kHeadPB, "PB", 0.0001, 4, TChannel::PSB),
};

// Event rules: the meters list every module's events; the loggers only their own module's and
// hide consumption events.
inline constexpr TEventRules kMeterEvents{false, false, texts::kEditCodesCommon};
inline constexpr TEventRules kLoggerEvents{true, true, texts::kEditCodesCommon};
inline constexpr TEventRules kMeterEventsKdr110{false, false, texts::kEditCodesKdr110};
inline constexpr TEventRules kMeterEventsDiameter{false, false, texts::kEditCodesDiameter};

// Hour and Day grids of the V2 one-channel heat meters whose TB is the module's TConst (1406,
// 1806): TA (16-bit), TConst, and the counter, energy and stop readings as differences.
inline constexpr TColumn kHeatArchiveV2TConst[] = {
    kIntervalStart,
    Archive16(texts::kHeadTA, "TA", 0.01, 2),
    kTBConst,
    kCounterReading,
    TArchiveEnergyV2::kColumn,
    ArchiveStop(TRead::U32, TCounter::Reading),
};

}  // namespace views::columns
