#include "tests/e2e/RoadFamilies.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdio>

#include "components/NumberFormat.h"

namespace e2etest {

std::string DeviceTimeText(uint64_t seconds) {
  const QDateTime zero(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
  return zero.addSecs(static_cast<qint64>(seconds)).toString("dd.MM.yy hh:mm:ss").toStdString();
}

std::string WorkTimeText(uint64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02u:%02u", static_cast<unsigned long long>(seconds / 3600),
                static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
  return text;
}

std::string FixedText(double value, int decimals) { return FloatToStrF(value, ffFixed, 10, decimals); }

namespace {

// The 10xx hour rings of module 0 with flow channel A 0: times at slot 156, volumes at 38
// (4-byte, in 0.0001 m3), stop times at 158 (2-byte), each record as stored.
std::string Hour10xxStart(uint32_t k) { return DeviceTimeText(sim::RingValue10xx(156, k) - 3600); }
std::string Hour10xxVolume(uint32_t k) {
  const auto raw = static_cast<int32_t>(sim::RingValue10xx(38, k));
  return FixedText(static_cast<float>(raw) * 0.0001, 4);
}
std::string Hour10xxStop(uint32_t k) { return WorkTimeText(sim::RingValue10xx(158, k)); }
// The day rings: times at 157, volumes at 98.
std::string Day10xxStart(uint32_t k) { return DeviceTimeText(sim::RingValue10xx(157, k) - 86400); }
std::string Day10xxVolume(uint32_t k) {
  const auto raw = static_cast<int32_t>(sim::RingValue10xx(98, k));
  return FixedText(static_cast<float>(raw) * 0.0001, 4);
}

// The 14xx V2 hour records: the volume of flow channel A (in 0.000001 m3) and the stop time of
// module 0 are cumulative readings, shown as the difference to the record before (the first
// row: the reading itself).
int64_t Volume14xx(uint32_t k, bool hour = true) {
  return static_cast<int64_t>(sim::RecordValue14xx(hour, sim::V2FieldVolume(0), k));
}
uint64_t Stop14xx(uint32_t k) { return sim::RecordValue14xx(true, sim::V2FieldStop(0), k); }
std::string Hour14xxStart(uint32_t k) {
  return DeviceTimeText(sim::RecordValue14xx(true, sim::V2FieldDate(), k) - 3600);
}
std::string Hour14xxVolume(uint32_t k) {
  const int64_t shown = k == 1 ? Volume14xx(k) : Volume14xx(k) - Volume14xx(k - 1);
  return FixedText(static_cast<double>(shown) * 0.000001, 6);
}
std::string Day14xxStart(uint32_t k) {
  return DeviceTimeText(sim::RecordValue14xx(false, sim::V2FieldDate(), k) - 86400);
}
std::string Day14xxVolume(uint32_t k) {
  const int64_t shown = k == 1 ? Volume14xx(k, false) : Volume14xx(k, false) - Volume14xx(k - 1, false);
  return FixedText(static_cast<double>(shown) * 0.000001, 6);
}
std::string Hour14xxStop(uint32_t k) { return WorkTimeText(k == 1 ? Stop14xx(k) : Stop14xx(k) - Stop14xx(k - 1)); }

// Device channel 0's error entries k = 0.. carry event code 1 at kHourTimeZero + 60 k.
std::vector<std::string> ErrorRows(uint32_t errors) {
  std::vector<std::string> rows;
  for (uint32_t k = 0; k < errors; ++k)
    rows.push_back(DeviceTimeText(sim::kHourTimeZero + 60 * k) + " | Clearance archives and set time ");
  return rows;
}

constexpr uint8_t kMeter10xx = 5, kMeter14xx = 7, kMeter18xx = 9, kSource = 7;

// 10xx: a 1001 module (flow channel A 0) with contiguous rings at the built-in slots.
void Build10xx(RoadNetwork& road) {
  road.line.SetEcho(sim::Echo::Frames);
  road.meter = &road.line.AddMeter(kMeter10xx, 0x1001, 100005, 120);
  sim::PlaceModule10xx(*road.meter, sim::Module10xx{});
  sim::PlaceArchives10xx(*road.meter, sim::Module10xx{}, kHours, kDays);
  sim::PlacePages10xx(*road.meter, sim::Module10xx{}, {kErrors}, {}, 0);
}
void Advance10xx(RoadNetwork& road, uint32_t hours, uint32_t days, uint32_t errors) {
  sim::PlaceArchives10xx(*road.meter, sim::Module10xx{}, hours, days);
  sim::PlacePages10xx(*road.meter, sim::Module10xx{}, {errors}, {}, 0);
}

// 14xx: a 1401 module with whole V2 records of 256 bytes.
void Build14xx(RoadNetwork& road) {
  road.line.SetEcho(sim::Echo::Frames);
  road.meter = &road.line.AddMeter(kMeter14xx, 0x1401, 100007, 240);
  sim::PlaceModule14xx(*road.meter, sim::Module14xx{});
  sim::PlaceArchives14xx(*road.meter, kHours, kDays);
  sim::PlacePages14xx(*road.meter, sim::Module14xx{}, {kErrors}, {}, 0);
}
void Advance14xx(RoadNetwork& road, uint32_t hours, uint32_t days, uint32_t errors) {
  sim::PlaceArchives14xx(*road.meter, hours, days);
  sim::PlacePages14xx(*road.meter, sim::Module14xx{}, {errors}, {}, 0);
}

// 18xx: a device of type 0x1800 (the type this generation answers; its block's module is a 1801,
// the 1401's twin) in this generation's rings, with the 14xx builders' values.
void Place18xx(sim::Meter& meter, uint32_t hours, uint32_t days, uint32_t errors) {
  sim::PlaceArchives18xx(meter, hours, days);
  sim::PlacePages18xx(meter, sim::Module18xx{}, {errors}, {}, 0);
}
void Build18xx(RoadNetwork& road) {
  road.line.SetEcho(sim::Echo::Frames);
  road.meter = &road.line.AddMeter(kMeter18xx, 0x1800, 100009, 480);
  sim::PlaceModule18xx(*road.meter, sim::Module18xx{});
  Place18xx(*road.meter, kHours, kDays, kErrors);
}
void Advance18xx(RoadNetwork& road, uint32_t hours, uint32_t days, uint32_t errors) {
  Place18xx(*road.meter, hours, days, errors);
}
// A device of type 0x1900 (the 0x1800 family, 476-byte block) with a 1801 module on flow channel
// 0, checked as the 18xx row, and a 1807 module on channel 1 read in the same update.
void Build1900(RoadNetwork& road) {
  road.line.SetEcho(sim::Echo::Frames);
  road.meter = &sim::AddMeter18xx(road.line, kMeter18xx, 0x1900, 100019, 300, {0x01, 0x07}, kHours, kDays);
  sim::Module18xx spec;  // only device channel 0 keeps error records, as in the other rows
  for (const int module : {0, 1}) {
    spec.module = module;
    sim::PlacePages18xx(*road.meter, spec, {0, 0}, {0, 0, 0}, 0);
  }
  Place18xx(*road.meter, kHours, kDays, kErrors);
}

// The adapter on its direct line (no echo) keeps a copy of a 1401 meter's module: its arrays
// hold every record the test will count; the counters say how many are written so far.
void PlaceAdapterPages(RoadNetwork& road, uint32_t errors) {
  road.adapter->PlacePage(road.image->ErrorPageAt(0), errors,
                          [](uint32_t k) { return sim::ErrorEntry14xx(0, k); });
}
void BuildAdapter(RoadNetwork& road) {
  road.line.SetEcho(sim::Echo::None);
  road.line.SetMasterAddress(0);  // the readers' adapter link speaks as master 4
  road.meter = &road.source.AddMeter(kSource, 0x1401, 100017, 240);
  sim::PlaceModule14xx(*road.meter, sim::Module14xx{});
  road.adapter = &road.line.AddAdapter();
  road.image = &sim::PlaceAdapterImage14xx(*road.adapter, *road.meter, sim::Module14xx{},
                                           kHours + kMoreHours, kDays + kMoreDays);
  road.image->SetArchiveCounters(0, kHours, kDays);
  PlaceAdapterPages(road, kErrors);
}
void AdvanceAdapter(RoadNetwork& road, uint32_t hours, uint32_t days, uint32_t errors) {
  road.image->SetArchiveCounters(0, hours, days);
  PlaceAdapterPages(road, errors);
}

const std::vector<RoadCell> kCells10xx{{0, Hour10xxStart}, {1, Hour10xxVolume}, {2, Hour10xxStop}};
const std::vector<RoadCell> kCells14xx{{0, Hour14xxStart}, {1, Hour14xxVolume}, {2, Hour14xxStop}};
const std::vector<RoadCell> kDays10xx{{0, Day10xxStart}, {1, Day10xxVolume}};
const std::vector<RoadCell> kDays14xx{{0, Day14xxStart}, {1, Day14xxVolume}};

const RoadFamily kMeter10xxRow{"Meter10xx", Way::Search, kMeter10xx, "",
                               {"UAHour", "UADay", "StopHour", "StopDay"}, "1001", kCells10xx, kDays10xx, 4, ErrorRows,
                               Build10xx, Advance10xx};
const RoadFamily kMeter14xxRow{"Meter14xx", Way::Search, kMeter14xx, "V2",
                               {"UAHour", "UADay", "StopHour", "StopDay"}, "1401", kCells14xx, kDays14xx, 6, ErrorRows,
                               Build14xx, Advance14xx};
const RoadFamily kMeter18xxRow{"Meter18xx", Way::Search, kMeter18xx, "V2",
                               {"UAHour", "UADay", "StopHour", "StopDay"}, "1801", kCells14xx, kDays14xx, 6,
                               ErrorRows, Build18xx, Advance18xx};
const RoadFamily kDevice1900Row{"Device1900", Way::Search, kMeter18xx, "V2",
                                {"UAHour", "UADay", "StopHour", "StopDay"}, "1801", kCells14xx, kDays14xx, 6,
                                ErrorRows, Build1900, Advance18xx, 2};
const RoadFamily kAdapterRow{"BehindAdapter", Way::Adapter, 0, "V2",
                             {"UAHour", "UADay", "StopHour", "StopDay"}, "1401", kCells14xx, kDays14xx, 6, ErrorRows,
                             BuildAdapter, AdvanceAdapter};

}  // namespace

std::vector<const RoadFamily*> RoadFamilies() {
  return {&kMeter10xxRow, &kMeter14xxRow, &kMeter18xxRow, &kDevice1900Row, &kAdapterRow};
}

}  // namespace e2etest
