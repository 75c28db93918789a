#pragma once
// TAdapterReader: the protocol core of the logging adapter's readers (net address 203). Asks
// the adapter for its slot count (0x80) and slot records (0x81), reads the device images it
// keeps in flash (0x31) and its V2 archive (0x90): the pointer block at pFlash, the structures
// at pFlash plus the pointer block's offsets, the error and event archives at the bases of the
// meter readers' shared flash map (slots 174 and 175), and the archive rings, which the adapter
// keeps contiguous. The records delivered have the layouts the meter reader delivers, so a
// data reader serves both with the same handlers.
//
// Every read but ReadModuleCouter and a bare ReadArhiveV2 saves the caller's OnReceiveExecuted
// and installs its own reply step. A record read puts the caller's handler back and then fires
// its event (the handler may start the next read at once); a ring read fires its array event
// first and puts the handler back afterwards (start the next read from a timer). A reply
// shorter than the part asked for is no reply: the time-out resends the part. A read that ends
// in OnTimeOut leaves its step installed.
//
// The V2 archive read, the result arrays, the ring read itself and the runner of the
// multi-part record reads are TRingReader's.
//
// TNewNetGk_L6x6 and TNewNetGk_L6x6_2618 are this core configured with their ring lengths.
//
// Threads: device thread only (as TNewNetGk). Ownership: StatusLabel is the caller's and must
// outlive the ring reads that use it; records and arrays are the component's, and an event's
// pointer is valid until the next read of the same kind.

#include <cstdint>

#include "devcom/readers/AdapterRecords.h"
#include "devcom/readers/MeterRecords.h"
#include "devcom/readers/NewNetGk_6x6.h"  // the meter readers' flash map (archive bases)
#include "devcom/readers/RingReader.h"

// Ring lengths (records) and result capacity of one adapter reader generation.
struct AdapterGeneration {
  uint32_t hourRing;       // long and double-long hour rings
  uint32_t dayRing;        // long and double-long day rings
  uint32_t hourShortRing;  // the hour short ring
  uint32_t arrayCapacity;  // elements of each result array
};

class TAdapterReader : public TRingReader {
 public:
  static constexpr uint8_t kAdapterAddress = 203;
  static constexpr int kBlocks = 8;         // error blocks, channels, event blocks: a 0..7
  static constexpr int kChannelBlocks = 5;  // blocks within a channel: b 0..4
  static constexpr uint32_t kDayShortRing = 550;

  // Adapter commands.
  void ReadModuleCouter();  // 0x80: fixed 6-byte reply, its third byte to OnReceiveModuleCounter
  void GetModuleInfoRAM(uint8_t index);  // 0x81: the 20-byte slot record

  // The pointer block at `address`; its offsets serve the structure reads that follow (all 0
  // before the first one).
  void GetFPointerLoginFlash(uint32_t address);
  // Structures at pFlash plus the offset the pointer block gives them.
  void GetDeviceStruct(uint32_t pFlash);
  void Get6x6FlagsByte(uint32_t pFlash);
  void GetAllSumm(uint32_t pFlash);
  void V2GetAllSumm(uint32_t pFlash);
  void GetLastMeasure(uint32_t pFlash);
  void GetCurrentInfoArhives(uint32_t pFlash);
  void GetDFDW(uint32_t pFlash);  // the adapter keeps the first 12 bytes; the rest stay 0
  void GetModuleSumHoure(uint32_t pFlash);
  void GetStopTimeHour(uint32_t pFlash);

  // Error and event archives at flash-map slots 174 (E) and 175 (V) as they stand at the call.
  // An index outside a 0..7, b 0..4 is refused: nothing is sent.
  void GetErrorH1V2();
  void GetErrorH6V2(int a);
  void GetErr1V2(int a);
  void GetErr6V2(int a, int b);
  void GetEditH1V2(int a);
  void GetEditV2(int a);

