#pragma once
// GKVIEW1804: one-channel heat meter of the 18xx family with two temperatures and two pressures
// (the module's constant PA / PB for an absent pressure channel), thermal power and energy
// without the Version rule, V2 tables (cumulative readings shown as differences), the diameter
// changes among its edit codes. Its reports leave the pressures out.

#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/CommonReport.h"

namespace views {

namespace m1804 {
using namespace columns;
using Flow = TFlowCounter<7, 9, 0.000001, 6>;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadTA, 3, 2),
    CurrentFloat(texts::kHeadTB, 4, 2),
    CurrentFloat(texts::kHeadPA, 5, 3),
    CurrentFloat(texts::kHeadPB, 6, 3),
    Flow::kFlowColumn,
    Flow::kCounterColumn,
    THeatPower<11>::kColumn,
    TCurrentEnergyV2<12, false>::kColumn,
    CurrentStop(13),
};
// A pressure value table (32-bit ten-thousandths of MPa held as single precision), or the
// module's constant while the channel's setting is 255.
constexpr TColumn ArchivePressure(const TLangRow& head, const char* quantity, TConstant constant, TChannel channel) {
  return {head,    {quantity, 1, TRead::I32Single}, TShow::Number, 0.0001, 3, TCounter::AsStored, TChannel::None,
          nullptr, nullptr, 1, false, false, constant, TSwitch::None, nullptr, nullptr, false, channel};
}
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    {texts::kHeadTA, {"TA", 1, TRead::I32}, TShow::Number, 0.01, 2},
    {texts::kHeadTB, {"TB", 1, TRead::I32}, TShow::Number, 0.01, 2},
    ArchivePressure(texts::kHeadPA, "PA", TConstant::PA, TChannel::PSA),
    ArchivePressure(texts::kHeadPB, "PB", TConstant::PB, TChannel::PSB),
    kCounterReading,
    TArchiveEnergyV2::kColumn,
    ArchiveStop(TRead::U32, TCounter::Reading),
};

// The reports print the grids without their two pressure columns.
using Printed = report::heat::TColumns<2>;
inline constexpr int32_t kCurrentMasks[] = {18, 18, 8, 8, 8, 8, 10, 14, 9};
inline constexpr int32_t kHourMasks[] = {18, 9, 9, 9, 9, 19};
inline constexpr int32_t kDayMasks[] = {18, 9, 9, 9, 9, 12};
inline constexpr TReportLayout kReport =
    report::HeatLayout(true, kHourMasks, kDayMasks, kCurrentMasks, Printed::kCurrent, Printed::kHour, Printed::kDay);
}  // namespace m1804

inline constexpr TViewerProfile kProfile1804{
    .type = "1804",
    .tablePrefix = "V2",
    .currentRule = TRangeRule::LastInclusive,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m1804::kCurrent,
    .hour = m1804::kArchive,
    .day = m1804::kArchive,
    .events = columns::kMeterEventsDiameter,
    .report = &m1804::kReport,
};

}  // namespace views
