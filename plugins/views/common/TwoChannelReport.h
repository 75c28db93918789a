#pragma once
// Report layouts of the two-channel heat meters 1005, 1007, 1405, 1407 and 1408: the columns as
// the grids hold them, totals of counter A, the B column and the energy and of the stop time.
// The members differ in the third temperature column, the spacer lines, the device line of the
// Current report, margins, masks, alignments and, in two reports, the unit over the B column.
//
// Pure data; any thread.

#include "plugins/views/common/ThreeChannelReport.h"

namespace views::report {

namespace two {
// Without a third temperature (1005, 1405).
inline constexpr TReportColumn kCurrent[] = {
    {0, kPcDate},   {1, kDate},      {2, kTA},    {3, kTB},     {4, kFlowA},        {5, kFlowB},
    {6, kCounterA}, {7, kBColumn},   {8, kPower}, {9, kEnergy}, {10, kStopCurrent}};
template <const auto& kStop, const auto& kB = kBColumn>
inline constexpr TReportColumn kArchive[] = {
    {0, kDate}, {1, kTA}, {2, kTB}, {3, kCounterA, TTotal::Sum}, {4, kB, TTotal::Sum}, {5, kEnergy, TTotal::Sum},
    {6, kStop, TTotal::Stop}};
inline constexpr int32_t kCurrentMasks[] = {15, 15, 7, 7, 9, 9, 13, 12, 8, 12, 10};
inline constexpr int32_t kHourMasks[] = {18, 12, 12, 12, 12, 12, 18};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 12, 12, 12, 15};
}  // namespace two

// 1005 and 1405: margins 10, 5, 5, 5; the Current report carries the device line; spacer lines
// after the titles and device lines but not at the end of the Day head; the 1405's Hour B column
// stands over the unit of A minus B.
constexpr TReportLayout TwoChannelNarrowLayout(std::span<const TReportColumn> hour) {
  return {
      .offsetLeft = 10, .offsetTop = 5, .offsetBottom = 5, .offsetRight = 5,
      .current = {kCurrentTitleSpaced, kDeviceLineSpaced, {}, two::kCurrent, two::kCurrentMasks, kHourCentred, 0,
                  kCurrentDetailAligns},
      .hour = {kHourTitle, kDeviceLineSpaced, {}, hour, two::kHourMasks, kHourCentred, three::kTotalsAligned, {}},
      .day = {kDayTitle, kDayHead, {}, two::kArchive<kStopDay>, two::kDayMasks, kDayCentred, three::kTotalsAligned, {}},
      .error = {{}, kDeviceLineSpaced, {}, kEventColumns, heat::kEventMasks, 0, 0, kEventDetailAligns},
      .edit = {{}, kDeviceLineSpaced, {}, kEventColumns, kEditMasksNarrow, 0, 0, kEventDetailAligns},
  };
}
inline constexpr TReportLayout kTwoChannel1005Layout = TwoChannelNarrowLayout(two::kArchive<kStopHour>);
inline constexpr TReportLayout kTwoChannel1405Layout =
    TwoChannelNarrowLayout(two::kArchive<kStopHour, kBColumnDifferenceUnit>);

// 1007 and 1407: the third temperature, spacer lines everywhere, Day masks as the Hour ones.
inline constexpr TReportLayout kTwoChannelTConstLayout = ThreeChannelLayout(
    {three::kABCurrent, three::kABArchive<kStopHour>, three::kABArchive<kStopDay>, three::kCurrentMasks,
     three::kHourMasks, three::kHourMasks, 20, true, 0});
// 1408: as the 1008's, its Day B column over the unit of channel B.
inline constexpr TReportLayout kTwoChannel1408Layout = ThreeChannelLayout(
    {three::kABCurrent, three::kABArchive<kStopHour>, three::kABArchive<kStopDay, kBColumnChannelUnit>,
     three::kCurrentMasks, three::kHourMasks, three::kDayMasks, 20, false, kCurrentCentred});

}  // namespace views::report
