// The current-values step: a chain of requests on the direct link or, through the adapter, on
// the adapter link; one timer step appends one "Current" row in the member's field order.
// V1: last measurement, device flags, hour sums, all sums, hour stop times; the running hour
// is added to the stored totals. V2: last measurement, device flags, the V2 sums record,
// whose totals are written as read; on the 2618 links the direct path asks for the EVh block
// before it, whose pair of flow channel A may correct the energy.
#include <algorithm>
#include <cmath>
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
// These count 4-byte elements, while the totals below are byte offsets; Element multiplies by 4,
// LoadLE64 callers do not.
constexpr int kHourEnergyElement = 8, kHourVolumeElement = 14, kHourMassElement = 20;
// Each group holds six 8-byte totals, hence the steps of 48 bytes.
constexpr size_t kVolumeTotals = 0, kMassTotals = 48, kEnergyTotals = 96, kStopTotals = 528;
constexpr int kPressureElement = 6;
// Six 4-byte stop totals fill bytes 0 to 23, then three groups of six 8-byte totals follow at 24,
// 72 and 120.
constexpr size_t kV2StopTotals = 0, kV2EnergyTotals = 24, kV2VolumeTotals = 72,
                 kV2MassTotals = 120;
// Upper limits handed to ChannelIndex. They keep an index inside its group: eight pressures from
// element 6 end at 13, just before the flows at 14.
constexpr int kCurrentChannels = 6, kStopModules = 8, kV2StopModules = 6, kPressureChannels = 8;
// The running hour's energy is 100 times finer above this firmware version.
constexpr uint16_t kFineHourEnergyAbove = 123;
// The running hour's sums are in hundredths of the stored totals' unit.
constexpr int32_t kHourSumScale = 100;

// Returns the raw 32 bits, so a float passes through unconverted; element 14 is bytes 56 to 59.
uint32_t Element(const uint8_t* record, int k) { return LoadLE32(record + 4 * k); }

// For this TypeDevice the EVh pairs are subtracted as integers; for others as floats.
constexpr uint16_t kIntegerEVhDevice = 0x1900;
constexpr int kEVhPairs = TNewNetGk_6x6_2618::kEVhValues / 2;

// A float difference truncated toward zero; what no 64-bit integer holds counts as 0.
int64_t Truncated(float difference) {
  // Just under 2^63 (about 9.223e18). Converting a float outside the 64-bit range, or a NaN, is
  // undefined behaviour, so the test has to come before the cast.
  constexpr float kLimit = 9.2e18f;
  if (!std::isfinite(difference) || std::fabs(difference) >= kLimit) return 0;
  return static_cast<int64_t>(difference);
}

// The constant of pressure A, B or D.
float PressureConstant(const TR88V_DataModule& m, Channel channel) {
  switch (channel) {
    case Channel::A: return m.PA;
    case Channel::B: return m.PB;
    case Channel::C: return m.PC;
    default: return m.PD;
  }
}

// A value of a V2 "Current" field, little-endian in the low bytes (a 4-byte field takes the
// low four). An absent or invalid channel reads zero.
uint64_t V2CurrentValue(const CurrentField& f, const TR88V_DataModule& m, const SLastMeasure& last,
                        const SModuleSumALLM& sums) {
  // Channel k's 8-byte total in the group at this offset: volume with k = 2 is read from 72 + 16 =
  // 88.
  const auto total = [&](size_t at, int k) {
    return LoadLE64(sums.Bytes + at + 8 * static_cast<size_t>(k));
  };
  const auto element = [&](int base, int k) -> uint64_t { return Element(last.Bytes, base + k); };
  switch (f.source) {
    case Source::ConstantTD: return FloatBits(m.TD);
    case Source::PressureOrConstant:
    case Source::Pressure: {
      // The constant stands in only when the setting is 255. A channel that is set but that
      // ChannelIndex rejects gives 0 instead.
      if (f.source == Source::PressureOrConstant &&
          ChannelSetting(m, Selector::Pressure, f.channel) == 255)
        return FloatBits(PressureConstant(m, f.channel));
      const int k = ChannelIndex(m, Selector::Pressure, f.channel, kPressureChannels);
      return k < 0 ? 0 : element(kPressureElement, k);
    }
    default: break;
  }
  // Power is found by the module, the EV sources by the energy channel; volume, mass, their flows
  // and the plain energy total all use the flow selector.
  const Selector selector = f.source == Source::Temperature ? Selector::Temperature
                            : f.source == Source::Power     ? Selector::Module
                            : f.source == Source::PowerOfEV || f.source == Source::EnergyOfEV
                                ? Selector::EnergyChannel
                            : f.source == Source::SecondEnergy ? Selector::SecondEnergy
                                                               : Selector::Flow;
  // The energy total follows flow channel A in the V2 sums.
  const Channel channel = f.source == Source::Energy ? Channel::A : f.channel;
  const int k = ChannelIndex(m, selector, channel, kCurrentChannels);
  // Leaves before any load, since a negative index would read ahead of its group.
  if (k < 0) return 0;
  switch (f.source) {
    case Source::Temperature: return element(0, k);
    case Source::VolumeFlow: return element(kFlowElement, k);
    case Source::MassFlow: return element(kMassFlowElement, k);
    case Source::Power:
    case Source::PowerOfEV: return element(kPowerElement, k);
    case Source::Volume: return total(kV2VolumeTotals, k);
    case Source::Mass: return total(kV2MassTotals, k);
    default: return total(kV2EnergyTotals, k);  // Energy, EnergyOfEV, SecondEnergy
  }
}

}  // namespace

