#include "tests/sim/Demo.h"

#include "tests/sim/Module10xx.h"
#include "tests/sim/Module14xx.h"

namespace sim {
namespace {

// Device time: seconds since 2000-01-01; the demo archives end on 2026-12-01 00:00.
constexpr uint32_t kEnd = 849'398'400;
constexpr uint32_t kHour = 3600, kDay = 86400;
constexpr uint32_t kHours = 1500, kDays = 62;

uint32_t HourTime(uint32_t k) { return kEnd - (kHours - k) * kHour; }
uint32_t DayTime(uint32_t k) { return kEnd - (kDays - k) * kDay; }

// The 10xx meter's module 0 (a 1001: flow channel A 0) with filled rings, both wrapped
// (hours) and not (days), and a few error and parameter-change records.
void FillContiguous(Meter& m) {
  Module10xx spec;
  spec.flow = {0, 1, 2};
  PlaceModule10xx(m, spec);
  PlaceArchives10xx(m, spec, kHours, kDays);
  PlacePages10xx(m, spec, {5, 2, 0, 1}, {0, 0, 3}, 4);
}

void FillStrided(Meter& m, RingLayout (*hour)(uint32_t, uint32_t), RingLayout (*day)(uint32_t, uint32_t)) {
  m.SetArchiveCounters(0, kHours, kDays);
  m.PlaceRing(hour(V2FieldDate(), 4), kHours, HourTime);
  m.PlaceRing(day(V2FieldDate(), 4), kDays, DayTime);
  for (uint32_t i = 0; i < 3; ++i) {
    m.PlaceRing(hour(V2FieldTemperature(i), 4), kHours, [i](uint32_t k) { return 5000 + 100 * i + k % 50; });
    m.PlaceRing(hour(V2FieldVolume(i), 8), kHours, [i](uint32_t k) { return uint64_t{10} * k + i; });
    m.PlaceRing(hour(V2FieldMass(i), 8), kHours, [i](uint32_t k) { return uint64_t{9} * k + i; });
    m.PlaceRing(hour(V2FieldEnergy(i), 8), kHours, [i](uint32_t k) { return uint64_t{3} * k + i; });
    m.PlaceRing(day(V2FieldTemperature(i), 4), kDays, [i](uint32_t k) { return 5000 + 100 * i + k; });
    m.PlaceRing(day(V2FieldVolume(i), 8), kDays, [i](uint32_t k) { return uint64_t{240} * k + i; });
    m.PlaceRing(day(V2FieldMass(i), 8), kDays, [i](uint32_t k) { return uint64_t{216} * k + i; });
    m.PlaceRing(day(V2FieldEnergy(i), 8), kDays, [i](uint32_t k) { return uint64_t{72} * k + i; });
  }
}

// The 14xx meter's module 0 (a 1405 on flow channels 0 and 1) with its current values, whole
// V2 records (hours wrapped, days not) and a few error and parameter-change records.
void Fill14xx(Meter& m) {
  const Module14xx spec;
  PlaceModule14xx(m, spec);
  PlaceArchives14xx(m, kHours, kDays);
  PlacePages14xx(m, spec, {5, 2, 0, 1}, {0, 0, 3}, 4);
}

}  // namespace

void BuildDemoNetwork(Network& network, const DemoAddresses& addresses) {
  Meter& m1000 = network.AddMeter(addresses.meter1000, 0x1001, 100005, 120);
  FillContiguous(m1000);
  Meter& m1400 = network.AddMeter(addresses.meter1400, 0x1405, 100007, 240);
  Fill14xx(m1400);
  Meter& m1800 = network.AddMeter(addresses.meter1800, 0x1801, 100009, 480);
  FillStrided(m1800, HourRing2618, DayRing2618);

  Adapter& adapter = network.AddAdapter();
  for (Meter* m : {&m1000, &m1400}) {
    AdapterImage& image = adapter.AddImage(DefaultInfoBlock(m->GetIdentity()));
    image.SetArchiveCounters(0, kHours, kDays);
    adapter.PlaceRing(image.Ring(0, 0, 0, kHourRecords, 4), kHours, HourTime);
    adapter.PlaceRing(image.Ring(13, 0, 0, kDayRecords, 4), kDays, DayTime);
    adapter.PlaceRing(image.Ring(1, 0, AdapterImage::kHourStep4, kHourRecords, 4), kHours,
                      [](uint32_t k) { return 5000 + k % 50; });
    adapter.PlaceRing(image.Ring(14, 0, AdapterImage::kDayStep4, kDayRecords, 4), kDays,
                      [](uint32_t k) { return 5000 + k; });
  }
}

}  // namespace sim
