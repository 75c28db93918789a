#pragma once
// TNewNetGk_6x6: the meter reader of the 10xx/14xx generation, on the protocol engine. Reads
// the current-data records out of RAM (through the pointer block in flash), configuration and
// sum records out of flash, the error and event archives and the hour and day archive rings;
// sends the meter's control and clear commands. Every flash address comes from the flash map
// of the reader's generation (one table per deliverable, shared by all its instances).
//
// A typed read saves the caller's OnReceiveExecuted, installs its own reply step, issues its
// reads, then puts the caller's handler back and fires its record event with a pointer to the
// record kept here (valid until the next read of that kind). A ring read fires its array event
// first and puts the handler back afterwards, so that event's handler starts the next request
// from a timer, not directly. A read that ends in OnTimeOut leaves its step installed.
//
// The same core, configured by a MeterGeneration, is the 18xx reader (TNewNetGk_6x6_2618):
// its own flash map, a fixed 38-byte pointer block, 2160/1100-record V2 rings and its own
// archive slots.
//
// The V2 archive read, the result arrays, the ring read itself and the runner of the
// multi-part reads are TRingReader's.
//
// Threads: device thread only (as TNewNetGk). Ownership: StatusLabel is the caller's and must
// outlive the reads that use it; records and arrays are the component's.

#include <cstdint>

#include "devcom/readers/FlashMap.h"
#include "devcom/readers/MeterRecords.h"
#include "devcom/readers/RingReader.h"

// What differs between the reader generations.
struct MeterGeneration {
  TFlashAddress* flashMap;
  flashmap::ArchiveSlots archive;
  bool fixedPointerBlock;  // 18xx: GetFPointerRAM reads 38 bytes, OnPointerRAM gets RAMPointer
};

class TNewNetGk_6x6 : public TRingReader {
 public:
  using TDataEvent = TMethod<int8_t>;

  static constexpr int kErrorBlocks = 8;
  static constexpr int kChannelBlocks = 6;
  static constexpr int kChannelBlocksV2 = 5;
  static constexpr int kPointerWords = 17;

  // The flash map of this generation, loaded with the built-in layout.
  static TFlashAddress FlashAddress;

  explicit TNewNetGk_6x6(void* owner = nullptr);

  // Control commands.
  void SaveData(uint8_t value);
  void AnalogStart(uint8_t value);
  bool AnalogRead(uint16_t address, uint8_t length);
  void AnalogEnd();
  void StartFlowCalculation(uint8_t value);
  void StartTermCalculation();
  void GetADCPressData();
  void TestArhiveV2(uint8_t a, uint32_t b, uint16_t c);

  // Record reads. RAM records take their address from RAMPointer (GetFPointerRAM first).
  void GetFPointerRAM(int n);  // n bytes, 0 means 70; above 252 refused
  void GetFArhives();
  void GetDeviceFDW();
  void GetFB_6x6();
  void GetLast();
  void GetModuleSumHour();
  void V2GetAllSumm();
  void GetStopTimeHour();
  void GetFAllSumm();

  // Error and event archives (indexes outside 0..7, channel blocks outside 0..5 / 0..4 are
  // refused: nothing is sent).
  void GetErrorH1();
  void GetErrorH1V2();
  void GetErr1(int i);
  void GetErr1V2(int i);
  void GetErrorH6(int i);
  void GetErrorH6V2(int i);
  void GetErr6(int a, int b);
  void GetErr6V2(int a, int b);
  void GetEditH1(int i);
  void GetEditH1V2(int i);
  void GetEdit(int i);
  void GetEditV2(int i);

  // Clear commands: zero writes, each acknowledged before the next.
  void ClearAllSumm();
  void ClearSummDay();
  void ClearHead();
  void ClearSetChecEditCounter();

  // Pointer words, term calculation, then the ADC values: the saved handler gets 64 bytes.
  void GetADCData();

  // The generation's flash map (all instances of the deliverable share it).
  void SetFlashAddressDefault();
  void SetFlashAddress(const SDevR88* d);

