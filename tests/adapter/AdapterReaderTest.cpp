// The adapter reader's commands, structure reads, error and event reads against a scripted
// logging adapter.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "AdapterFixture.h"
#include "devcom/readers/NewNetGk_L6x6.h"
#include "devcom/readers/NewNetGk_L6x6_2618.h"

namespace {

using namespace testpeer;
using namespace std::chrono_literals;
using testsupport::WaitUntil;

constexpr uint32_t kPFlash = 0x100000;
constexpr uint32_t kImageBytes = 0x3000;

// Offsets the pointer block gives (bytes 108..126), from pFlash (error and event: from base).
struct Offset {
  // Byte position of the 16-bit offset inside the pointer block; the tests use it as the key to
  // look an offset up.
  size_t at;
  uint16_t value;
};
// The areas the tests read from here do not overlap, so a read at the wrong offset delivers the
// wrong bytes. The first starts right behind the 128-byte pointer block; its 402 bytes end at
// 0x0212, where the next begins, and the 560 bytes from 0x0230 end at 0x0460 in the same way.
constexpr Offset kOffsets[] = {{108, 0x0080}, {110, 0x0212}, {112, 0x0230}, {114, 0x0460},
                               {116, 0x0800}, {118, 0x2800}, {120, 0x04F8}, {122, 0x0510},
                               {124, 0x0520}, {126, 0x0620}};

// The byte depends on the address alone, so expected data can be computed for any read. The second
// term keeps the pattern from repeating every 256 bytes: 0x100080 gives 0x80, while 0x100180 gives
// 0x81.
uint8_t ImageByte(uint32_t address) { return static_cast<uint8_t>(address * 7 + (address >> 8)); }

Bytes ImageBytes(uint32_t address, size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = ImageByte(address + static_cast<uint32_t>(i));
  return b;
}

// Lays the block out as 26 four-byte words (bytes 0..103), pFlash at 104 and ten two-byte offsets
// from 108 to the end, all low byte first. The words differ from each other (word 0 is 0x4000,
// word 1 is 0x44000), so a shifted or swapped word shows in the comparison.
Bytes PointerBlock() {
  Bytes block(128, 0);
  for (int w = 0; w < 26; ++w) {
    Bytes v = LE(0x4000 + 0x40000u * static_cast<uint32_t>(w), 4);
    std::copy(v.begin(), v.end(), block.begin() + 4 * w);
  }
  Bytes base = LE(kPFlash, 4);
  std::copy(base.begin(), base.end(), block.begin() + 104);
  for (const Offset& o : kOffsets) {
    block[o.at] = static_cast<uint8_t>(o.value);
    block[o.at + 1] = static_cast<uint8_t>(o.value >> 8);
  }
  return block;
}

// A position that is not in the table gives 0, which makes the expected address pFlash itself.
uint16_t OffsetAt(size_t at) {
  for (const Offset& o : kOffsets)
    if (o.at == at) return o.value;
  return 0;
}

class AdapterReader : public ::testing::Test, public AdapterRig<TNewNetGk_L6x6> {
 protected:
  void SetUp() override {
    image.SetFlash(kPFlash, ImageBytes(kPFlash, kImageBytes));
    // Must follow the pattern: it replaces the first 128 bytes, and in the other order the pattern
    // would cover the block.
    image.SetFlash(kPFlash, PointerBlock());
    ResetMap();
  }
  void TearDown() override { ResetMap(); }
  // The flash map is static and shared by the readers, so a map rebased by one test would move the
  // addresses of the next. It is put back both before and after each test.
  void ResetMap() {
    Do([](TNewNetGk_L6x6&) {
      flashmap::SetDefault(TNewNetGk_6x6::FlashAddress, flashmap::kArchiveSlots6x6);
    });
  }
  // Reads the pointer block and waits for it.
  void ReadPointerBlock() {
    // The exchange takes one frame, so tests that call this first find their own frames from index
    // 1 on.
    Sink<SPointerLoginFlash> sink;
    Do([&](TNewNetGk_L6x6& r) {
      r.OnPointerLoginFlash =
          TMethod<const SPointerLoginFlash*>::Of<&Sink<SPointerLoginFlash>::Take>(&sink);
      r.GetFPointerLoginFlash(kPFlash);
    });
    ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
    EXPECT_EQ(BytesOf(sink.At(0), 128), PointerBlock());
  }
};

TEST_F(AdapterReader, SitsAtAddress203InBothGenerations) {
  TNewNetGk_L6x6 a;
  TNewNetGk_L6x6_2618 b;
  EXPECT_EQ(a.GetSlaveNetAddress(), 203);
  EXPECT_EQ(b.GetSlaveNetAddress(), 203);
  EXPECT_EQ(a.GetMasterNetAddress(), 240);
}

TEST_F(AdapterReader, ModuleCounterIsTheReplysThirdByteUnsigned) {
  // The reader looks at the third byte only: a foreign address and a wrong sum pass.
  SetModuleCounterReply({0x11, 0x01, 0xC8, 0x00, 0x00, 0x00});
  Sink<int32_t> counts;
  Do([&](TNewNetGk_L6x6& r) {
    r.OnReceiveModuleCounter = TMethod<int32_t>::Of<&Sink<int32_t>::TakeValue>(&counts);
    r.ReadModuleCouter();
  });
  ASSERT_TRUE(WaitUntil([&] { return counts.Count() == 1; }));
  // The last two bytes are the sum of the others, low byte first: 203 + 1 + 128 + 240 = 572 =
  // 0x023C.
  EXPECT_EQ(peer.Frames().at(0), (Bytes{0xCB, 0x01, 0x80, 0xF0, 0x3C, 0x02}));
  // 0xC8 taken as a signed byte would be -56. The count goes to its own event only, so the
  // caller's reply handler stays silent.
  EXPECT_EQ(counts.At(0), 200);
  EXPECT_TRUE(fired.Replies().empty());
}

TEST_F(AdapterReader, ModuleCounterAfterTheEcho) {
  // The port now returns the request ahead of the answer. The request's own third byte is 0x80, so
  // a reader that failed to skip the echo would report 128 instead of 255.
  peer.SetEcho(true);
  SetModuleCounterReply({0xF0, 0x01, 0xFF, 0x00, 0xF0, 0x01});
  Sink<int32_t> counts;
  Do([&](TNewNetGk_L6x6& r) {
    r.SetReceiving_back(true);
    r.OnReceiveModuleCounter = TMethod<int32_t>::Of<&Sink<int32_t>::TakeValue>(&counts);
    r.ReadModuleCouter();
  });
  ASSERT_TRUE(WaitUntil([&] { return counts.Count() == 1; }));
  EXPECT_EQ(counts.At(0), 255);
}

TEST_F(AdapterReader, ModuleInfoRAMOfSlot5) {
  // Builds the 20-byte record field by field, 2 + 2 + 4 + 4 + 2 + 4 + 2 bytes, which puts the
  // device id at byte 4, the serial number at 8 and pFlash at 14. The serial number is above the
  // signed 32-bit range, so it also checks that the field is read unsigned.
  Bytes record = LE(0x0203, 2);
  for (const Bytes& part : {LE(0x1405, 2), LE(0x01ABCDEF, 4), LE(3000000001u, 4), LE(0, 2),
                            LE(0x00800000, 4), LE(0, 2)})
    record.insert(record.end(), part.begin(), part.end());
  ASSERT_EQ(record.size(), 20u);
  SetSlot(5, record);
  Sink<SModuleInfoRAM> sink;
  Do([&](TNewNetGk_L6x6& r) {
    r.OnModuleInfoRAM = TMethod<const SModuleInfoRAM*>::Of<&Sink<SModuleInfoRAM>::Take>(&sink);
    r.GetModuleInfoRAM(5);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  EXPECT_EQ(peer.Frames().at(0), (Bytes{0xCB, 0x02, 0x81, 0x05, 0xF0, 0x43, 0x02}));
  EXPECT_EQ(sink.At(0).IDDevice(), 0x01ABCDEFu);
  EXPECT_EQ(sink.At(0).SerialDevice(), 3000000001u);
  EXPECT_EQ(sink.At(0).PFlash(), 0x00800000u);
  EXPECT_FALSE(sink.At(0).Empty());
  EXPECT_TRUE(HandlerRestored());
}

TEST_F(AdapterReader, ReadArhiveV2GoesToTheCallersHandler) {
  image.SetArchiveStride(2);
  Do([](TNewNetGk_L6x6& r) { EXPECT_TRUE(r.ReadArhiveV2(kPFlash + 0x200, 4, 2)); });
  ASSERT_TRUE(WaitUntil([&] { return fired.Replies().size() == 1; }));
  const Bytes f = peer.Frames().at(0);
  ASSERT_EQ(f.size(), 12u);
  // After the command come the address 0x100200 low byte first, the length 4 and the last argument
  // 2. The remaining three of the twelve bytes are not compared here.
  EXPECT_EQ(Bytes(f.begin(), f.begin() + 9),
            (Bytes{0xCB, 0x07, 0x90, 0x00, 0x02, 0x10, 0x00, 0x04, 0x02}));
  EXPECT_EQ(fired.Replies().at(0), ImageBytes(kPFlash + 0x200, 4));
  // A length of 253 is turned down by the return value.
  Do([](TNewNetGk_L6x6& r) { EXPECT_FALSE(r.ReadArhiveV2(0, 253, 2)); });
}

// One structure read: what it asks for and what it delivers.
struct StructureCase {
  const char* name;
  size_t offsetAt;
  // Length of each request in sending order; they add up to `read`, and each part starts where the
  // one before it ended.
  std::vector<uint8_t> parts;
  size_t read;       // bytes that come from the adapter
  // May exceed `read`: the flags record has 24 bytes of which 12 are asked for, and the rest must
  // arrive as zeros.
  size_t delivered;  // bytes of the delivered record
  std::function<void(TAdapterReader&, RecordBytes&)> start;
};

// Takes the record type from the event's own signature, so a case only names the event. The sink
// copies Record::kSize bytes, which lets the comparison check the record's size as well as its
// content.
template <typename Record>
void Bind(TMethod<const Record*>& event, RecordBytes& sink) {
  event = TMethod<const Record*>::template Of<&RecordBytes::Take<Record>>(&sink);
}

const std::vector<StructureCase>& StructureCases() {
  static const std::vector<StructureCase> cases = {
      {"DeviceStruct", 108, {200, 202}, 402, 402,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnDeviceStruct, s); r.GetDeviceStruct(kPFlash); }},
      {"FlagsByte", 110, {16}, 16, 16,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.On6x6FlagsByte, s); r.Get6x6FlagsByte(kPFlash); }},
      {"AllSumm", 112, {200, 200, 160}, 560, 560,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnAllSumm, s); r.GetAllSumm(kPFlash); }},
      {"V2AllSumm", 112, {100, 100, 48}, 248, 248,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnV2AllSumm, s); r.V2GetAllSumm(kPFlash); }},
      {"LastMeasure", 114, {152}, 152, 152,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnLastMeasure, s); r.GetLastMeasure(kPFlash); }},
      {"DeviceFlags", 122, {12}, 12, 24,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnDeviceFlagsDWord, s); r.GetDFDW(kPFlash); }},
      {"HourSums", 124, {100, 100, 48}, 248, 248,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnModuleSumHoure, s); r.GetModuleSumHoure(kPFlash); }},
  };
  return cases;
}