// Adjusts a V2 energy total by the EVh pair at flow channel A's index. Without a correction rule
// or without that channel the total comes back unchanged.
int64_t TReaderForm::CorrectedEnergy(int64_t total) const {
  const int k = ChannelIndex(*Module, Selector::Flow, Channel::A, kEVhPairs);
  if (member_.evhCorrection == EVhCorrection::None || k < 0) return total;
  const uint32_t first = static_cast<uint32_t>(evh_[2 * k]);
  const uint32_t second = static_cast<uint32_t>(evh_[2 * k + 1]);
  // Totals wrap as the device's 64-bit counters do.
  const uint64_t base = static_cast<uint64_t>(total);
  // The pair is added and subtracted in 64 bits, so the total can also fall: 1000 with the pair 10
  // and 30 gives 980.
  if (member_.evhCorrection == EVhCorrection::Unsigned)
    return static_cast<int64_t>(base + first - second);
  // The integer pair is subtracted modulo 2^32 and then read as signed, so a counter that wrapped
  // between the two still gives a small step: 5 minus 0xFFFFFFFB is 10.
  const int64_t d = static_cast<uint16_t>(Module->TypeDevice) == kIntegerEVhDevice
                        ? static_cast<int64_t>(static_cast<int32_t>(first - second))
                        : Truncated(FloatFromBits(first) - FloatFromBits(second));
  // Under this rule the total never falls: a difference of 2.7 adds 2, while 0.9 or a negative one
  // adds nothing.
  return d > 0 ? static_cast<int64_t>(base + static_cast<uint64_t>(d)) : total;
}

