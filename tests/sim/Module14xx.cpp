/*
 * Fills a simulated meter with whole archive records in the V2 layout, each field computed from
 * its offset and record number. PlaceArchives14xx builds the records with Record, while
 * PlaceAdapterImageV2 spreads the same fields over one ring per quantity and channel, calling the
 * same kind of value function. The adapter image copies the current records from the meter, so
 * PlaceModule14xx comes first. Error and change entries are those of the 10xx family with a check
 * word appended.
 */
#include "tests/sim/Module14xx.h"


#include "tests/sim/Layout.h"
#include "tests/sim/Module10xx.h"

namespace sim {
namespace {

constexpr uint32_t kTemperatures = 6, kFlows = 6, kModules = 6;

// The pressure channels a record of `size` bytes holds: 3 in 256 bytes, 5 in 264.
uint32_t PressuresIn(uint32_t size) { return (size - V2FieldPressure(0)) / 4; }
// The adapter pointer-table words of each quantity's channel-0 array, hour and day.
constexpr int kDateWord[] = {0, 13}, kTemperatureWord[] = {1, 14}, kVolumeWord[] = {2, 15},
              kMassWord[] = {6, 19}, kEnergyWord[] = {10, 23}, kStopWord[] = {11, 24},
              kPressureWord[] = {12, 25};

// The 16-bit check word the meter keeps after a record.
uint16_t Check(const Bytes& bytes) {
  // Rotates the sum left by one bit, then XORs the byte in; the cast drops the bit that was
  // carried round. A first byte of 1 turns 0xA5A5 into 0x4B4A. Because of the rotation, swapping
  // two different neighbouring bytes changes the result, which a plain XOR would miss.
  uint16_t sum = 0xA5A5;
  for (uint8_t b : bytes) sum = static_cast<uint16_t>((sum << 1 | sum >> 15) ^ b);
  return sum;
}

Bytes Record(bool hour, uint32_t size, uint32_t k, const RecordValues14xx& value) {
  Bytes r(size, 0);
  // A field that would run past the record's end is skipped, so no write leaves the buffer. Bytes
  // that belong to no field stay 0.
  const auto put = [&](uint32_t field) {
    if (field + FieldSize14xx(field) <= size)
      PutLE(&r[field], value(hour, field, k), FieldSize14xx(field));
  };
  put(V2FieldDate());
  for (uint32_t i = 0; i < kModules; ++i) put(V2FieldStop(i));
  for (uint32_t i = 0; i < kFlows; ++i) {
    put(V2FieldEnergy(i));
    put(V2FieldVolume(i));
    put(V2FieldMass(i));
  }
  for (uint32_t i = 0; i < kTemperatures; ++i) put(V2FieldTemperature(i));
  for (uint32_t i = 0; i < PressuresIn(size); ++i) put(V2FieldPressure(i));
  return r;
}

}  // namespace

// Relies on the V2 layout keeping the 8-byte counters in one run from the first energy field up to
// the first temperature field. Record and the adapter rings both take their element size from
// here.
uint32_t FieldSize14xx(uint32_t field) {
  const bool counter = field >= V2FieldEnergy(0) && field < V2FieldTemperature(0);
  return counter ? 8 : 4;
}

uint64_t RecordValue14xx(bool hour, uint32_t field, uint32_t k) {
  if (field == V2FieldDate())
    return hour ? kHourTimeZero + uint64_t{3600} * k : kDayTimeZero + uint64_t{86400} * k;
  // The factors 13 and 311 make the hour and day records of the same number differ.
  const uint64_t v = uint64_t{7919} * field + (hour ? 13 : 311) * uint64_t{k};
  if (FieldSize14xx(field) == 4) return v & 0xFFFFFFFF;
  // Counters: large, and negative in the volume fields.
  const uint64_t counter = (uint64_t{field} << 33) + uint64_t{1000003} * k;
  // Two's complement negation on the unsigned value, for the volume fields only.
  return field >= V2FieldVolume(0) && field < V2FieldMass(0) ? ~counter + 1 : counter;
}

// Valid for elements 0..37, which fill the 152-byte record. Element 13 gives 7.5 and element 20
// gives 2.5. All values are multiples of 1/8 and exact as floats, so they can be compared without
// a tolerance.
float LastMeasureValue14xx(int element) {
  if (element < 6) return 20.5f + static_cast<float>(element);                // temperatures
  if (element < 14) return 0.5f + static_cast<float>(element - 6);             // pressures
  if (element < 20) return 1.25f * static_cast<float>(element - 13);           // volume flows
  if (element < 26) return 2.5f * static_cast<float>(element - 19);            // mass flows
  return 0.125f * static_cast<float>(element - 25);                            // powers
}

// Offsets below 24 are 4-byte words, those from 24 to 167 are 8-byte totals too large for 32 bits.
// Offset 4 gives 7201, offset 24 gives 5000024000, and offset 72 gives -5000072000.
uint64_t SumsValue14xx(uint32_t offset) {
  if (offset < 24) return 7200 + offset / 4;  // stop time of module offset / 4
  const uint64_t v = uint64_t{5'000'000'000} + uint64_t{1000} * offset;
  return offset >= 72 && offset < 120 ? ~v + 1 : v;  // volume totals negative
}

// Only spec.clock is read from the spec; the records cover all channels and modules.
void PlaceModule14xx(Meter& meter, const Module14xx& spec) {
  Bytes last(152, 0);
  for (int e = 0; e < 38; ++e) PutLE(&last[4 * static_cast<size_t>(e)], FloatBits(LastMeasureValue14xx(e)), 4);
  meter.SetLastMeasure(last);

  Bytes flags(24, 0);
  PutLE(&flags[0], spec.clock, 4);
  meter.SetDeviceFlags(flags);

  Bytes sums(248, 0);
  for (uint32_t at = 0; at < 24; at += 4) PutLE(&sums[at], SumsValue14xx(at), 4);
  // The step changes from 4 to 8 at offset 24, as SumsValue14xx expects. Bytes 168..247 stay 0.
  for (uint32_t at = 24; at < 168; at += 8) PutLE(&sums[at], SumsValue14xx(at), 8);
  meter.SetModuleSums(sums);
}

void PlaceArchives14xx(Meter& meter, uint32_t hours, uint32_t days, const RecordValues14xx& value) {
  meter.SetArchiveCounters(0, hours, days);
  // Field 0 and element 4 are just arguments the call needs; what is used here is the stride,
  // which sets the record size and with it how many pressure channels fit.
  const RingLayout hour = meter.HourRing(0, 4), day = meter.DayRing(0, 4);
  meter.PlaceRecords(hour, hours, [&](uint32_t k) { return Record(true, hour.stride, k, value); });
  meter.PlaceRecords(day, days, [&](uint32_t k) { return Record(false, day.stride, k, value); });
}

// The check covers the entry as it came in and is stored low byte first: 8-byte error entries
// become 10 bytes, 16-byte change entries 18.
Bytes WithCheck14xx(Bytes entry) {
  const uint16_t check = Check(entry);
  entry.push_back(static_cast<uint8_t>(check));
  entry.push_back(static_cast<uint8_t>(check >> 8));
  return entry;
}

Bytes ErrorEntry14xx(uint32_t channel, uint32_t k) { return WithCheck14xx(ErrorEntry10xx(channel, k)); }

Bytes EditEntry14xx(uint32_t k) { return WithCheck14xx(EditEntry10xx(k)); }

ModulePages Pages14xx() {
  return {PageGeneration::V2, 5, ErrorEntry14xx, EditEntry14xx};
}

void PlacePages14xx(Meter& meter, const Module14xx& spec, const std::vector<uint32_t>& deviceCounts,
                    const std::vector<uint32_t>& moduleCounts, uint32_t editCount) {
  PlaceModulePages(meter, meter.ErrorBase(), meter.EventBase(), spec.module, Pages14xx(),
                   deviceCounts, moduleCounts, editCount);
}

// Each module has 50 bytes in the block: module 2, offset 6 is 0x100 + 100 + 6 = 0x16A. Call it
// after SetInfoBlock, which would overwrite the value. An adapter image does not receive it,
// because that starts from the default block.
void PlaceConstant14xx(Meter& meter, int module, uint32_t offset, float value) {
  meter.PutFlash(kInfoBlockAddress + 50 * static_cast<uint32_t>(module) + offset,
                 FloatBits(value), 4);
}

AdapterImage& PlaceAdapterImage14xx(Adapter& adapter, const Meter& meter, const Module14xx& spec,
                                    uint32_t hours, uint32_t days, const RecordValues14xx& value) {
  return PlaceAdapterImageV2(adapter, meter, spec, hours, days, kAdapterRings14xx, value);
}

AdapterImage& PlaceAdapterImageV2(Adapter& adapter, const Meter& meter, const Module14xx& spec,
                                  uint32_t hours, uint32_t days, const AdapterRings& rings,
                                  const RecordValues14xx& value) {
  AdapterImage& image = adapter.AddImage(DefaultInfoBlock(meter.GetIdentity()));
  image.SetLastMeasure(meter.ReadRam(meter.PointerWord(Meter::kWordLast), 152));
  image.SetDeviceFlags(meter.ReadRam(meter.PointerWord(Meter::kWordDeviceFlags), 12));
  // These sums come from the meter's RAM record, the one PlaceModule14xx fills.
  image.SetSums(meter.ReadRam(meter.PointerWord(Meter::kWordSums), 248));
  image.SetArchiveCounters(0, hours, days);

  // The adapter keeps the pressure channels the meter's record holds.
  const uint32_t pressures = PressuresIn(meter.HourRing(0, 4).stride);
  // g indexes the pointer-word tables: 0 for the hour arrays, 1 for the day arrays.
  for (int g = 0; g < 2; ++g) {
    const bool hour = g == 0;
    const uint32_t records = hour ? rings.hourRecords : rings.dayRecords;
    const uint32_t counter = hour ? hours : days;
    const uint32_t room = hour ? rings.hourRoom : rings.dayRoom;
    // Channel steps in bytes follow the room kept per channel, which is set apart from the number
    // of records in the ring.
    const uint32_t step4 = 4 * room, step8 = 8 * room;
    // The step must suit the field: step8 for the 8-byte counters, step4 for the rest. With the
    // wrong one the channels would not lie where the element size puts them.
    const auto place = [&](int word, uint32_t channel, uint32_t step, uint32_t field) {
      const uint32_t size = FieldSize14xx(field);
      adapter.PlaceRing(image.Ring(word, channel, step, records, size), counter,
                        [&value, hour, field](uint32_t k) { return value(hour, field, k); });
    };
    // There is a single date array per group, so channel and step are both 0.
    place(kDateWord[g], 0, 0, V2FieldDate());
    for (uint32_t i = 0; i < kTemperatures; ++i)
      place(kTemperatureWord[g], i, step4, V2FieldTemperature(i));
    for (uint32_t i = 0; i < kFlows; ++i) {
      place(kVolumeWord[g], i, step8, V2FieldVolume(i));
      place(kMassWord[g], i, step8, V2FieldMass(i));
    }
    for (uint32_t m = 0; m < kModules; ++m) place(kStopWord[g], m, step4, V2FieldStop(m));
    for (uint32_t i = 0; i < pressures; ++i) place(kPressureWord[g], i, step4, V2FieldPressure(i));
    // The adapter keeps the energy per module: the module's flow channel A field.
    if (spec.module >= 0 && spec.module < static_cast<int>(kModules) && spec.flow[0] < kFlows)
      place(kEnergyWord[g], static_cast<uint32_t>(spec.module), step8,
            V2FieldEnergy(spec.flow[0]));
  }
  // No error or change pages have been placed at this point; Pages14xx supplies what
  // PlaceModulePages needs to add them.
  return image;
}

}  // namespace sim