TEST_F(AdapterReader, StructureReadsAskAtPFlashPlusTheOffsetAndDeliverTheRecord) {
  ReadPointerBlock();
  for (const StructureCase& c : StructureCases()) {
    SCOPED_TRACE(c.name);
    // Taken before the read starts, so that the frames of the pointer block and of earlier cases
    // are left out.
    const size_t first = peer.FrameCount();
    RecordBytes sink;
    Do([&](TNewNetGk_L6x6& r) { c.start(r, sink); });
    ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
    const std::vector<Bytes> frames = FramesFrom(first);
    ASSERT_EQ(frames.size(), c.parts.size());
    // Follows the parts through the flash: for AllSumm the three requests must ask at 0x100230,
    // 0x1002F8 and 0x1003C0, each 200 bytes after the last. In a frame, bytes 3 to 6 hold the
    // address and byte 7 the length.
    uint32_t address = kPFlash + OffsetAt(c.offsetAt);
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i][2], 0x31);
      EXPECT_EQ(FrameAddress32(frames[i]), address);
      EXPECT_EQ(frames[i][7], c.parts[i]);
      address += c.parts[i];
    }
    Bytes expected = ImageBytes(kPFlash + OffsetAt(c.offsetAt), c.read);
    expected.resize(c.delivered, 0);
    EXPECT_EQ(sink.At(0), expected);
    EXPECT_TRUE(HandlerRestored());
  }
}

