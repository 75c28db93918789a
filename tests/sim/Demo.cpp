#include "tests/sim/Demo.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tests/sim/Module10xx.h"
#include "tests/sim/Module14xx.h"
#include "tests/sim/Module18xx.h"

namespace sim {
namespace {

// Device time: seconds since 2000-01-01; the demo archives end on 2026-12-01 00:00.
constexpr uint32_t kEnd = 849'398'400;
constexpr uint32_t kHour = 3600, kDay = 86400;
// The demo meters have kept records for a little over three years, so every ring (1100 days
// at most) has turned over: the oldest record still held has a number well above 1.
constexpr uint32_t kDays = 1110, kHours = kDays * 24;

uint32_t HourTime(uint32_t k) { return kEnd - (kHours - k) * kHour; }
uint32_t DayTime(uint32_t k) { return kEnd - (kDays - k) * kDay; }

// A heating circuit the demo meters measure: the flow of each hour follows the time of day and
// the day's weather, the supply and return temperatures follow the flow, and the circuit
// stops for ten minutes every 97 hours. Values at device time t (within the demo's hours).
class Plant {
 public:
  Plant() {
    // m3 per hour x 1e6 by hour of day: low at night, peaks in the morning and the evening.
    constexpr uint32_t kProfile[24] = {1100000, 1080000, 1060000, 1050000, 1070000, 1200000,
                                       1500000, 1800000, 1750000, 1600000, 1500000, 1450000,
                                       1400000, 1380000, 1400000, 1450000, 1550000, 1700000,
                                       1800000, 1750000, 1600000, 1400000, 1250000, 1150000};
    volume_[0] = kVolumeAtStart;
    for (uint32_t j = 1; j <= kHours; ++j) {
      const uint32_t hour = (kStart / kHour + j - 1) % 24, day = (kStart / kHour + j - 1) / 24;
      const uint64_t weather = 90 + (day * 7919) % 21;  // 90 .. 110 per cent
      flow_[j] = static_cast<uint32_t>(kProfile[hour] * weather / 100);
      volume_[j] = volume_[j - 1] + flow_[j];
      stops_[j] = stops_[j - 1] + (j % 97 == 0 ? 600 : 0);
    }
  }

  // Totals at t: volume in m3 x 1e6, stop time in seconds.
  uint64_t Volume(uint32_t t) const { return volume_[Hour(t)]; }
  uint32_t Stops(uint32_t t) const { return stops_[Hour(t)]; }
  // Flow of the hour that ends at t, m3 x 1e6; temperatures in that hour, degrees x 100.
  uint32_t Flow(uint32_t t) const { return flow_[std::max<uint32_t>(Hour(t), 1)]; }
  uint32_t Supply(uint32_t t) const { return 6500 + (Flow(t) - 900000) / 400; }
  uint32_t Return(uint32_t t) const { return 4000 + (Flow(t) - 900000) / 800; }

 private:
  static constexpr uint32_t kStart = kEnd - kHours * kHour;
  static constexpr uint64_t kVolumeAtStart = 123'456'000'000;
  static uint32_t Hour(uint32_t t) { return std::min((t - std::min(t, kStart)) / kHour, kHours); }

