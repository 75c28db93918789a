// Readings through the logging adapter: no identity check, the module's records and rings
// read from the adapter's stored copy through its table of the module.
#include <gtest/gtest.h>

#include "tests/readers/ReaderRig.h"

namespace {

using readertest::Numbers;
using readertest::ReaderRig;
using readertest::Values;

struct AdapterRig : ReaderRig {
  AdapterRig(uint16_t type) {
    net.SetEcho(sim::Echo::None);
    net.SetMasterAddress(0);  // the adapter link of most members speaks as master 4
    sim::Identity identity{type, 200, 0x01000009, 9, 0};
    adapter = &net.AddAdapter();
    image = &adapter->AddImage(sim::DefaultInfoBlock(identity));
    Open();
    TR88V_DataModule& m = *Own(folders.MakeModule(0, &label));
    m.NetAddress = sim::kAdapterAddress;
    m.Loger = true;
    m.pFlash = static_cast<int32_t>(image->PFlash());
    m.IDDevice = 1;  // another device: the adapter path does not compare
    m.SerialDevice = 2;
    m.Version = 200;
    m.ReadDataTimeOut = 300;
    m.Port = port.get();
    module = &m;
  }
  sim::Adapter* adapter = nullptr;
  sim::AdapterImage* image = nullptr;
  TR88V_DataModule* module = nullptr;
};

uint64_t HourTime(uint32_t k) { return 700'000'000 + uint64_t{3600} * k; }
uint64_t Volume(uint32_t k) { return 50 + k; }

TEST(AdapterPath, ReadsTheStoredCopyWithoutAnIdentityCheck) {
  AdapterRig rig(0x1005);
  sim::AdapterImage& image = *rig.image;
  image.SetArchiveCounters(0, 200, 20);
  sim::Bytes flags(12, 0);
  sim::PutLE(flags.data(), 123456789, 4);
  image.SetDeviceFlags(flags);
  // Groups of the adapter's table: +0 hour times, +8 hour volumes (channel step 4488).
  rig.adapter->PlaceRing(image.Ring(0, 0, 0, sim::kHourRecords, 4), 200, HourTime);
  rig.adapter->PlaceRing(image.Ring(2, 0, sim::AdapterImage::kHourStep4, sim::kHourRecords, 4),
                         200, Volume);
  ASSERT_TRUE(rig.Read("1005", rig.module));
  EXPECT_EQ(rig.done.Codes(), std::vector<int32_t>{0});
  EXPECT_TRUE(rig.error.Codes().empty());
  EXPECT_EQ(rig.adapter->ReceivedCount(0x0F), 0u);

  std::vector<uint32_t> numbers;
  std::vector<uint64_t> times, volumes;
  for (uint32_t k = 1; k <= 200; ++k) {
    numbers.push_back(k);
    times.push_back(HourTime(k));
    volumes.push_back(Volume(k));
  }
  EXPECT_EQ(Numbers(rig.folders.Device(), "DateHour"), numbers);
  EXPECT_EQ(Values(rig.folders.Device(), "DateHour"), times);
  EXPECT_EQ(Values(rig.folders.Module(0), "UAHour"), volumes);
  EXPECT_EQ(Numbers(rig.folders.Device(), "DateDay").size(), 20u);
  const auto current = fixtures::ReadRows(rig.folders.Module(0), "Current");
  ASSERT_EQ(current.size(), 1u);
  EXPECT_EQ(sim::GetLE(reinterpret_cast<const uint8_t*>(current[0][2].data()), 4), 123456789u);
}

TEST(AdapterPath, TheConstantTemperatureAddressComesFromTheAdaptersTable) {
  AdapterRig rig(0x1007);
  // Base (byte 104) + device structure offset (byte 108) + 50 x module 0 + 78.
  const uint32_t at = rig.image->PFlash() + 128 + 78;
  rig.adapter->WriteFlash(at, {0x00, 0x00, 0xA0, 0x41});
  ASSERT_TRUE(rig.Read("1007", rig.module));
  EXPECT_EQ(rig.module->TConst, 20.0f);
  bool read = false;
  for (const sim::Request& r : rig.adapter->Received())
    read |= r.code == 0x31 && sim::GetLE(r.parameters.data(), 4) == at && r.parameters[4] == 4;
  EXPECT_TRUE(read);
}

}  // namespace
