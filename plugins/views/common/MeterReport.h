#pragma once
// Report heads of the meters with a second energy (180A, 1807, 1808): E2, or E1 when EV1_2 says
// so, over GJ or GCal; printed in the last column only while ShowEV2 is set.

#include "plugins/views/common/CommonReport.h"

namespace views::report {

inline constexpr THead kSecondEnergy[] = {
    {t::Same("E1"), t::kEnergySI, {mfE1 | mfSI}},
    {t::Same("E1"), t::kEnergyCal, {mfE1}},
    {t::Same("E2"), t::kEnergySI, {mfSI}},
    {t::Same("E2"), t::kEnergyCal},
};
inline constexpr THead kFlowC[] = {{t::Same("QC"), t::kVolumeFlowUnit, {mfVolume}}, {t::Same("QMC"), t::kMassFlowUnit}};
inline constexpr THead kCounterC[] = {{t::Same("UC"), t::kVolumeUnit, {mfVolume}}, {t::Same("MC"), t::kMassUnit}};
inline constexpr TWhen kWithSecondEnergy{mfShowEV2};
inline constexpr TWhen kWithoutSecondEnergy{0, mfShowEV2};
inline constexpr int32_t kEventMasksWide[] = {19, 85};
inline constexpr int32_t kEditMasksWide[] = {17, 61};
inline constexpr uint16_t kTotalsAligned = Bands({bandSummary1, bandSummary2});

}  // namespace views::report