TEST_F(AdapterReader, CountersAndStopTime) {
  ReadPointerBlock();
  const uint32_t counters = kPFlash + OffsetAt(120);
  image.SetFlash(counters, LE(7, 4));
  image.SetFlash(counters + 4, LE(1500, 4));
  image.SetFlash(counters + 8, LE(600, 4));
  Sink<SArhives> arhives;
  Sink<Bytes> stop;
  // This event passes an untyped pointer without a size, so the sink itself fixes the 16 bytes it
  // copies.
  struct StopSink {
    Sink<Bytes>* to;
    void Take(const void* p) {
      auto b = static_cast<const uint8_t*>(p);
      to->TakeValue(Bytes(b, b + 16));
    }
  } stopSink{&stop};
  Do([&](TNewNetGk_L6x6& r) {
    r.OnArhives = TMethod<const SArhives*>::Of<&Sink<SArhives>::Take>(&arhives);
    r.OnStopTimeHour = TMethod<const void*>::Of<&StopSink::Take>(&stopSink);
    r.GetCurrentInfoArhives(kPFlash);
  });
  ASSERT_TRUE(WaitUntil([&] { return arhives.Count() == 1; }));
  EXPECT_EQ(arhives.At(0).Word[1], 1500u);
  EXPECT_EQ(arhives.At(0).Word[2], 600u);
  Do([&](TNewNetGk_L6x6& r) {
    EXPECT_EQ(r.ArhivesCounters.Word[1], 0u);  // the caller's to fill
    r.GetStopTimeHour(kPFlash);
  });
  ASSERT_TRUE(WaitUntil([&] { return stop.Count() == 1; }));
  EXPECT_EQ(stop.At(0), ImageBytes(kPFlash + OffsetAt(126), 16));
  // Frame 0 is the pointer block, frame 1 the counters (three words, 12 bytes) and frame 2 the
  // stop time.
  auto frames = peer.Frames();
  EXPECT_EQ(frames.at(1)[7], 12);
  EXPECT_EQ(FrameAddress32(frames.at(2)), kPFlash + OffsetAt(126));
}

