#pragma once
// The day stop-time rebuild for early firmware: the new day stop times of a module are replaced
// by the sums of its stored hour stop times, day by day, where the stored hours show the day
// without doubt and its day record is in order and on the day grid with its neighbours; a day
// that ends before the stored hours begin, with no record stamped on its hours, gets 0; any
// other day keeps the device's value.
//
// Threads: the caller's (the reader runs it on the device thread). The tables are borrowed:
// each is pointed at its folder, opened, read and closed again.

#include <cstdint>
#include <span>
#include <string>

class TVqCustomTable;

namespace readers {

// The firmware versions (unsigned 16-bit) the rebuild runs for.
inline constexpr uint16_t kDayStopRebuildBelowVersion = 120;

// Rebuilds `values`, the device's stop times of the day records numbered firstNew,
// firstNew + 1, ..., from "DateDay" and "DateHour" of `deviceFolder` and "StopHour" of
// `moduleFolder`. `dayTable` reads "DateDay" and then "StopHour", `hourTable` "DateHour".
void RebuildDayStops(TVqCustomTable& dayTable, TVqCustomTable& hourTable,
                     const std::string& deviceFolder, const std::string& moduleFolder,
                     uint32_t firstNew, std::span<int32_t> values);

}  // namespace readers