// First link of the chain. Each handler checks that its answer is the awaited one, names the next
// awaited answer and then sends that request; keep Expect ahead of the request, so that the state
// is already right when the answer comes. The record itself is not used, only its arrival.
void TReaderForm::NewNetGk_6x61PointerRAM(const SPointerRAM*) {
  if (!Takes(Awaiting::PointerRAM)) return;
  Expect(Awaiting::Last);
  if (Adapter()) NewNetGk_L6x61.GetLastMeasure(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.GetLast();
  Status(kCurrentValueRow);
}

// Keeps a copy because the row is composed later, in the timer step. A null record ends the
// handler before the next request is sent.
void TReaderForm::NewNetGk_6x61Last(const SLastMeasure* record) {
  if (!Takes(Awaiting::Last) || !record) return;
  last_ = *record;
  Expect(Awaiting::DeviceFlags);
  if (Adapter()) NewNetGk_L6x61.GetDFDW(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.GetDeviceFDW();
}

void TReaderForm::NewNetGk_6x61DeviceFDW(const SDeviceFlagsDWord* record) {
  if (!Takes(Awaiting::DeviceFlags) || !record) return;
  // The first four bytes are the device time, which goes to the row's DateTimeDevice column.
  deviceTime_ = LoadLE32(record->Bytes);
  if (member_.layout == Layout::V2) {
    if (Links2618() && member_.requestEVh && !Adapter()) {
      Expect(Awaiting::EVh);
      Direct2618().GetEVh();
      // The EVh handler asks for the sums itself; going on from here would send a second request
      // and replace the awaited answer.
      return;
    }
    RequestV2Sums();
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
  // The record must supply at least as many bytes as hourStops_ holds; no length comes with it.
  std::memcpy(hourStops_, record, sizeof hourStops_);
  // Last V1 answer: the row is written from the timer step, where a busy table can be waited out.
  Arm(CurrentTimer);
}

void TReaderForm::NewNetGk_6x6_26181ReceiveEVh(const int32_t* values) {
  if (!Takes(Awaiting::EVh) || !values) return;
  std::copy(values, values + TNewNetGk_6x6_2618::kEVhValues, evh_);
  RequestV2Sums();
}

// Reached from the device flags directly or after the EVh block; both ways end in the same
// handler.
void TReaderForm::RequestV2Sums() {
  Expect(Awaiting::V2Sums);
  if (Adapter()) NewNetGk_L6x61.V2GetAllSumm(static_cast<uint32_t>(Module->pFlash));
  else NewNetGk_6x61.V2GetAllSumm();
}

void TReaderForm::NewNetGk_6x61V2AllSumm(const SModuleSumALLM* record) {
  if (!Takes(Awaiting::V2Sums) || !record) return;
  v2Sums_ = *record;
  Arm(CurrentTimer);
}

void TReaderForm::ConvertCurrentTimer(void*) {
  if (!Fires(CurrentTimer)) return;
  // Leaves before the row and the next request, so a busy table causes neither a lost column nor a
  // doubled request.
  if (TablesBusy(CurrentTimer, {{Module->ModuleFolder, TableName(member_, "Current")}})) return;
  AppendCurrentRow();
  // The counters answer starts the archive step, so it is requested only after the row has been
  // dealt with.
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
  // If the table does not open, the row is dropped, but the caller still goes on to the counters.
  if (!VqTableCurrent.GetActive()) return;

  TTableRecord row(VqTableCurrent);
  // V2 rows are not numbered.
  row.SetU32(0, v2 ? 0 : static_cast<uint32_t>(VqTableCurrent.GetRecordsCount() + 1));
  row.SetText(1, DateTimePCText(LocalNow()));
  row.SetU32(2, deviceTime_);
  // Columns 0 to 2 are written above; the member's fields follow in the order Catalogue declared
  // them.
  int field = 3;
  for (const CurrentField& f : member_.current) {
    if (v2) {
      uint64_t value = V2CurrentValue(f, m, last_, v2Sums_);
      // Only the plain energy total is corrected, not the totals found by energy channel or second
      // energy.
      if (f.source == Source::Energy)
        value = static_cast<uint64_t>(CorrectedEnergy(static_cast<int64_t>(value)));
      row.SetU64(field++, value);
      continue;
    }
    // The energy total and the power follow the module.
    const Selector selector =
        f.source == Source::Temperature ? Selector::Temperature
        : f.source == Source::Pressure  ? Selector::Pressure
        : f.source == Source::Power || f.source == Source::Energy ? Selector::Module
                                                                  : Selector::Flow;
    const int k = ChannelIndex(m, selector, f.channel,
                               f.source == Source::Pressure ? kPressureChannels : kCurrentChannels);
    // A limit of 0 adds the hour in any version; a limit of 120 adds it up to version 119.
    const bool hourAdded = f.hourSumBelowVersion == 0 || version < f.hourSumBelowVersion;
    // Call it only with k >= 0. The sum is signed and the division drops the fraction: 250 adds 2,
    // -250 takes off 2.
    const auto hourSum = [&](int element) -> int64_t {
      if (!hourAdded) return 0;
      return static_cast<int32_t>(Element(hourSums_.Bytes, element + k)) / kHourSumScale;
    };
    if (k < 0) {
      row.SetU64(field++, 0);  // an absent channel reads zero
      // The column is still counted, or the following values would land one field too early.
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
        // Energy does not go through hourSum: the hour is unsigned and added in every version,
        // only its scale differs. A reading of 250 adds 250 at version 123 and 2 at version 124.
        uint32_t hour = Element(hourSums_.Bytes, kHourEnergyElement + k);
        if (version > kFineHourEnergyAbove) hour /= kHourSumScale;
        row.SetU64(field, LoadLE64(allSums_.Bytes + kEnergyTotals + 8 * k) + hour);
        break;
      }
      default: row.SetU64(field, 0); break;  // V2 sources only
    }
    // Reached only by fields written in the switch; the V2 and absent-channel branches advance the
    // column themselves.
    ++field;
  }
  const int stopModule =
      ChannelIndex(m, Selector::Module, Channel::None, v2 ? kV2StopModules : kStopModules);
  // Stays 0 when the module has no index or the member keeps no current stop; the column exists
  // either way.
  uint32_t stop = 0;
  if (stopModule >= 0 && member_.currentStop) {
    if (v2)
      stop = LoadLE32(v2Sums_.Bytes + kV2StopTotals + 4 * static_cast<size_t>(stopModule));
    else
      stop = LoadLE32(allSums_.Bytes + kStopTotals + 4 * stopModule) +
             LoadLE16(hourStops_ + 2 * stopModule);
  }
  // After the loop the counter stands on the Stop column, the last one of the table.
  row.SetU32(field, stop);
  row.AppendTo(VqTableCurrent);
  VqTableCurrent.SetActive(false);
}

}  // namespace readers