  // Published events (in this order; the V2 ring events are TRingReader's).
  TRecordEvent<SHead> OnErrorH1V2;
  TRecordEvent<SHead> OnErrorH6V2;  // channel head a
  TRecordEvent<SErrorRecordV2> OnError1V2;
  TRecordEvent<SErrorRecordV2> OnError6V2;
  THeadWordEvent OnEditH1V2;  // event counter a
  TRecordEvent<SEventRecordV2> OnReceiveEditV2;
  TRecordEvent<SModuleSumALLM> OnV2AllSumm;
  TModuleCounterEvent OnReceiveModuleCounter;  // hides the engine's event of this name
  TRecordEvent<SModuleInfoRAM> OnModuleInfoRAM;
  TRecordEvent<SDeviceStructFIFO> OnDeviceStruct;
  TRecordEvent<SPointerLoginFlash> OnPointerLoginFlash;
  TRecordEvent<S6x6FlagsByte> On6x6FlagsByte;
  TRecordEvent<SAllSumm> OnAllSumm;
  TRecordEvent<SLastMeasure> OnLastMeasure;
  TRecordEvent<SArrayEventError> OnArrayEventError;  // never fired
  TRecordEvent<SArrayEdit> OnArrayEdit;              // never fired
  TRecordEvent<SArhives> OnArhives;
  TRecordEvent<SDeviceFlagsDWord> OnDeviceFlagsDWord;
  TRecordEvent<UModuleSumHoure> OnModuleSumHoure;
  TMethod<const void*> OnStopTimeHour;  // the 16-byte stop-time record

  // Filled by the caller before a ring read: word 1 bounds the hour rings, word 2 the day rings.
  SArhives ArhivesCounters;

  // Stores (the last record of each kind).
  uint16_t EditCounters[kBlocks] = {};
  SEventRecordV2 EditBlocks[kBlocks];
  SModuleSumALLM V2AllSumm;
  SHead ErrorHead;
  SErrorRecordV2 ErrorBlocks[kBlocks];
  SHead ChannelHeads[kBlocks];
  SErrorRecordV2 ChannelBlocks[kBlocks][kChannelBlocks];
  SDeviceStructFIFO DeviceStructFIFO;
  SPointerLoginFlash PointerLoginFlash;
  S6x6FlagsByte FlagsByte6x6;
  SAllSumm AllSumm;
  SLastMeasure LastMeasure;
  SArhives Arhives;  // the counters GetCurrentInfoArhives read
  SModuleInfoRAM ModuleInfoRAM;
  SDeviceFlagsDWord DeviceFlagsDWord;
  UModuleSumHoure ModuleSumHoure;
  SStopTimeHour StopTimeHour;

 protected:
  TAdapterReader(void* owner, const AdapterGeneration& generation);

  // A ring read: base = flash address of ring element 0, from = records the caller has,
  // count 0 = every new record; the counter comes from ArhivesCounters.
  void StartRing(RingEventId ring, uint32_t base, uint32_t from, int32_t stride, int32_t count);

 private:
  // What a record read delivers when its last part has come.
  enum class Target : uint8_t {
    ModuleInfo, PointerBlock, DeviceStruct, FlagsByte, AllSums, V2Sums, LastMeasure,
    Counters, DeviceFlags, HourSums, StopTime, ErrorHead, ChannelHead, ErrorBlock,
    ChannelBlock, EditCounter, EditBlock
  };
  static constexpr int kRecordParts = 3;

  // Reads `parts` bytes one after the other from `address` on (command 0x31).
  void ReadRecord(Target target, uint32_t address, const uint8_t (&parts)[kRecordParts]);
  void ReadStructure(Target target, uint32_t pFlash, size_t offsetAt,
                     const uint8_t (&parts)[kRecordParts]);
  // Starts a multi-part read that ends in Complete for `target`.
  void BeginRecord(Target target);
  void Complete();
  template <typename Record>
  void Deliver(Record& record, const TRecordEvent<Record>& event, size_t bytes = Record::kSize);
  void DeliverHead(SHead& head, int words, const TRecordEvent<SHead>& event);
  void ModuleCounterReply(const uint8_t* packet);

  RingMember Member(RingEventId ring) const;

  AdapterGeneration generation_;
  // The running record read: index a and b, and what it delivers.
  int32_t IndexA = 0;
  int32_t IndexB = 0;
  Target target_ = Target::ModuleInfo;
};
