#pragma once
// GKVIEW140C: pressure logger, channels A and B, 14xx tables; times to the minute.

#include "plugins/views/common/CommonColumns.h"

namespace views {

namespace m140C {
using namespace columns;
inline constexpr TColumn kCurrent[] = {
    kPcTime,
    kDeviceTime,
    CurrentFloat(texts::kHeadPA, 3, 4, TChannel::PSA),
    CurrentFloat(texts::kHeadPB, 4, 4, TChannel::PSB),
};
inline constexpr TColumn kArchive[] = {
    kIntervalStart,
    Archive16(texts::kHeadPA, "PA", 0.0001, 4, TChannel::PSA),
    Archive16(texts::kHeadPB, "PB", 0.0001, 4, TChannel::PSB),
};
}  // namespace m140C

inline constexpr TViewerProfile kProfile140C{
    .type = "140C",
    .tablePrefix = "V2",
    .showSecond = false,
    .openEndTabs = OpenEnd(TValueTab::Hour) | OpenEnd(TValueTab::Day),
    .current = m140C::kCurrent,
    .hour = m140C::kArchive,
    .day = m140C::kArchive,
    .events = columns::kLoggerEvents,
};

}  // namespace views
