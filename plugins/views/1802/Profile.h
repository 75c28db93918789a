#pragma once
// GKVIEW1802: temperature, flow and a volume or mass counter, 18xx tables; lists the diameter
// edits.

#include "plugins/views/common/CommonReport.h"
#include "plugins/views/common/MeterColumns.h"

namespace views {

namespace m1802 {
using namespace columns;
inline constexpr TColumn kMassReading = Counter(texts::kHeadMass, kArchiveMA, TCounter::Reading);
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadTA, "TA", 0.01, 2),
    Counter(texts::kHeadVolume, kArchiveUA, TCounter::Reading, &kMassReading),
    kArchiveStopReading,
};
inline constexpr TEventRules kEvents{false, false, texts::kEditCodesDiameter};
}  // namespace m1802

inline constexpr TViewerProfile kProfile1802{
    .type = "1802",
    .tablePrefix = "V2",
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = columns::TMeterCurrent<columns::kMillionth, 6>::kColumns,
    .hour = m1802::kArchive,
    .day = m1802::kArchive,
    .events = m1802::kEvents,
    .report = &report::kMeterLayout,
};

}  // namespace views
