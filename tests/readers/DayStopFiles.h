#pragma once
// The reader core's day stop-time rebuild run over real table files: "DateDay" and "DateHour"
// written into a device folder and "StopHour" into a module folder, as a reader leaves them.
//
// Threads: the caller's. Both folders must exist; their tables are overwritten.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "components/VqCustomTable.h"
#include "plugins/readers/core/DayStopRebuild.h"
#include "tests/fixtures/ArchiveTables.h"
#include "tests/readers/DayStopOracle.h"

namespace daystopfiles {

// Writes `tables` ("DateHour" numbered in `numberWidth` bytes, 4 or 20) and returns what the
// rebuild makes of the new days numbered first, first + 1, ... whose device values are
// `device`; none when a table could not be written.
inline std::optional<std::vector<uint32_t>> Rebuild(const std::string& deviceFolder,
                                                    const std::string& moduleFolder,
                                                    const dayoracle::Tables& tables,
                                                    uint32_t first,
                                                    const std::vector<uint32_t>& device,
                                                    int numberWidth = 4) {
  const auto dates = [](const std::vector<dayoracle::Record>& records) {
    std::vector<fixtures::TDateRecord> out;
    for (const dayoracle::Record& r : records)
      out.push_back({static_cast<int32_t>(r.number), r.value});
    return out;
  };
  std::vector<fixtures::TValueRecord> stops;
  for (const dayoracle::Record& r : tables.stopHour)
    stops.push_back({static_cast<int32_t>(r.number), fixtures::TFieldValue(r.value)});
  if (!fixtures::WriteDateTable(deviceFolder, "DateHour", dates(tables.dateHour), numberWidth) ||
      !fixtures::WriteDateTable(deviceFolder, "DateDay", dates(tables.dateDay)) ||
      !fixtures::WriteValueTable(moduleFolder, "StopHour", "Stop", 2, stops))
    return std::nullopt;

  std::vector<int32_t> values(device.begin(), device.end());
  TVqCustomTable dayTable, hourTable;
  readers::RebuildDayStops(dayTable, hourTable, deviceFolder, moduleFolder, first, values);
  return std::vector<uint32_t>(values.begin(), values.end());
}

}  // namespace daystopfiles
