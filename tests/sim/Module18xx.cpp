/*
 * Sets up simulated 18xx meters and their adapter copies by handing most of the work to the 14xx
 * builders and adding what this family has of its own: the EVh block, the structure stride and the
 * adapter ring sizes. No state is kept here; everything lands in the meter or adapter passed in.
 * AddMeter18xx chains the steps: identity, information block, current records, archives, then
 * error and parameter-change pages module by module.
 */
#include "tests/sim/Module18xx.h"


#include "tests/sim/Layout.h"

namespace sim {

void PlaceModule18xx(Meter& meter, const Module18xx& spec) {
  PlaceModule14xx(meter, spec);
  // Twelve little-endian 32-bit values fill the 48 bytes, so evh[5] lies at bytes 20..23.
  Bytes evh(48, 0);
  for (size_t k = 0; k < spec.evh.size(); ++k) PutLE(&evh[4 * k], spec.evh[k], 4);
  meter.SetEVh(evh);
}

void PlaceArchives18xx(Meter& meter, uint32_t hours, uint32_t days) {
  // The meter keeps its generation's rings; the records are those of the 14xx builder.
  PlaceArchives14xx(meter, hours, days);
}

void PlacePages18xx(Meter& meter, const Module18xx& spec, const std::vector<uint32_t>& deviceCounts,
                    const std::vector<uint32_t>& moduleCounts, uint32_t editCount) {
  PlacePages14xx(meter, spec, deviceCounts, moduleCounts, editCount);
}

void PlaceConstant18xx(Meter& meter, int module, uint32_t stride, uint32_t offset, float value) {
  // With stride 58, module 2 and offset 20 the float goes to kInfoBlockAddress + 136.
  meter.PutFlash(kInfoBlockAddress + stride * static_cast<uint32_t>(module) + offset, FloatBits(value), 4);
}

AdapterImage& PlaceAdapterImage18xx(Adapter& adapter, const Meter& meter, const Module18xx& spec,
                                    uint32_t hours, uint32_t days) {
  return PlaceAdapterImageV2(adapter, meter, spec, hours, days, kAdapterRings18xx);
}

Meter& AddMeter18xx(Network& network, uint8_t address, uint16_t type, uint32_t serial,
                    uint16_t version, const std::vector<uint8_t>& moduleTypes, uint32_t hours,
                    uint32_t days) {
  Meter& meter = network.AddMeter(address, type, serial, version);
  InfoBlock block = DefaultInfoBlock(meter.GetIdentity());
  // The default block already lists one module, which would otherwise come before those of
  // moduleTypes.
  block.modules.clear();
  for (size_t m = 0; m < moduleTypes.size(); ++m) {
    ModuleDescriptor d;
    d.type = moduleTypes[m];
    d.flow = {static_cast<uint8_t>(m), kNoChannel, kNoChannel};
    d.temperature = {0, 1, kNoChannel, kNoChannel};
    d.pressureChannels = {0, 1, kNoChannel, kNoChannel};
    d.energy = static_cast<uint8_t>(m);
    block.modules.push_back(d);
  }
  meter.SetInfoBlock(block);
  Module18xx spec;
  PlaceModule18xx(meter, spec);
  PlaceArchives18xx(meter, hours, days);
  for (size_t m = 0; m < moduleTypes.size(); ++m) {
    spec.module = static_cast<int>(m);
    PlacePages18xx(meter, spec, {3, 1}, {0, 0, 2}, 2);
  }
  return meter;
}

}  // namespace sim
