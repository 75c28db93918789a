// Frames, sums and device texts: pure functions of the protocol engine.
#include <gtest/gtest.h>

#include <vector>

#include "devcom/protocol/NetFrame.h"
#include "devcom/protocol/NetGkTypes.h"
#include "devcom/protocol/NewNetGk.h"

namespace {

// These tests pin down the bytes of a request frame and the fixed texts for device types and
// conditions, without a port or a thread. This helper lets the library build a frame and returns
// just the bytes used, so tests can compare whole vectors. A frame is destination, length, code,
// parameters, source, then the sum with its low byte first; the length counts the code and the
// parameters.
std::vector<uint8_t> Frame(uint8_t destination, uint8_t code, std::vector<uint8_t> params,
                           uint8_t source) {
  // Build gets a bare pointer without a size, so the buffer must hold the largest frame before the
  // call.
  std::vector<uint8_t> out(netframe::kMaxFrame);
  size_t n = netframe::Build(out.data(), destination, code, params.data(), params.size(), source);
  out.resize(n);
  return out;
}

// 0x07 + 0x01 + 0x0F + 0xF0 = 0x0107, sent as 07 01. The length is 1 because the code stands
// alone.
TEST(NetFrame, IdentifyRequestCarriesTheSumLowByteFirst) {
  EXPECT_EQ(Frame(7, 0x0F, {}, 240), (std::vector<uint8_t>{0x07, 0x01, 0x0F, 0xF0, 0x07, 0x01}));
}

// Five parameters and the code make length 6; the bytes add up to 355 = 0x0163, sent as 63 01.
TEST(NetFrame, ReadFlashLargeExample) {
  EXPECT_EQ(Frame(7, 0x31, {0x00, 0x29, 0x00, 0x00, 0x0C}, 240),
            (std::vector<uint8_t>{0x07, 0x06, 0x31, 0x00, 0x29, 0x00, 0x00, 0x0C, 0xF0, 0x63,
                                  0x01}));
}

// 255 bytes of 255 add up to 65025, which CRC returns as a signed 16-bit value, -511.
TEST(NetFrame, SumWrapsAtSixteenBits) {
  std::vector<uint8_t> ff(255, 0xFF);
  EXPECT_EQ(netframe::Sum(ff.data(), ff.size()), static_cast<uint16_t>(255 * 255));
  EXPECT_EQ(TNewNetGk::CRC(ff.data(), 255), static_cast<int16_t>(255 * 255));
  EXPECT_EQ(netframe::Sum(ff.data(), 0), 0);
}

TEST(NetFrame, RefusesParametersBeyondOneFrame) {
  // The fill value shows that a refused Build returns 0 and leaves the first byte untouched.
  std::vector<uint8_t> out(netframe::kMaxFrame, 0xAA);
  std::vector<uint8_t> params(netframe::kMaxParams + 1);
  EXPECT_EQ(netframe::Build(out.data(), 7, 0x41, params.data(), params.size(), 240), 0u);
  EXPECT_EQ(out[0], 0xAA);
  // One parameter fewer is the exact limit and fills the frame completely.
  params.pop_back();
  EXPECT_EQ(netframe::Build(out.data(), 7, 0x41, params.data(), params.size(), 240),
            netframe::kMaxFrame);
}

TEST(SIDDevice, DecodesLittleEndianFields) {
  // Type and version take two bytes each, the two numbers four each, the condition two. The
  // version bytes 2C 01 read as 0x012C = 300.
  const uint8_t bytes[14] = {0x0A, 0x14, 0x2C, 0x01, 0x78, 0x56, 0x34, 0x12,
                             0xF0, 0xDE, 0xBC, 0x9A, 0x00, 0x02};
  SIDDevice id = SIDDevice::FromBytes(bytes);
  EXPECT_EQ(id.TypeDevice, 0x140A);
  EXPECT_EQ(id.Version, 300);
  EXPECT_EQ(id.IDDevice, 0x12345678u);
  EXPECT_EQ(id.SerialDevice, 0x9ABCDEF0u);
  EXPECT_EQ(id.Condition, 0x0200);
}

struct TypeText {
  uint16_t type;
  const char* text;
};

// The low byte plays no part, as 0x19FF shows. Two fallback texts exist and must not be merged:
// 0x00, 0x05 and 0x1D give one, 0x21 and 0xFF the other.
TEST(DeviceTexts, TypeTextByHighByte) {
  const TypeText cases[] = {
      {0x140A, "Тепловодосчетчик R88V V2.X"},
      {0x2100, "Не определенный тип."},
      {0x0500, "Не определен."},
      {0x0000, "Не определен."},
      {0x0700, "Корректор газа J40 V1.X"},
      {0x0E00, "Адаптер J40C V3X,4.X"},
      {0x1000, "Тепловодосчетчик R88V V1.X"},
      {0x1800, "Тепловодосчетчик R88V V4.X."},
      {0x19FF, "Импульсный тепловодосчетчик R88V V4.X."},
      {0x1A00, "Тепловодосчетчик R88V V5X."},
      {0x1B00, "Потребляловка"},
      {0x1D00, "Не определен."},
      {0x1E00, "Счетчик газа R88 V1.X"},
      {0x2000, "Тепловодосчетчик K7/2"},
      {0xFF00, "Не определенный тип."},
  };
  for (const auto& c : cases) EXPECT_EQ(TNewNetGk::GetDeviceTypeStr(c.type), c.text) << c.type;
}

TEST(DeviceTexts, TableHoldsThirtySevenTexts) {
  for (const char* text : TNewNetGk::Texts) EXPECT_NE(text, nullptr);
  EXPECT_STREQ(TNewNetGk::Texts[36], "Тепловодосчетчик K7/2");
}

// 0x01FF is still "Warning" because the low byte is ignored; a high byte of 4 gets the fallback
// text.
TEST(DeviceTexts, ConditionTextByHighByte) {
  EXPECT_EQ(TNewNetGk::GetDeviceConditionStr(0x0000), "OK");
  EXPECT_EQ(TNewNetGk::GetDeviceConditionStr(0x01FF), "Warning");
  EXPECT_EQ(TNewNetGk::GetDeviceConditionStr(0x0200), "Error");
  EXPECT_EQ(TNewNetGk::GetDeviceConditionStr(0x0300), "Stopped");
  EXPECT_EQ(TNewNetGk::GetDeviceConditionStr(0x0400), "Не определенное состояние.");
}

// Multic decides whether GetModuleCounter asks the device or answers zero by itself, so a change
// here also changes what is sent.
TEST(DeviceTexts, MulticAndIncludeDevices) {
  EXPECT_TRUE(TNewNetGk::Multic(0x1000));
  EXPECT_TRUE(TNewNetGk::Multic(0x1405));
  EXPECT_TRUE(TNewNetGk::Multic(0x0B00));
  EXPECT_FALSE(TNewNetGk::Multic(0x1800));
  EXPECT_TRUE(TNewNetGk::IncludeDevices(0x0801));
  EXPECT_FALSE(TNewNetGk::IncludeDevices(0x1400));
}

}  // namespace
