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

// The demo meters' error and parameter-change records: device channels 0, 1 and 3 wrote 5, 2
// and 1 records, module channel 2 three, the module's parameter-change page four.
const std::vector<uint32_t> kDeviceErrors{5, 2, 0, 1};
const std::vector<uint32_t> kModuleErrors{0, 0, 3};
constexpr uint32_t kEdits = 4;

// The 10xx meter's module 0 (a 1001: flow channel A 0) with filled rings, both wrapped
// (hours) and not (days), and a few error and parameter-change records.
Module10xx Spec10xx() {
  Module10xx spec;
  spec.flow = {0, 1, 2};
  return spec;
}

void FillContiguous(Meter& m) {
  const Module10xx spec = Spec10xx();
  PlaceModule10xx(m, spec);
  PlaceArchives10xx(m, spec, kHours, kDays);
  PlacePages10xx(m, spec, kDeviceErrors, kModuleErrors, kEdits);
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
  PlacePages14xx(m, spec, kDeviceErrors, kModuleErrors, kEdits);
}

}  // namespace

void BuildDemoNetwork(Network& network, const DemoAddresses& addresses) {
  Meter& m1000 = network.AddMeter(addresses.meter1000, 0x1001, 100005, 120);
  FillContiguous(m1000);
  Meter& m1400 = network.AddMeter(addresses.meter1400, 0x1405, 100007, 240);
  Fill14xx(m1400);
  // The 1405 measures on flow channels A and B: its module names both.
  InfoBlock block14 = DefaultInfoBlock(m1400.GetIdentity());
  block14.modules[0].flow[1] = 1;
  m1400.SetInfoBlock(block14);
  Meter& m1800 = network.AddMeter(addresses.meter1800, 0x1801, 100009, 480);
  FillStrided(m1800, HourRing2618, DayRing2618);

  // The adapter holds copies of the first two, archives of every kind included.
  Adapter& adapter = network.AddAdapter();
  PlaceAdapterImage10xx(adapter, m1000, Spec10xx(), kHours, kDays, kDeviceErrors, kModuleErrors,
                        kEdits);
  const Module14xx spec14;
  AdapterImage& image14 = PlaceAdapterImage14xx(adapter, m1400, spec14, kHours, kDays);
  image14.SetInfoBlock(block14);
  PlaceModulePages(adapter, image14.PFlash() + AdapterImage::kErrorArchive,
                   image14.PFlash() + AdapterImage::kEventArchive, spec14.module, Pages14xx(),
                   kDeviceErrors, kModuleErrors, kEdits);
}

}  // namespace sim
