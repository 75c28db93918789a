#pragma once
// The decisions in which gkdata1000, gkdata1400 and gkdata1800 differ, one row per family.
// Each plug-in is the one family source built with its row. Constant data; any thread.

#include <cstddef>
#include <cstdint>

#include "app/register/PluginExports.h"
#include "plugins/family/DeviceBlock.h"
#include "plugins/family/RegisterWriter.h"

namespace family {

// One piece of the information block read directly from the meter's flash.
struct TBlockPiece {
  uint16_t offset;  // from the block's flash address, and into the block
  uint8_t length;
};

struct TFamilyTraits {
  const char* name;  // the deliverable built from this row (rows in the build's order)
  TWriterKind writer;         // the writer of every block (18xx adapter blocks aside)
  bool hands18xxBlocks;       // adapter blocks of type 0x1800, 0x1900 or 0x1A00 go to the 476-byte writer
  bool secondClosureIsFault;  // _GetDeviceInfo keeps its second closure as OnFault
  bool readerErrorBox;        // a reader's error shows the box "Error" (else it is noted)
  bool dtrPulseAtWalkEnd;     // the walk ends with a DTR pulse on the device's port
  bool reportsNeedBothSet;    // end reports only when OnFinish and OnFault are both set
  int32_t directEndCode;      // report at the end of a direct identification
  bool directTimeOutReport;   // a request the link gives up reports 17
  bool adapterStatusTexts;    // "Найден прибор №" and "Запрос прибора " captions
  bool zeroSlotsToFault;      // an adapter count of 0 reports through OnFault
  TBlockPiece directPieces[5];
  size_t directPieceCount;
};

inline constexpr int32_t kReportDone = kFamilyReportDone;
inline constexpr int32_t kReportIdentified = kFamilyReportIdentified;
inline constexpr int32_t kReportFailed = kFamilyReportFailed;

inline constexpr TFamilyTraits kFamilyTraits[] = {
    {.name = "gkdata1000",
     .writer = TWriterKind::Gk1000,
     .hands18xxBlocks = true,
     .secondClosureIsFault = false,
     .readerErrorBox = true,
     .dtrPulseAtWalkEnd = false,
     .reportsNeedBothSet = false,
     .directEndCode = kReportIdentified,
     .directTimeOutReport = false,
     .adapterStatusTexts = true,
     .zeroSlotsToFault = false,
     .directPieces = {{0, 200}, {200, 202}},
     .directPieceCount = 2},
    {.name = "gkdata1400",
     .writer = TWriterKind::Gk1400,
     .hands18xxBlocks = false,
     .secondClosureIsFault = false,
     .readerErrorBox = true,
     .dtrPulseAtWalkEnd = true,
     .reportsNeedBothSet = false,
     .directEndCode = kReportDone,
     .directTimeOutReport = false,
     .adapterStatusTexts = false,
     .zeroSlotsToFault = false,
     .directPieces = {{0, 200}, {200, 202}},
     .directPieceCount = 2},
    {.name = "gkdata1800",
     .writer = TWriterKind::Gk1800,
     .hands18xxBlocks = false,
     .secondClosureIsFault = true,
     .readerErrorBox = false,
     .dtrPulseAtWalkEnd = true,
     .reportsNeedBothSet = true,
     .directEndCode = kReportDone,
     .directTimeOutReport = true,
     .adapterStatusTexts = false,
     .zeroSlotsToFault = true,
     .directPieces = {{0, 100}, {100, 100}, {200, 100}, {300, 100}, {400, 76}},
     .directPieceCount = 5},
};

}  // namespace family