  std::array<uint32_t, kHours + 1> flow_{};
  std::array<uint64_t, kHours + 1> volume_{};
  std::array<uint32_t, kHours + 1> stops_{};
};

const Plant& DemoPlant() {
  static const Plant plant;
  return plant;
}

// Channel i of a quantity carries a share of the circuit: A all of it, B 97 per cent, ...
uint64_t Share(uint64_t value, uint32_t channel) { return value * (100 - 3 * channel) / 100; }

// The 14xx records: totals of volume, mass (0.98 t per m3), energy (0.104 GJ per m3, x 1e6)
// and stop time at the record's time; the hour's temperatures (a day record: its last hour's).
uint64_t DemoRecord14xx(bool hour, uint32_t field, uint32_t k) {
  const Plant& plant = DemoPlant();
  const uint32_t t = hour ? HourTime(k) : DayTime(k);
  for (uint32_t i = 0; i < 6; ++i) {
    if (field == V2FieldVolume(i)) return Share(plant.Volume(t), i);
    if (field == V2FieldMass(i)) return Share(plant.Volume(t), i) * 98 / 100;
    if (field == V2FieldEnergy(i)) return Share(plant.Volume(t), i) * 104 / 1000;
    if (field == V2FieldStop(i)) return plant.Stops(t);
    if (field == V2FieldTemperature(i))
      return i == 0 ? plant.Supply(t) : i == 1 ? plant.Return(t) : 2000 + 100 * i;
    if (field == V2FieldPressure(i)) return 6000 + 500 * i;
  }
  return t;  // the date
}

// The 10xx rings hold each hour's or day's own amounts: volume and mass in m3 and t x 1e4,
// stop seconds; hour temperatures of the hour, day temperatures of the day's last hour.
uint64_t DemoRing10xx(int slot, uint32_t k) {
  const Plant& plant = DemoPlant();
  const bool hour = HourSlot10xx(slot);
  const uint32_t t = hour ? HourTime(k) : DayTime(k);
  const uint32_t span = hour ? kHour : kDay;
  const uint64_t volume = plant.Volume(t) - plant.Volume(t - span);
  const auto channel = [slot](int first) { return static_cast<uint32_t>(slot - first); };
  if (slot == 156 || slot == 157) return t;
  if ((slot >= 32 && slot <= 37) || (slot >= 92 && slot <= 97)) {
    const uint32_t i = channel(slot <= 37 ? 32 : 92);
    return i == 0 ? plant.Supply(t) : i == 1 ? plant.Return(t) : 2000 + 100 * i;
  }
  if ((slot >= 38 && slot <= 61) || (slot >= 98 && slot <= 121))
    return Share(volume, channel(slot <= 61 ? 38 : 98)) / 100;
  if ((slot >= 62 && slot <= 85) || (slot >= 122 && slot <= 145))
    return Share(volume, channel(slot <= 85 ? 62 : 122)) * 98 / 10000;
  if ((slot >= 158 && slot <= 173)) return plant.Stops(t) - plant.Stops(t - span);
  return RingValue10xx(slot, k);
}

// The demo meters' error and parameter-change records: device channels 0, 1 and 3 wrote 5, 2
// and 1 records, module channel 2 three, the module's parameter-change page four; entry k of
// a page is dated k + 1 days and its channel's hours before the archives' end.
const std::vector<uint32_t> kDeviceErrors{5, 2, 0, 1};
const std::vector<uint32_t> kModuleErrors{0, 0, 3};
constexpr uint32_t kEdits = 4;

uint32_t EntryDate(uint32_t channel, uint32_t k) {
  return kEnd - (k + 1) * kDay - (channel % 100 + 1) * kHour;
}

Bytes Dated(Bytes entry, uint32_t channel, uint32_t k) {
  PutLE(&entry[4], EntryDate(channel, k), 4);
  return entry;
}

// Parameter change k of a demo module (16 bytes: code, 1, channel, 0, date, old and new value
// as floats or, for the clock, device times). The changes a meter's keyboard makes, in turn:
// a constant temperature (code -128, channel A: 5 -> 10 degrees), a constant pressure (-127,
// channel B: 0.3 -> 0.35 MPa), the clock (-125: set two minutes on) and the flow sensor's
// Dpr (-111, channel A: 100 -> 80 mm).
Bytes DemoEdit(uint32_t k) {
  struct Change {
    int8_t code;
    uint8_t channel;
    float before, after;
  };
  constexpr Change kChanges[] = {{-128, 0, 5.0f, 10.0f}, {-127, 1, 0.3f, 0.35f},
                                 {-125, 0, 0, 0},         {-111, 0, 100.0f, 80.0f}};
  const Change& change = kChanges[k % std::size(kChanges)];
  const uint32_t date = EntryDate(0, k);
  Bytes e(16, 0);
  e[0] = static_cast<uint8_t>(change.code);
  e[1] = 1;
  e[2] = change.channel;
  PutLE(&e[4], date, 4);
  if (change.code == -125) {
    PutLE(&e[8], date - 120, 4);
    PutLE(&e[12], date, 4);
  } else {
    PutFloatLE(&e[8], change.before);
    PutFloatLE(&e[12], change.after);
  }
  return e;
}

ModulePages DemoPages10xx() {
  ModulePages pages = Pages10xx();
  pages.error = [](uint32_t c, uint32_t k) { return Dated(ErrorEntry10xx(c, k), c, k); };
  pages.edit = DemoEdit;
  return pages;
}

ModulePages DemoPages14xx() {
  ModulePages pages = Pages14xx();
  pages.error = [](uint32_t c, uint32_t k) { return WithCheck14xx(Dated(ErrorEntry10xx(c, k), c, k)); };
  pages.edit = [](uint32_t k) { return WithCheck14xx(DemoEdit(k)); };
  return pages;
}

// Pages of a module on its meter and on the adapter image of it.
void PlaceDemoPages(Meter& meter, int module, const ModulePages& pages) {
  PlaceModulePages(meter, meter.ErrorBase(), meter.EventBase(), module, pages, kDeviceErrors,
                   kModuleErrors, kEdits);
}
void PlaceDemoPages(Adapter& adapter, const AdapterImage& image, int module, const ModulePages& pages) {
  PlaceModulePages(adapter, image.PFlash() + AdapterImage::kErrorArchive,
                   image.PFlash() + AdapterImage::kEventArchive, module, pages, kDeviceErrors,
                   kModuleErrors, kEdits);
}

// The 10xx meter's module 0 (a 1001: flow channel A 0) with filled rings, both turned over, and
// a few error and parameter-change records.
Module10xx Spec10xx() {
  Module10xx spec;
  spec.flow = {0, 1, 2};
  return spec;
}

void FillContiguous(Meter& m) {
  const Module10xx spec = Spec10xx();
  PlaceModule10xx(m, spec);
  PlaceArchives10xx(m, spec, kHours, kDays, DemoRing10xx);
  PlaceDemoPages(m, spec.module, DemoPages10xx());
}

// The 14xx meter's current values at its clock (the archives' end): the last measurement
// (temperatures, pressures, volume and mass flows, thermal powers) and the totals of the sums
// record (stop time of each module, energy, volume and mass of each channel).
void PlaceDemoCurrent14xx(Meter& m) {
  const Plant& plant = DemoPlant();
  const float flow = static_cast<float>(plant.Flow(kEnd)) / 1e6f;  // m3 per hour
  const float lift = static_cast<float>(plant.Supply(kEnd) - plant.Return(kEnd)) / 100.0f;
  Bytes last(152, 0);
  const auto put = [&last](size_t element, float value) { PutFloatLE(&last[4 * element], value); };
  for (uint32_t i = 0; i < 6; ++i)
    put(i, static_cast<float>(DemoRecord14xx(true, V2FieldTemperature(i), kHours)) / 100.0f);
  for (uint32_t i = 0; i < 8; ++i) put(6 + i, 0.6f + 0.05f * static_cast<float>(i));  // MPa
  for (uint32_t i = 0; i < 6; ++i) {
    const float share = static_cast<float>(100 - 3 * i) / 100.0f;
    put(14 + i, flow * share);
    put(20 + i, flow * share * 0.98f);
    put(26 + i, flow * share * lift * 0.001163f);  // MW
  }
  m.SetLastMeasure(last);

  Bytes sums(248, 0);
  for (uint32_t i = 0; i < 6; ++i) {
    PutLE(&sums[4 * i], plant.Stops(kEnd), 4);
    PutLE(&sums[24 + 8 * i], DemoRecord14xx(true, V2FieldEnergy(i), kHours), 8);
    PutLE(&sums[72 + 8 * i], DemoRecord14xx(true, V2FieldVolume(i), kHours), 8);
    PutLE(&sums[120 + 8 * i], DemoRecord14xx(true, V2FieldMass(i), kHours), 8);
  }
  m.SetModuleSums(sums);
}

// The 14xx meter's module 0 (a 1405 on flow channels 0 and 1) with its current values, whole
// V2 records (both rings turned over) and a few error and parameter-change records.
void Fill14xx(Meter& m) {
  const Module14xx spec;
  PlaceModule14xx(m, spec);
  PlaceDemoCurrent14xx(m);
  PlaceArchives14xx(m, kHours, kDays, DemoRecord14xx);
  PlaceDemoPages(m, spec.module, DemoPages14xx());
}

// An 18xx module of the demo: every one measures the same heating circuit, flow channels A, B
// and C on 0, 1 and 2, temperatures A..D on 0..3, pressures A, B and D on 0, 1 and 2, its
// energy on channel 0 and its second energy on channel 1; its constants (used where a channel
// fails): 70, 45, 5 and 5 degrees, 0.6, 0.3, 0.6 and 0.6 MPa.
ModuleDescriptor DemoModule18xx(uint8_t type) {
  ModuleDescriptor d;
  d.type = type;
  d.flow = {0, 1, 2};
  d.temperature = {0, 1, 2, 3};
  d.temperatureConstants = {70.0f, 45.0f, 5.0f, 5.0f};
  d.pressureConstants = {0.6f, 0.3f, 0.6f, 0.6f};
  d.pressureChannels = {0, 1, kNoChannel, 2};
  d.energy = 0;
  d.secondEnergy = 1;
  return d;
}

// The information block of an 18xx device carrying the modules of `types` (low bytes).
InfoBlock DemoBlock18xx(const Meter& m, const std::vector<uint8_t>& types) {
  InfoBlock block = DefaultInfoBlock(m.GetIdentity());
  block.modules.clear();
  for (uint8_t type : types) block.modules.push_back(DemoModule18xx(type));
  return block;
}

// An 18xx device of the demo: its block, the circuit's current values, its records in this
// generation's rings (both turned over) and a few error and parameter-change records of each
// module.
void Fill18xx(Meter& m, const InfoBlock& block) {
  m.SetInfoBlock(block);
  PlaceModule18xx(m, Module18xx{});
  PlaceDemoCurrent14xx(m);
  PlaceArchives14xx(m, kHours, kDays, DemoRecord14xx);
  const size_t modules = block.modules.size() + (block.extraTemperature ? 1 : 0) +
                         (block.extraPressure ? 1 : 0);
  for (size_t module = 0; module < modules; ++module)
    PlaceDemoPages(m, static_cast<int>(module), DemoPages14xx());
}

// The 18xx meter: a 1801, a 1809 and a 180A module, the extra temperature module (a 180B on
// channels A..F = 0..5) and the extra pressure module (a 180C on channels A and B = 0 and 1).
InfoBlock Block18xx(const Meter& m) {
  InfoBlock block = DemoBlock18xx(m, {0x01, 0x09, 0x0A});
  block.extraTemperature = true;
  block.extraTemperatureType = 0x0B;
  block.extraTemperatureChannels = {0, 1, 2, 3, 4, 5};
  block.extraPressure = true;
  block.extraPressureType = 0x0C;
  block.extraPressureChannels = {0, 1};
  return block;
}

// The 0x1900 device: a module in each of its block's six places, of the 18xx member types the
// meter does not carry. The 1806 is read with the one-channel heat meter's constant
// temperature at 0x100 + 50 x module + 74, a 50-byte structure's place; among this block's
// 58-byte descriptors only module place 2 keeps those bytes (6 to 9 of its own descriptor)
// clear of every field, so the 1806 sits there.
constexpr int kModule1806 = 2;

InfoBlock Block1900(const Meter& m) {
  return DemoBlock18xx(m, {0x02, 0x04, 0x06, 0x05, 0x07, 0x08});
}

// The constants the 0x1900 device's modules are read with besides their block's: the 1806's
// constant temperature, its return temperature B (the 1807 reads its temperature constant D,
// which its descriptor carries).
void PlaceConstants1900(Meter& m, const InfoBlock& block) {
  const ModuleDescriptor& module1806 = block.modules[kModule1806];
  PlaceConstant18xx(m, kModule1806, 50, 74, module1806.temperatureConstants[1]);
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
  // An 18xx-generation device answers 0x1800 (or 0x1900, 0x1A00): the search hands only those
  // to the family that reads the 476-byte block; its module types are in the block.
  Meter& m1800 = network.AddMeter(addresses.meter1800, 0x1800, 100009, 480);
  Fill18xx(m1800, Block18xx(m1800));
  Meter& m1900 = network.AddMeter(addresses.device1900, 0x1900, 100011, 480);
  const InfoBlock block1900 = Block1900(m1900);
  Fill18xx(m1900, block1900);
  PlaceConstants1900(m1900, block1900);

  // The adapter holds copies of the first two, archives of every kind included.
  Adapter& adapter = network.AddAdapter();
  const AdapterImage& image10 =
      PlaceAdapterImage10xx(adapter, m1000, Spec10xx(), kHours, kDays, DemoRing10xx);
  PlaceDemoPages(adapter, image10, Spec10xx().module, DemoPages10xx());
  const Module14xx spec14;
  AdapterImage& image14 = PlaceAdapterImage14xx(adapter, m1400, spec14, kHours, kDays, DemoRecord14xx);
  image14.SetInfoBlock(block14);
  PlaceDemoPages(adapter, image14, spec14.module, DemoPages14xx());
}

}  // namespace sim