TEST_F(AdapterReader, StructureReadBeforeAnyPointerBlockReadsAtPFlash) {
  RecordBytes sink;
  Do([&](TNewNetGk_L6x6& r) {
    Bind(r.OnDeviceStruct, sink);
    r.GetDeviceStruct(kPFlash);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  // The block lies in the flash image, but the reader has not fetched it, so its offsets still
  // count as 0: the first part is asked at 0x100000, not at 0x100080.
  EXPECT_EQ(FrameAddress32(peer.Frames().at(0)), kPFlash);
  EXPECT_EQ(FrameAddress32(peer.Frames().at(1)), kPFlash + 200);
}

TEST_F(AdapterReader, ShortStructureReplyIsResentNeverStored) {
  ReadPointerBlock();
  image.ShortenNextReads(1, 2);  // the first part comes 198 bytes long
  RecordBytes sink;
  Do([&](TNewNetGk_L6x6& r) {
    Bind(r.OnDeviceStruct, sink);
    r.GetDeviceStruct(kPFlash);
  });
  ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
  const std::vector<Bytes> frames = FramesFrom(1);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], frames[1]);  // the same 200-byte part again
  EXPECT_EQ(frames[2][7], 202);
  EXPECT_EQ(fired.Repetitions().size(), 1u);
  EXPECT_EQ(sink.Count(), 1u);
  // Had the 198 bytes been kept, the later bytes would sit out of place or the record would hold
  // the first part twice; comparing all 402 bytes rules out both.
  EXPECT_EQ(sink.At(0), ImageBytes(kPFlash + OffsetAt(108), 402));
  EXPECT_TRUE(fired.Replies().empty());
}

