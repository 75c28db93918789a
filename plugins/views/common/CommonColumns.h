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
// Energy: the Current field `kField` (quantity nullptr) or the "E" value tables (a reading).
template <int kField, TCounter kCounter, bool kVersionRule>
struct THeatEnergy {
  static constexpr const char* kQuantity = kField == 0 ? "E" : nullptr;
  static constexpr TColumn kCalorie{texts::kHeadEnergyCal, {kQuantity, kField == 0 ? 1 : kField, TRead::I64},
                                    TShow::Number, 0.000001, 6, kCounter, TChannel::None, nullptr, nullptr,
                                    0.2388458, false, kVersionRule};
  static constexpr TColumn kColumn{texts::kHeadEnergySI, {kQuantity, kField == 0 ? 1 : kField, TRead::I64},
                                   TShow::Number, 0.000001, 6, kCounter, TChannel::None, nullptr, &kCalorie,
                                   1, false, kVersionRule};
};
// A temperature that is the module's TConst.
inline constexpr TColumn kTBConst{texts::kHeadTB, {}, TShow::Number, 1, 2, TCounter::AsStored, TChannel::None,
                                  nullptr, nullptr, 1, false, false, TConstant::TConst};

// Event rules: the meters list every module's events; the loggers only their own module's and
// hide consumption events.
inline constexpr TEventRules kMeterEvents{false, false, texts::kEditCodesCommon};
inline constexpr TEventRules kLoggerEvents{true, true, texts::kEditCodesCommon};
inline constexpr TEventRules kMeterEventsKdr110{false, false, texts::kEditCodesKdr110};

}  // namespace views::columns
