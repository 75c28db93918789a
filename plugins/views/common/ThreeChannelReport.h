/*
 * Builds, at compile time, the complete report layouts of one meter family from column tables,
 * mask tables and shared titles. Each column entry starts with an index into the member's grid
 * columns for that tab, so reordering a grid means renumbering the entries here.
 * ThreeChannelLayout joins a design's tables with the heads and bands common to the family, and
 * the constants at the end are its results. Totals are asked for in the hour and day tables only,
 * since the Current tables show momentary states.
 */
#pragma once
// Report layouts of the three-channel heat meters (1008, 1009, 100A, 1409, 140A, 1809): the
// columns as the grids hold them, totals of the counters and energies and of the stop time, and
// the 1809's second energy printed in the stop time's place when ShowEV2 is set.
//
// Pure data; any thread.

#include "plugins/views/common/CommonReport.h"

namespace views::report {

namespace three {
// The mass row has no condition and catches whatever the volume row leaves, so it must stay last.
inline constexpr THead kFlowC[] = {{t::Same("QC"), t::kVolumeFlowUnit, {mfVolume}}, {t::Same("QMC"), t::kMassFlowUnit}};
inline constexpr THead kCounterC[] = {{t::Same("UC"), t::kVolumeUnit, {mfVolume}}, {t::Same("MC"), t::kMassUnit}};
inline constexpr THead kTP[] = {{t::Same("TП"), t::kTemperatureUnit}};
inline constexpr THead kTX[] = {{t::Same("TХ"), t::kTemperatureUnit}};
// ChooseHead takes the first match: with only mfSI set the two E1 rows fail and E2 in GJ is
// chosen, with no flag set E2 in GCal. Placed first, the unconditional row would hide the others.
inline constexpr THead kSecondEnergy[] = {
    {t::Same("E1"), t::kEnergySI, {mfE1 | mfSI}},
    {t::Same("E1"), t::kEnergyCal, {mfE1}},
    {t::Same("E2"), t::kEnergySI, {mfSI}},
    {t::Same("E2"), t::kEnergyCal},
};
// This and kNoEV2 are exact opposites, so of two columns carrying them one prints and the other
// does not.
inline constexpr TWhen kShowEV2{mfShowEV2};
inline constexpr TWhen kNoEV2{0, mfShowEV2};

// Channels A, B and C (100A, 140A).
inline constexpr TReportColumn kABCCurrent[] = {
    {0, kPcDate}, {1, kDate},     {2, kTA},       {3, kTB},       {4, kTC},     {5, kFlowA},  {6, kFlowB},
    {7, kFlowC},  {8, kCounterA}, {9, kBColumn},  {10, kCounterC}, {11, kPower}, {12, kEnergy}, {13, kStopCurrent}};
// The hour and day tables differ only in the head of the stop column, which is passed by reference
// and so must be a constant with static storage.
template <const auto& kStop>
inline constexpr TReportColumn kABCArchive[] = {
    {0, kDate}, {1, kTA}, {2, kTB}, {3, kTC}, {4, kCounterA, TTotal::Sum}, {5, kBColumn, TTotal::Sum},
    {6, kCounterC, TTotal::Sum}, {7, kEnergy, TTotal::Sum}, {8, kStop, TTotal::Stop}};
// Channels A and B (1008).
inline constexpr TReportColumn kABCurrent[] = {
    {0, kPcDate}, {1, kDate},     {2, kTA},      {3, kTB},     {4, kTC},      {5, kFlowA},
    {6, kFlowB},  {7, kCounterA}, {8, kBColumn}, {9, kPower},  {10, kEnergy}, {11, kStopCurrent}};
// `kB` lets a layout put another head on the B column while keeping its place and total.
template <const auto& kStop, const auto& kB = kBColumn>
inline constexpr TReportColumn kABArchive[] = {
    {0, kDate}, {1, kTA}, {2, kTB}, {3, kTC}, {4, kCounterA, TTotal::Sum}, {5, kB, TTotal::Sum},
    {6, kEnergy, TTotal::Sum}, {7, kStop, TTotal::Stop}};
// Channels A and C (1009, 1409).
inline constexpr TReportColumn kACCurrent[] = {
    {0, kPcDate}, {1, kDate},     {2, kTA},       {3, kTB},    {4, kTC},      {5, kFlowA},
    {6, kFlowC},  {7, kCounterA}, {8, kCounterC}, {9, kPower}, {10, kEnergy}, {11, kStopCurrent}};
template <const auto& kStop>
inline constexpr TReportColumn kACArchive[] = {
    {0, kDate}, {1, kTA}, {2, kTB}, {3, kTC}, {4, kCounterA, TTotal::Sum}, {5, kCounterC, TTotal::Sum},
    {6, kEnergy, TTotal::Sum}, {7, kStop, TTotal::Stop}};
// Four temperatures, channels A and C and the second energy (1809).
inline constexpr TReportColumn kT4Current[] = {
    {0, kPcDate},  {1, kDate},      {2, kTA},     {3, kTB},      {4, kTP},
    {5, kTX},      {6, kFlowA},     {7, kFlowC},  {8, kCounterA}, {9, kCounterC},
    {10, kPower},  {11, kEnergy},   {12, kSecondEnergy, TTotal::None, kShowEV2},
    {13, kStopCurrent, TTotal::None, kNoEV2}};
// Lists ten columns but prints at most nine, as entries 8 and 9 exclude each other. When the
// second energy is printed, the stop time's total goes with its column.
template <const auto& kStop>
inline constexpr TReportColumn kT4Archive[] = {
    {0, kDate}, {1, kTA}, {2, kTB}, {3, kTP}, {4, kTX}, {5, kCounterA, TTotal::Sum}, {6, kCounterC, TTotal::Sum},
    {7, kEnergy, TTotal::Sum}, {8, kSecondEnergy, TTotal::Sum, kShowEV2},
    {9, kStop, TTotal::Stop, kNoEV2}};

// Mask tables run parallel to the printed columns, so their lengths must agree: 14 here for the 14
// columns of kABCCurrent.
inline constexpr int32_t kWideCurrentMasks[] = {13, 14, 6, 6, 6, 8, 8, 8, 11, 9, 9, 8, 10, 11};
// Has 13 entries for the 14 columns of kT4Current, because the second energy and the stop time
// share the last place.
inline constexpr int32_t kT4CurrentMasks[] = {15, 15, 7, 7, 7, 7, 9, 9, 13, 12, 8, 11, 11};
inline constexpr int32_t kCurrentMasks[] = {15, 15, 7, 7, 7, 9, 9, 13, 12, 8, 11, 11};
// Nine entries, which serve both the nine columns of kABCArchive and the nine that kT4Archive
// prints.
inline constexpr int32_t kWideHourMasks[] = {16, 12, 12, 12, 12, 12, 12, 12, 14};
inline constexpr int32_t kHourMasks[] = {16, 12, 12, 12, 12, 12, 12, 14};
inline constexpr int32_t kWideDayMasks[] = {18, 13, 12, 12, 12, 12, 12, 12, 15};
inline constexpr int32_t kDayMasks[] = {18, 13, 12, 12, 12, 12, 12, 15};
inline constexpr int32_t kEventMasks[] = {19, 85};
inline constexpr int32_t kEditMasks[] = {17, 61};
inline constexpr uint16_t kTotalsAligned = Bands({bandSummary1, bandSummary2});
inline constexpr uint16_t kErrorCentred = Bands({bandPageHeader1, bandPageHeader2});
}  // namespace three

// A three-channel member's layout: its columns and masks, the left margin (10 or 20), whether
// blank lines follow the titles and device lines (all but 1008 and 1408) and the bands the Edit
// report centres.
struct TThreeChannelDesign {
  // Spans do not own their data: the tables behind them must live as long as the layout, as the
  // namespace constants do. Hour and day have the same type, so exchanging them in an initializer
  // still compiles.
  std::span<const TReportColumn> current, hour, day;
  std::span<const int32_t> currentMasks, hourMasks, dayMasks;
  int32_t offsetLeft;
  bool spaced;
  uint16_t editCentred;
};
constexpr TReportLayout ThreeChannelLayout(const TThreeChannelDesign& d) {
  // The cast gives both arms of the choice one type, which arrays of different lengths would not
  // have.
  const std::span<const THeadLine> device = d.spaced ? std::span<const THeadLine>(kDeviceLineSpaced) : kDeviceLine;
  return {
      .offsetLeft = d.offsetLeft, .offsetTop = 5, .offsetBottom = 5, .offsetRight = 5,
      .current = {d.spaced ? std::span<const THeadLine>(kCurrentTitleSpaced) : kCurrentTitle, {}, {}, d.current,
                  d.currentMasks, kCurrentCentred, 0, kCurrentDetailAligns},
      .hour = {kHourTitle, device, {}, d.hour, d.hourMasks, kHourCentred, three::kTotalsAligned, {}},
      .day = {kDayTitle, d.spaced ? std::span<const THeadLine>(kDayHeadSpaced) : kDayHead, {}, d.day, d.dayMasks,
              kDayCentred, three::kTotalsAligned, {}},
      .error = {{}, device, {}, kEventColumns, three::kEventMasks, three::kErrorCentred, 0, kEventDetailAligns},
      .edit = {{}, device, {}, kEventColumns, three::kEditMasks, d.editCentred, 0, kEventDetailAligns},
  };
}

inline constexpr TReportLayout kThreeChannelLayout = ThreeChannelLayout(
    {three::kABCCurrent, three::kABCArchive<kStopHour>, three::kABCArchive<kStopDay>, three::kWideCurrentMasks,
     three::kWideHourMasks, three::kWideDayMasks, 10, true, kDayCentred});
// The only layout here without blank lines after titles and device lines. It shares its mask
// tables with kChannelsACLayout, as both print twelve Current and eight archive columns.
inline constexpr TReportLayout kChannelsABLayout = ThreeChannelLayout(
    {three::kABCurrent, three::kABArchive<kStopHour>, three::kABArchive<kStopDay>, three::kCurrentMasks,
     three::kHourMasks, three::kDayMasks, 20, false, kCurrentCentred});
inline constexpr TReportLayout kChannelsACLayout = ThreeChannelLayout(
    {three::kACCurrent, three::kACArchive<kStopHour>, three::kACArchive<kStopDay>, three::kCurrentMasks,
     three::kHourMasks, three::kDayMasks, 20, true, kCurrentCentred});
// Combines its own Current masks with the wide hour and day masks, since nine archive columns are
// printed although ten are listed.
inline constexpr TReportLayout kFourTemperatureLayout = ThreeChannelLayout(
    {three::kT4Current, three::kT4Archive<kStopHour>, three::kT4Archive<kStopDay>, three::kT4CurrentMasks,
     three::kWideHourMasks, three::kWideDayMasks, 20, true, kCurrentCentred});

}  // namespace views::report