  // Ring reads: base = flash address of ring element 0, from = records the caller has,
  // count 0 = every new record. The counter comes from Arhives (GetFArhives first).
  void GetArrayHourLong(uint32_t base, uint32_t from, int32_t count);
  void GetArrayDayLong(uint32_t base, uint32_t from, int32_t count);
  void GetArrayHourShort(uint32_t base, uint32_t from, int32_t count);
  void GetArrayDayShort(uint32_t base, uint32_t from, int32_t count);
  void GetArrayHourShortV2(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  void GetArrayDayShortV2(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  void GetArrayHourLongV2(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  void GetArrayDayLongV2(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  void GetArrayHourDLongV2(uint32_t base, uint32_t from, int32_t stride, int32_t count);
  void GetArrayDayDLongV2(uint32_t base, uint32_t from, int32_t stride, int32_t count);

  // Published events (in this order; the V2 ring events are TRingReader's).
  TRecordEvent<SPointerRAM> OnPointerRAM;
  TRecordEvent<SDeviceFlagsDWord> OnDeviceFDW;
  TRecordEvent<UModuleSumHoure> OnModuleSumHoure;
  TRecordEvent<SLastMeasure> OnLast;
  TRecordEvent<SAllSumm> OnFAllSumm;
  TMethod<const void*> OnStopTimeHour;  // the 16-byte stop-time record
  TRecordEvent<SArhives> OnArhives;
  TLongArrayEvent OnArhivesHourLong, OnArhivesDayLong;
  TShortArrayEvent OnArhivesHourShort, OnArhivesDayShort;
  TDataEvent OnClearAllSumm, OnClearSummDay;
  TRecordEvent<SHead> OnErrorH1, OnErrorH6, OnErrorH1V2, OnErrorH6V2;
  TRecordEvent<SErrorRecord> OnError1, OnError6;
  TRecordEvent<SErrorRecordV2> OnError1V2, OnError6V2;
  TDataEvent OnClearHead;
  TRecordEvent<S6x6FlagsByte> OnFB6x6;
  TDataEvent OnClearSetChecEditCounter;
  THeadWordEvent OnEditH1, OnEditH1V2;  // pointer to the head word read
  TRecordEvent<SEventRecord> OnReceiveEdit;
  TRecordEvent<SEventRecordV2> OnReceiveEditV2;
  TRecordEvent<SModuleSumALLM> OnV2AllSumm;

  // Records and state (public as the readers use them).
  SArhives Arhives;         // words 1 and 2: the ring counters; a caller may fill them
  uint16_t RAMPointer[kPointerWords] = {};
  SPointerRAM PointerRAM;
  SModuleSumALLM V2AllSumm;
  uint16_t EditHead[kErrorBlocks] = {};
  SEventRecord EditBlock[kErrorBlocks];
  uint16_t EditHeadV2[kErrorBlocks] = {};
  SEventRecordV2 EditBlockV2[kErrorBlocks];
  UModuleSumHoure ModuleSumHoure;
  SLastMeasure Last;
  SAllSumm AllSumm;
  S6x6FlagsByte FB6x6;
  SStopTimeHour StopTimeHour;
  SDeviceFlagsDWord DeviceFDW;
  SHead ErrorHead;
  SErrorRecord ErrorBlock[kErrorBlocks];
  SHead ChannelHead[kErrorBlocks];
  SErrorRecord ChannelBlock[kErrorBlocks][kChannelBlocks];
  SHead ErrorHeadV2;
  SErrorRecordV2 ErrorBlockV2[kErrorBlocks];
  SHead ChannelHeadV2[kErrorBlocks];
  SErrorRecordV2 ChannelBlockV2[kErrorBlocks][kChannelBlocksV2];
  uint16_t ADCPointer[16] = {};
  uint8_t ADCValues[64] = {};  // ADCF (8 x 32-bit) then ADCUL (8 x 32-bit)

 protected:
  TNewNetGk_6x6(void* owner, const MeterGeneration& generation);

  // The multi-part reads (TRingReader's) with a finish that takes this reader.
  using Finish = void (*)(TNewNetGk_6x6* self);
  void BeginSequence(Finish finish);
  template <typename Record>
  void Deliver(Record& record, const TRecordEvent<Record>& event, size_t bytes = Record::kSize);
  // The 6x6 pointer-block read of n bytes (also used by the FIFO commands).
  void ReadPointerBlock(uint8_t n);
  void StartRing(const RingMember& member, uint32_t base, uint32_t from, int32_t stride,
                 int32_t count);
  int32_t ErrorBase() const { return (*generation_.flashMap)[generation_.archive.error]; }
  int32_t EventBase() const { return (*generation_.flashMap)[generation_.archive.event]; }
  int32_t Slot(int k) const { return (*generation_.flashMap)[k]; }
  void ClearHeadsAt(uint32_t errorBase, uint32_t eventBase, Finish finish);

  MeterGeneration generation_;
  int32_t ReadIndex = 0;     // block or channel of the current error or event read
  int32_t ReadSubIndex = 0;  // block within a channel

 private:
  void FireRingEvent(RingEventId event, int32_t records) override;

  Finish finish_ = nullptr;
};
