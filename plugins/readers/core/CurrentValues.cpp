// The current-values step: a chain of requests on the direct link or, through the adapter, on
// the adapter link; one timer step appends one "Current" row in the member's field order.
// V1: last measurement, device flags, hour sums, all sums, hour stop times; the running hour
// is added to the stored totals. V2: last measurement, device flags, the V2 sums record,
// whose totals are written as read.
#include <cstring>

#include "app/register/DataModule.h"
#include "components/LittleEndian.h"
#include "components/TableRecord.h"
#include "plugins/readers/core/DateTimeText.h"
#include "plugins/readers/core/Quantities.h"
#include "plugins/readers/core/ReaderForm.h"
#include "plugins/readers/core/ReaderTexts.h"

namespace readers {
namespace {

// Elements of SLastMeasure and of the hour sums, byte offsets of SAllSumm.
constexpr int kFlowElement = 14, kMassFlowElement = 20, kPowerElement = 26;
constexpr int kHourEnergyElement = 8, kHourVolumeElement = 14, kHourMassElement = 20;
constexpr size_t kVolumeTotals = 0, kMassTotals = 48, kEnergyTotals = 96, kStopTotals = 528;
constexpr int kPressureElement = 6;
constexpr size_t kV2StopTotals = 0, kV2EnergyTotals = 24, kV2VolumeTotals = 72,
                 kV2MassTotals = 120;
constexpr int kCurrentChannels = 6, kStopModules = 8, kV2StopModules = 6, kPressureChannels = 8;
// The running hour's energy is 100 times finer above this firmware version.
constexpr uint16_t kFineHourEnergyAbove = 123;
constexpr int32_t kHourSumScale = 100;

uint32_t Element(const uint8_t* record, int k) { return LoadLE32(record + 4 * k); }

}  // namespace

void TReaderForm::NewNetGk_6x61PointerRAM(const SPointerRAM*) {
  if (!Takes(Awaiting::PointerRAM)) return;
  Expect(Awaiting::Last);
  if (Adapter()) NewNetGk_L6x61.GetLastMeasure(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.GetLast();
  Status(kCurrentValueRow);
}

void TReaderForm::NewNetGk_6x61Last(const SLastMeasure* record) {
  if (!Takes(Awaiting::Last) || !record) return;
  last_ = *record;
  Expect(Awaiting::DeviceFlags);
  if (Adapter()) NewNetGk_L6x61.GetDFDW(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.GetDeviceFDW();
}

void TReaderForm::NewNetGk_6x61DeviceFDW(const SDeviceFlagsDWord* record) {
  if (!Takes(Awaiting::DeviceFlags) || !record) return;
  deviceTime_ = LoadLE32(record->Bytes);
  if (member_.layout == Layout::V2) {
    Expect(Awaiting::V2Sums);
    if (Adapter()) NewNetGk_L6x61.V2GetAllSumm(static_cast<uint32_t>(Module->pFlash));
    else NewNetGk_6x61.V2GetAllSumm();
    return;
  }
  Expect(Awaiting::HourSums);
  if (Adapter()) NewNetGk_L6x61.GetModuleSumHoure(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.GetModuleSumHour();
}

void TReaderForm::NewNetGk_6x61ModuleSumHoure(const UModuleSumHoure* record) {
  if (!Takes(Awaiting::HourSums) || !record) return;
  hourSums_ = *record;
  Expect(Awaiting::AllSums);
  if (Adapter()) NewNetGk_L6x61.GetAllSumm(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.GetFAllSumm();
}

void TReaderForm::NewNetGk_6x61FAllSumm(const SAllSumm* record) {
  if (!Takes(Awaiting::AllSums) || !record) return;
  allSums_ = *record;
  Expect(Awaiting::StopTime);
  if (Adapter()) NewNetGk_L6x61.GetStopTimeHour(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.GetStopTimeHour();
}

void TReaderForm::NewNetGk_6x61StopTimeHour(const void* record) {
  if (!Takes(Awaiting::StopTime) || !record) return;
  std::memcpy(hourStops_, record, sizeof hourStops_);
  Arm(CurrentTimer);
}

void TReaderForm::NewNetGk_6x61V2AllSumm(const SModuleSumALLM* record) {
  if (!Takes(Awaiting::V2Sums) || !record) return;
  v2Sums_ = *record;
  Arm(CurrentTimer);
}

void TReaderForm::ConvertCurrentTimer(void*) {
  if (!Fires(CurrentTimer)) return;
  if (TablesBusy(CurrentTimer, {{Module->ModuleFolder, TableName(member_, "Current")}})) return;
  AppendCurrentRow();
  Expect(Awaiting::Counters);
  if (Adapter()) NewNetGk_L6x61.GetCurrentInfoArhives(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.GetFArhives();
}

void TReaderForm::AppendCurrentRow() {
  const TR88V_DataModule& m = *Module;
  const uint16_t version = static_cast<uint16_t>(m.Version);
  const bool v2 = member_.layout == Layout::V2;

  VqTableCurrent.SetPath(m.ModuleFolder);
  VqTableCurrent.SetTableName(TableName(member_, "Current"));
  VqTableCurrent.SetActive(true);
  if (!VqTableCurrent.GetActive()) return;

  TTableRecord row(VqTableCurrent);
  // V2 rows are not numbered.
  row.SetU32(0, v2 ? 0 : static_cast<uint32_t>(VqTableCurrent.GetRecordsCount() + 1));
  row.SetText(1, DateTimePCText(LocalNow()));
  row.SetU32(2, deviceTime_);
  int field = 3;
  for (const CurrentField& f : member_.current) {
    // The energy total follows the module in V1, flow channel A in the V2 sums.
    const bool flowEnergy = v2 && f.source == Source::Energy;
    const Selector selector =
        f.source == Source::Temperature ? Selector::Temperature
        : f.source == Source::Pressure  ? Selector::Pressure
        : flowEnergy                    ? Selector::Flow
        : f.source == Source::Power || f.source == Source::Energy ? Selector::Module
                                                                  : Selector::Flow;
    const int k = ChannelIndex(m, selector, flowEnergy ? Channel::A : f.channel,
                               f.source == Source::Pressure ? kPressureChannels : kCurrentChannels);
    const bool hourAdded = f.hourSumBelowVersion == 0 || version < f.hourSumBelowVersion;
    const auto hourSum = [&](int element) -> int64_t {
      if (!hourAdded) return 0;
      return static_cast<int32_t>(Element(hourSums_.Bytes, element + k)) / kHourSumScale;
    };
    if (k < 0) {
      row.SetU64(field++, 0);  // an absent channel reads zero
      continue;
    }
    if (v2 && (f.source == Source::Volume || f.source == Source::Mass ||
               f.source == Source::Energy)) {
      const size_t totals = f.source == Source::Volume ? kV2VolumeTotals
                            : f.source == Source::Mass ? kV2MassTotals
                                                       : kV2EnergyTotals;
      row.SetU64(field++, LoadLE64(v2Sums_.Bytes + totals + 8 * static_cast<size_t>(k)));
      continue;
    }
    switch (f.source) {
      case Source::Pressure:
        row.SetU32(field, Element(last_.Bytes, kPressureElement + k));
        break;
      case Source::Temperature: row.SetU32(field, Element(last_.Bytes, k)); break;
      case Source::VolumeFlow: row.SetU32(field, Element(last_.Bytes, kFlowElement + k)); break;
      case Source::MassFlow: row.SetU32(field, Element(last_.Bytes, kMassFlowElement + k)); break;
      case Source::Power: row.SetU32(field, Element(last_.Bytes, kPowerElement + k)); break;
      case Source::Volume:
        row.SetI64(field, static_cast<int64_t>(LoadLE64(allSums_.Bytes + kVolumeTotals + 8 * k)) +
                              hourSum(kHourVolumeElement));
        break;
      case Source::Mass:
        row.SetI64(field, static_cast<int64_t>(LoadLE64(allSums_.Bytes + kMassTotals + 8 * k)) +
                              hourSum(kHourMassElement));
        break;
      case Source::Energy: {
        uint32_t hour = Element(hourSums_.Bytes, kHourEnergyElement + k);
        if (version > kFineHourEnergyAbove) hour /= kHourSumScale;
        row.SetU64(field, LoadLE64(allSums_.Bytes + kEnergyTotals + 8 * k) + hour);
        break;
      }
    }
    ++field;
  }
  const int stopModule =
      ChannelIndex(m, Selector::Module, Channel::None, v2 ? kV2StopModules : kStopModules);
  uint32_t stop = 0;
  if (stopModule >= 0 && member_.currentStop) {
    if (v2)
      stop = LoadLE32(v2Sums_.Bytes + kV2StopTotals + 4 * static_cast<size_t>(stopModule));
    else
      stop = LoadLE32(allSums_.Bytes + kStopTotals + 4 * stopModule) +
             LoadLE16(hourStops_ + 2 * stopModule);
  }
  row.SetU32(field, stop);
  row.AppendTo(VqTableCurrent);
  VqTableCurrent.SetActive(false);
}

}  // namespace readers