TEST_F(AdapterReader, RecordEventFindsTheCallersHandlerBackInPlace) {
  // Compares the handlers while the record event is running. A check made after the wait could not
  // tell whether the reader put the caller's handler back before raising the event or only
  // afterwards.
  struct Check {
    TNewNetGk_L6x6* reader;
    TNewNetGk::TReceiveExecutedEvent expected;
    Sink<bool>* restored;
    void Take(const SModuleInfoRAM*) { restored->TakeValue(reader->OnReceiveExecuted == expected); }
  };
  Sink<bool> restored;
  Check check{net.get(), callerHandler, &restored};
  Do([&](TNewNetGk_L6x6& r) {
    r.OnModuleInfoRAM = TMethod<const SModuleInfoRAM*>::Of<&Check::Take>(&check);
    // Slot 0 has no record set, so the rig answers with 20 zero bytes; the event is raised for
    // these too.
    r.GetModuleInfoRAM(0);
  });
  ASSERT_TRUE(WaitUntil([&] { return restored.Count() == 1; }));
  EXPECT_TRUE(restored.At(0));
}

// ---- error and event archives ----------------------------------------------------------------

struct ArchiveCase {
  const char* name;
  bool event;                      // V (slot 175) or E (slot 174)
  std::vector<uint32_t> offsets;   // of each part from the base
  uint8_t part;                    // bytes each part asks for
  std::function<void(TAdapterReader&, RecordBytes&)> start;
};

// Head words back to bytes (the reader keeps heads as words).
struct HeadBytes {
  RecordBytes* to;
  size_t bytes;
  // Writes each word low byte first, the order in the flash, so heads can be compared with the
  // image bytes like any other record. 16 bytes are 8 words, 10 bytes are 5.
  void Take(const SHead* h) {
    Bytes b;
    for (size_t k = 0; k < bytes / 2; ++k) {
      b.push_back(static_cast<uint8_t>(h->Word[k]));
      b.push_back(static_cast<uint8_t>(h->Word[k] >> 8));
    }
    to->TakeValue(b);
  }
  void Word(const uint16_t* w) { to->TakeValue(LE(*w, 2)); }
};

