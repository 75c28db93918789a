// The day stop-time rebuild for early firmware: the new day stop times are replaced by the
// sums of the stored hour stop times of each day (the hours stamped after the day's start up
// to and including its end). Runs inside the stage that stores "StopDay".
#include <algorithm>

#include "app/register/DataModule.h"
#include "components/TableRecord.h"
#include "plugins/readers/core/ReaderForm.h"

namespace readers {
namespace {

constexpr uint16_t kRebuildBelowVersion = 120;
constexpr uint32_t kDaySeconds = 86400;

}  // namespace

void TReaderForm::RebuildDayStops() {
  if (static_cast<uint16_t>(Module->Version) >= kRebuildBelowVersion || ReceivedCount <= 0) return;
  const uint32_t firstNew = LastNumber + 1;

  // The day that the first new record closes starts one day before its time.
  VqTableStopDayHour.SetPath(Module->DeviceFolder);
  VqTableStopDayHour.SetTableName("DateDay");
  VqTableStopDayHour.SetActive(true);
  bool found = false;
  uint32_t dayStart = 0;
  for (int32_t i = VqTableStopDayHour.GetRecordsCount() - 1; i >= 0; --i) {
    VqTableStopDayHour.GoToRec(i);
    if (FieldU32(VqTableStopDayHour, 0) == firstNew) {
      dayStart = FieldU32(VqTableStopDayHour, 1) - kDaySeconds;
      found = true;
      break;
    }
  }
  VqTableStopDayHour.SetActive(false);
  // Without its day record the device's values stay.
  if (!found) return;

  VqTableStopDayHour.SetPath(Module->ModuleFolder);
  VqTableStopDayHour.SetTableName("StopHour");
  VqTableStopDayHour.SetActive(true);
  VqTableStopDayHourDate.SetPath(Module->DeviceFolder);
  VqTableStopDayHourDate.SetTableName("DateHour");
  VqTableStopDayHourDate.SetActive(true);
  const int32_t hours = std::min(VqTableStopDayHourDate.GetRecordsCount(),
                                 VqTableStopDayHour.GetRecordsCount());
  int32_t dayIndex = 0;
  if (hours > 0) {
    // Days that end before the first stored hour have no stop time.
    VqTableStopDayHourDate.GoToRec(0);
    const uint32_t firstHour = FieldU32(VqTableStopDayHourDate, 1);
    while (dayIndex < ReceivedCount && dayStart + kDaySeconds < firstHour) {
      ReceivedLong[static_cast<size_t>(dayIndex++)] = 0;
      dayStart += kDaySeconds;
    }
  }
  uint32_t daySum = 0;
  for (int32_t k = 0; k < hours && dayIndex < ReceivedCount; ++k) {
    VqTableStopDayHourDate.GoToRec(k);
    VqTableStopDayHour.GoToRec(k);
    const uint32_t time = FieldU32(VqTableStopDayHourDate, 1);
    if (time <= dayStart) continue;
    daySum += FieldU32(VqTableStopDayHour, 1) & 0xFFFF;
    if (time >= dayStart + kDaySeconds) {
      ReceivedLong[static_cast<size_t>(dayIndex++)] = static_cast<int32_t>(daySum);
      daySum = 0;
      dayStart += kDaySeconds;
    }
  }
  VqTableStopDayHour.SetActive(false);
  VqTableStopDayHourDate.SetActive(false);
}

}  // namespace readers
