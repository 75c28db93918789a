#pragma once
// Report heads, header lines and column kinds that many members' report layouts share. A head
// kind lists its choices by module setting; the first that holds is printed.

#include "plugins/views/common/ReportLayout.h"
#include "plugins/views/common/ReportTexts.h"

namespace views::report {

namespace t = texts::report;

// Column heads.
inline constexpr THead kPcDate[] = {{t::kDatePc, t::kTimePc}};
inline constexpr THead kDate[] = {{t::kDate, t::kTime}};
inline constexpr THead kStopCurrent[] = {{t::kStop, t::kStopUnitCurrent}};
inline constexpr THead kStopHour[] = {{t::kStop, t::kStopUnitHour}};
inline constexpr THead kStopDay[] = {{t::kStop, t::kStopUnitDay}};
// Flow and volume of a volume counter, whatever VorM says.
inline constexpr THead kVolumeFlow[] = {{t::Same("QA"), t::kVolumeFlowUnit}};
inline constexpr THead kVolume[] = {{t::Same("UA"), t::kVolumeUnit}};
// Flows and counters that follow VorM.
inline constexpr THead kFlowA[] = {{t::Same("QA"), t::kVolumeFlowUnit, {mfVolume}}, {t::Same("QMA"), t::kMassFlowUnit}};
inline constexpr THead kFlowB[] = {{t::Same("QB"), t::kVolumeFlowUnit, {mfVolume}}, {t::Same("QMB"), t::kMassFlowUnit}};
inline constexpr THead kCounterA[] = {{t::Same("UA"), t::kVolumeUnit, {mfVolume}}, {t::Same("MA"), t::kMassUnit}};
// The B column: channel B (ShowAsBack) or A minus B.
inline constexpr THead kBColumn[] = {
    {t::Same("UB"), t::kVolumeUnit, {mfBack | mfVolume}},
    {t::Same("MB"), t::kMassUnit, {mfBack}},
    {t::Same("UA-UB"), t::kBackVolumeUnit, {mfVolume}},
    {t::Same("MA-MB"), t::kMassUnit},
};
// The B column named by ShowAsBack over the unit of one branch whatever ShowAsBack holds: that
// of A minus B ("м3") or that of channel B ("m3").
inline constexpr THead kBColumnDifferenceUnit[] = {
    {t::Same("UB"), t::kBackVolumeUnit, {mfBack | mfVolume}},
    {t::Same("MB"), t::kMassUnit, {mfBack}},
    {t::Same("UA-UB"), t::kBackVolumeUnit, {mfVolume}},
    {t::Same("MA-MB"), t::kMassUnit},
};
inline constexpr THead kBColumnChannelUnit[] = {
    {t::Same("UB"), t::kVolumeUnit, {mfBack | mfVolume}},
    {t::Same("MB"), t::kMassUnit, {mfBack}},
    {t::Same("UA-UB"), t::kVolumeUnit, {mfVolume}},
    {t::Same("MA-MB"), t::kMassUnit},
};
inline constexpr THead kPower[] = {{t::Same("P"), t::kPowerSI, {mfSI}}, {t::Same("P"), t::kPowerCal}};
inline constexpr THead kEnergy[] = {{t::Same("E"), t::kEnergySI, {mfSI}}, {t::Same("E"), t::kEnergyCal}};
inline constexpr THead kTA[] = {{t::Same("TA"), t::kTemperatureUnit}};
inline constexpr THead kTB[] = {{t::Same("TB"), t::kTemperatureUnit}};
inline constexpr THead kTC[] = {{t::Same("TC"), t::kTemperatureUnit}};
inline constexpr THead kTD[] = {{t::Same("TD"), t::kTemperatureUnit}};
inline constexpr THead kTE[] = {{t::Same("TE"), t::kTemperatureUnit}};
inline constexpr THead kTF[] = {{t::Same("TF"), t::kTemperatureUnit}};
inline constexpr THead kPA[] = {{t::Same("PA"), t::kPressureUnit}};
inline constexpr THead kPB[] = {{t::Same("PB"), t::kPressureUnit}};
inline constexpr THead kEventDate[] = {{t::kEventDate, t::kEmpty}};
inline constexpr THead kEventText[] = {{t::kEventText, t::kEmpty}};

// Header lines.
inline constexpr THeadLine kCurrentTitle[] = {{TLineKind::Text, t::kCurrentTitle}};
inline constexpr THeadLine kCurrentTitleSpaced[] = {{TLineKind::Text, t::kCurrentTitle}, {TLineKind::Text, t::kSpacer}};
inline constexpr THeadLine kHourTitle[] = {{TLineKind::Period, t::kHourTitle}};
inline constexpr THeadLine kDayTitle[] = {{TLineKind::Text, t::kDayTitle}};
inline constexpr THeadLine kDeviceLine[] = {{TLineKind::Device}};
inline constexpr THeadLine kDeviceLineSpaced[] = {{TLineKind::Device}, {TLineKind::Text, t::kSpacer}};
inline constexpr THeadLine kDayHead[] = {
    {TLineKind::Text, t::kRule}, {TLineKind::Address}, {TLineKind::Account}, {TLineKind::Check},
    {TLineKind::Text, t::kEmpty},
};
inline constexpr THeadLine kDayHeadSpaced[] = {
    {TLineKind::Text, t::kRule}, {TLineKind::Address}, {TLineKind::Account}, {TLineKind::Check},
    {TLineKind::Text, t::kEmpty}, {TLineKind::Text, t::kSpacer},
};

// The event reports' two columns and the detail alignments the heads set.
inline constexpr TReportColumn kEventColumns[] = {{0, kEventDate}, {1, kEventText}};
inline constexpr TDetailAlign kEventDetailAligns[] = {{1, vqAlign_Left}};
inline constexpr TDetailAlign kCurrentDetailAligns[] = {{1, vqAlign_Center}};

inline constexpr int32_t kEventMasksNarrow[] = {22, 85};
inline constexpr int32_t kEditMasksNarrow[] = {18, 54};
inline constexpr uint16_t kCurrentCentred = Bands({bandPageHeader1, bandColumnHead1, bandColumnHead2});
inline constexpr uint16_t kHourCentred = Bands({bandColumnHead1, bandColumnHead2});
inline constexpr uint16_t kDayCentred = Bands({bandPageHeader1, bandPageHeader2, bandColumnHead1, bandColumnHead2});
inline constexpr uint16_t kTotalsRight = Bands({bandSummary2});

// Volume counters (1001, 1401): flow, volume and stop time; volume and stop totals; spacer lines.
namespace volume {
inline constexpr TReportColumn kCurrent[] = {{0, kPcDate}, {1, kDate}, {2, kVolumeFlow}, {3, kVolume}, {4, kStopCurrent}};
inline constexpr TReportColumn kHour[] = {{0, kDate}, {1, kVolume, TTotal::Sum}, {2, kStopHour, TTotal::Stop}};
inline constexpr TReportColumn kDay[] = {{0, kDate}, {1, kVolume, TTotal::Sum}, {2, kStopDay, TTotal::Stop}};
inline constexpr int32_t kCurrentMasks[] = {18, 18, 11, 18, 18};
inline constexpr int32_t kHourMasks[] = {18, 12, 18};
inline constexpr int32_t kDayMasks[] = {18, 13, 15};
}  // namespace volume
inline constexpr TReportLayout kVolumeCounterLayout{
    .offsetLeft = 20, .offsetTop = 10, .offsetBottom = 10, .offsetRight = 10,
    .current = {kCurrentTitleSpaced, {}, {}, volume::kCurrent, volume::kCurrentMasks, kCurrentCentred, 0,
                kCurrentDetailAligns},
    .hour = {kHourTitle, kDeviceLineSpaced, {}, volume::kHour, volume::kHourMasks, kHourCentred, kTotalsRight, {}},
    .day = {kDayTitle, kDayHeadSpaced, {}, volume::kDay, volume::kDayMasks, kDayCentred, kTotalsRight, {}},
    .error = {{}, kDeviceLineSpaced, {}, kEventColumns, kEventMasksNarrow, Bands({bandPageHeader2}), 0,
              kEventDetailAligns},
    .edit = {{}, kDeviceLineSpaced, {}, kEventColumns, kEditMasksNarrow, kHourCentred, 0, kEventDetailAligns},
};

// Meters with a temperature (1002, 1402): TA, flow and counter by VorM, stop time; counter and
// stop totals.
namespace meter {
inline constexpr TReportColumn kCurrent[] = {{0, kPcDate}, {1, kDate},      {2, kTA},
                                             {3, kFlowA},  {4, kCounterA}, {5, kStopCurrent}};
inline constexpr TReportColumn kHour[] = {{0, kDate}, {1, kTA}, {2, kCounterA, TTotal::Sum}, {3, kStopHour, TTotal::Stop}};
inline constexpr TReportColumn kDay[] = {{0, kDate}, {1, kTA}, {2, kCounterA, TTotal::Sum}, {3, kStopDay, TTotal::Stop}};
inline constexpr int32_t kCurrentMasks[] = {18, 18, 11, 11, 18, 18};
inline constexpr int32_t kHourMasks[] = {18, 12, 12, 18};
inline constexpr int32_t kDayMasks[] = {18, 13, 13, 15};
}  // namespace meter
inline constexpr TReportLayout kMeterLayout{
    .current = {kCurrentTitle, {}, {}, meter::kCurrent, meter::kCurrentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
    .hour = {kHourTitle, kDeviceLine, {}, meter::kHour, meter::kHourMasks, kHourCentred, kTotalsRight, {}},
    .day = {kDayTitle, kDayHead, {}, meter::kDay, meter::kDayMasks, kDayCentred, kTotalsRight, {}},
    .error = {{}, kDeviceLine, {}, kEventColumns, kEventMasksNarrow, 0, 0, kEventDetailAligns},
    .edit = {{}, kDeviceLine, {}, kEventColumns, kEditMasksNarrow, 0, 0, kEventDetailAligns},
};

// Heat meters (1404, 1406): two temperatures, flow and counter by VorM, power and energy by
// SiorSGS, stop time; counter, energy and stop totals. With kGap, that many grid columns after
// TB (1804's pressures) are not printed.
namespace heat {
template <int kGap>
struct TColumns {
  static constexpr TReportColumn kCurrent[] = {
      {0, kPcDate},   {1, kDate},  {2, kTA}, {3, kTB}, {4 + kGap, kFlowA}, {5 + kGap, kCounterA}, {6 + kGap, kPower},
      {7 + kGap, kEnergy}, {8 + kGap, kStopCurrent}};
  static constexpr TReportColumn kHour[] = {{0, kDate}, {1, kTA}, {2, kTB}, {3 + kGap, kCounterA, TTotal::Sum},
                                            {4 + kGap, kEnergy, TTotal::Sum}, {5 + kGap, kStopHour, TTotal::Stop}};
  static constexpr TReportColumn kDay[] = {{0, kDate}, {1, kTA}, {2, kTB}, {3 + kGap, kCounterA, TTotal::Sum},
                                           {4 + kGap, kEnergy, TTotal::Sum}, {5 + kGap, kStopDay, TTotal::Stop}};
};
inline constexpr auto& kCurrent = TColumns<0>::kCurrent;
inline constexpr auto& kHour = TColumns<0>::kHour;
inline constexpr auto& kDay = TColumns<0>::kDay;
inline constexpr int32_t kCurrentMasks[] = {18, 18, 8, 8, 10, 14, 9, 10, 14};
inline constexpr int32_t kHourMasks[] = {18, 12, 12, 12, 12, 14};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 12, 12, 15};
inline constexpr int32_t kEventMasks[] = {24, 85};
inline constexpr uint16_t kTotalsAligned = Bands({bandSummary1, bandSummary2});
}  // namespace heat
// The heat meters' design: `wide` gives margins 20, 10, 10, 10 and centred page headers on the
// Hour, Day, Error and Edit reports (1004, 1404, 1804); else margins 20, 5, 5, 5 (1006, 1406,
// 1806). Spacer lines as 1401's. Members whose grids carry more columns than the report prints
// give their own column lists and Current masks.
constexpr TReportLayout HeatLayout(bool wide, std::span<const int32_t> hourMasks, std::span<const int32_t> dayMasks,
                                   std::span<const int32_t> currentMasks = heat::kCurrentMasks,
                                   std::span<const TReportColumn> current = heat::kCurrent,
                                   std::span<const TReportColumn> hour = heat::kHour,
                                   std::span<const TReportColumn> day = heat::kDay) {
  return {
      .offsetLeft = 20, .offsetTop = wide ? 10 : 5, .offsetBottom = wide ? 10 : 5, .offsetRight = wide ? 10 : 5,
      .current = {kCurrentTitleSpaced, {}, {}, current, currentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
      .hour = {kHourTitle, kDeviceLineSpaced, {}, hour, hourMasks, wide ? kDayCentred : kHourCentred,
               heat::kTotalsAligned, {}},
      .day = {kDayTitle, kDayHeadSpaced, {}, day, dayMasks, kDayCentred, heat::kTotalsAligned, {}},
      .error = {{}, kDeviceLineSpaced, {}, kEventColumns, heat::kEventMasks,
                wide ? Bands({bandPageHeader1, bandPageHeader2, bandColumnHead1}) : Bands({bandPageHeader1, bandPageHeader2}),
                0, kEventDetailAligns},
      .edit = {{}, kDeviceLineSpaced, {}, kEventColumns, kEditMasksNarrow,
               wide ? Bands({bandPageHeader1, bandColumnHead1}) : kCurrentCentred, 0, kEventDetailAligns},
  };
}
inline constexpr TReportLayout kHeatWideLayout = HeatLayout(true, heat::kHourMasks, heat::kDayMasks);
inline constexpr TReportLayout kHeatNarrowLayout = HeatLayout(false, heat::kHourMasks, heat::kDayMasks);
// The V2 one-channel heat meters with TConst (1406, 1806): narrow, wider counter and energy.
namespace heat {
inline constexpr int32_t kHourMasksTConst[] = {18, 12, 12, 17, 15, 14};
inline constexpr int32_t kDayMasksTConst[] = {18, 13, 12, 17, 15, 15};
}  // namespace heat
inline constexpr TReportLayout kHeatTConstLayout = HeatLayout(false, heat::kHourMasksTConst, heat::kDayMasksTConst);

// Loggers: one column per present channel (the current and archive columns given), no totals.
namespace logger {
inline constexpr int32_t kCurrentMasks[] = {18, 18, 11, 11, 11, 11, 11, 11};
inline constexpr int32_t kHourMasks[] = {18, 12, 12, 12, 12, 12, 12};
inline constexpr int32_t kDayMasks[] = {18, 13, 13, 13, 13, 13, 13};
inline constexpr TReportColumn kTemperatureCurrent[] = {{0, kPcDate}, {1, kDate}, {2, kTA}, {3, kTB},
                                                        {4, kTC},     {5, kTD},   {6, kTE}, {7, kTF}};
inline constexpr TReportColumn kTemperatureArchive[] = {{0, kDate}, {1, kTA}, {2, kTB}, {3, kTC},
                                                        {4, kTD},   {5, kTE}, {6, kTF}};
}  // namespace logger
constexpr TReportLayout LoggerLayout(std::span<const TReportColumn> current, std::span<const TReportColumn> archive) {
  return {
      .current = {kCurrentTitle, {}, {}, current, logger::kCurrentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
      .hour = {kHourTitle, kDeviceLine, {}, archive, logger::kHourMasks, kHourCentred, kTotalsRight, {}},
      .day = {kDayTitle, kDayHead, {}, archive, logger::kDayMasks, kDayCentred, kTotalsRight, {}},
      .error = {{}, kDeviceLine, {}, kEventColumns, kEventMasksNarrow, Bands({bandPageHeader2}), 0, kEventDetailAligns},
      .edit = {{}, kDeviceLine, {}, kEventColumns, kEditMasksNarrow, kHourCentred, 0, kEventDetailAligns},
  };
}
inline constexpr TReportLayout kTemperatureLoggerLayout =
    LoggerLayout(logger::kTemperatureCurrent, logger::kTemperatureArchive);
// Pressure loggers (140C, 180C): PA and PB.
namespace logger {
inline constexpr TReportColumn kPressureCurrent[] = {{0, kPcDate}, {1, kDate}, {2, kPA}, {3, kPB}};
inline constexpr TReportColumn kPressureArchive[] = {{0, kDate}, {1, kPA}, {2, kPB}};
}  // namespace logger
inline constexpr TReportLayout kPressureLoggerLayout = LoggerLayout(logger::kPressureCurrent, logger::kPressureArchive);

}  // namespace views::report