TEST_F(AdapterReader, ErrorAndEventReadsFollowTheSharedMapSlots) {
  // Declared outside the cases because the events keep pointers to them; each start aims `to` at
  // the sink of the current round.
  HeadBytes head16{nullptr, 16}, head10{nullptr, 10}, word{nullptr, 2};
  // The offsets are written as area start plus index times size. In the error store a 16-byte head
  // is followed by 8 records of 160 bytes, so the next heads start at 1296; 8 of these at 10 bytes
  // end at 1376. Err6V2(2,4) then adds 2 * 800 and 4 * 160, which gives 3616. In the event store 8
  // two-byte heads precede records of 288 bytes, each read as two parts of 144.
  const std::vector<ArchiveCase> cases = {
      {"ErrorH1V2", false, {0}, 16,
       [&](TAdapterReader& r, RecordBytes& s) {
         head16.to = &s;
         r.OnErrorH1V2 = TMethod<const SHead*>::Of<&HeadBytes::Take>(&head16);
         r.GetErrorH1V2();
       }},
      {"ErrorH6V2(3)", false, {1296 + 30}, 10,
       [&](TAdapterReader& r, RecordBytes& s) {
         head10.to = &s;
         r.OnErrorH6V2 = TMethod<const SHead*>::Of<&HeadBytes::Take>(&head10);
         r.GetErrorH6V2(3);
       }},
      {"Err1V2(2)", false, {16 + 320}, 160,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnError1V2, s); r.GetErr1V2(2); }},
      {"Err6V2(2,4)", false, {1376 + 1600 + 640}, 160,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnError6V2, s); r.GetErr6V2(2, 4); }},
      {"EditH1V2(5)", true, {10}, 2,
       [&](TAdapterReader& r, RecordBytes& s) {
         word.to = &s;
         r.OnEditH1V2 = TMethod<const uint16_t*>::Of<&HeadBytes::Word>(&word);
         r.GetEditH1V2(5);
       }},
      {"EditV2(3)", true, {16 + 864, 160 + 864}, 144,
       [](TAdapterReader& r, RecordBytes& s) { Bind(r.OnReceiveEditV2, s); r.GetEditV2(3); }},
  };
  // The built-in map, then the map rebased onto the adapter's pointer block.
  const uint32_t rebasedE = kPFlash + OffsetAt(116), rebasedV = kPFlash + OffsetAt(118);
  for (bool rebased : {false, true}) {
    if (rebased) {
      // Fills the block by hand and rebases the map directly, so this step sends no frame and
      // depends on no earlier read.
      SPointerLoginFlash block;
      Bytes b = PointerBlock();
      std::copy(b.begin(), b.end(), block.Bytes);
      Do([&](TNewNetGk_L6x6&) {
        flashmap::Rebase(TNewNetGk_6x6::FlashAddress, block, flashmap::kArchiveSlots6x6);
      });
    }
    const uint32_t E = rebased ? rebasedE : 0x72568, V = rebased ? rebasedV : 0x74458;
    // Loads the pattern at whichever bases are in force. The cases reach 3776 bytes into the error
    // store and 1168 into the event store, both within the loaded lengths.
    image.SetFlash(E, ImageBytes(E, 4200));
    image.SetFlash(V, ImageBytes(V, 2400));
    for (const ArchiveCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (rebased ? " rebased" : " built-in"));
      const size_t first = peer.FrameCount();
      RecordBytes sink;
      Do([&](TNewNetGk_L6x6& r) { c.start(r, sink); });
      ASSERT_TRUE(WaitUntil([&] { return sink.Count() == 1; }));
      const std::vector<Bytes> frames = FramesFrom(first);
      ASSERT_EQ(frames.size(), c.offsets.size());
      const uint32_t base = c.event ? V : E;
      Bytes expected;
      for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(FrameAddress32(frames[i]), base + c.offsets[i]);
        EXPECT_EQ(frames[i][7], c.part);
        Bytes part = ImageBytes(base + c.offsets[i], c.part);
        expected.insert(expected.end(), part.begin(), part.end());
      }
      EXPECT_EQ(sink.At(0), expected);
      EXPECT_TRUE(HandlerRestored());
    }
  }
}

TEST_F(AdapterReader, IndexesBeyondTheStoresSendNothing) {
  // Each call is just outside a range: 8 where 0 to 7 exist, -1 below the first, and 5 where the
  // second index of GetErr6V2 ends at 4.
  Do([](TNewNetGk_L6x6& r) {
    r.GetErrorH6V2(8);
    r.GetErr1V2(-1);
    r.GetErr6V2(0, 5);
    r.GetEditH1V2(8);
    r.GetEditV2(8);
  });
  // No event marks that nothing was sent, so the test allows a fixed time for a stray frame to
  // show up before it counts.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(peer.FrameCount(), 0u);
  EXPECT_TRUE(HandlerRestored());
}

}  // namespace
