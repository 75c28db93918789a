// Direct identification: the information block is read out of the meter's flash in pieces
// over the search's link, then the RAM pointer block and the flags record; the writer runs
// 10 ms later. Device thread only (see FDeviceinfo.h).
#include <algorithm>
#include <cstring>

#include "app/register/DeviceConnectInfo.h"
#include "devcom/readers/FlashMap.h"
#include "devcom/readers/NewNetGk_6x6.h"
#include "platform/local/LanguageText.h"
#include "plugins/family/FDeviceinfo.h"

namespace {

// Where the meter keeps its information block: slot 3 of this plug-in's flash map, which the
// family never rebases.
uint16_t BlockAddress() {
  return static_cast<uint16_t>(TNewNetGk_6x6::FlashAddress[flashmap::kInfoBlock] & 0xFFFF);
}

}  // namespace

void TFDeviceinfo::StartDirect() {
  TNewNetGk_6x6* link = ConnectInfo->DirectLink;
  if (!link) return;
  RestoreDirectHandlers();  // an identification still running on a link gives it back first
  link->BreakTransmit();
  SavedDirect = {link, link->OnReceiveExecuted, link->OnRepetition, link->OnPointerRAM,
                 link->OnFB6x6, link->OnTimeOut};
  link->OnReceiveExecuted = TMethod<int16_t, const uint8_t*>::Of<&TFDeviceinfo::DirectPiece>(this);
  link->OnRepetition = TMethod<int32_t>::Of<&TFDeviceinfo::ShowRepetition>(this);
  if (Traits.directTimeOutReport)
    link->OnTimeOut = TNotifyEvent::Of<&TFDeviceinfo::DirectTimeOut>(this);
  link->SetRepetition(true);
  Language = ConnectInfo->Language;
  ReadStep = 0;
  Block.fill(0);
  FlagsByte.fill(0);
  const family::TBlockPiece& first = Traits.directPieces[0];
  link->ReadFlash(static_cast<uint16_t>(BlockAddress() + first.offset), first.length);
}

void TFDeviceinfo::DirectPiece(int16_t length, const uint8_t* buffer) {
  TNewNetGk_6x6* link = SavedDirect.link;
  if (!link || ReadStep < 0 || static_cast<size_t>(ReadStep) >= Traits.directPieceCount) return;
  const family::TBlockPiece& piece = Traits.directPieces[ReadStep];
  // A short piece fills what came; the rest keeps what the block held.
  const size_t got = std::min<size_t>(length > 0 ? length : 0, piece.length);
  if (buffer && got > 0) std::memcpy(Block.data() + piece.offset, buffer, got);
  ++ReadStep;
  if (static_cast<size_t>(ReadStep) < Traits.directPieceCount) {
    const family::TBlockPiece& next = Traits.directPieces[ReadStep];
    link->ReadFlash(static_cast<uint16_t>(BlockAddress() + next.offset), next.length);
    return;
  }
  link->OnPointerRAM = TMethod<const SPointerRAM*>::Of<&TFDeviceinfo::DirectPointer>(this);
  link->GetFPointerRAM(0);
}

void TFDeviceinfo::DirectPointer(const SPointerRAM*) {
  TNewNetGk_6x6* link = SavedDirect.link;
  if (!link) return;
  link->OnFB6x6 = TMethod<const S6x6FlagsByte*>::Of<&TFDeviceinfo::DirectFlags>(this);
  link->GetFB_6x6();
}

void TFDeviceinfo::DirectFlags(const S6x6FlagsByte* flags) {
  TNewNetGk_6x6* link = SavedDirect.link;
  if (flags) std::memcpy(FlagsByte.data(), flags->Bytes, S6x6FlagsByte::kFields);
  if (link) link->SetRepetition(false);
  WriteTimer.SetEnabled(true);
}

void TFDeviceinfo::DirectTimeOut(void*) {
  RestoreDirectHandlers();
  if (OnFault) OnFault(family::kReportFailed);
}

void TFDeviceinfo::RestoreDirectHandlers() {
  TNewNetGk_6x6* link = SavedDirect.link;
  if (!link) return;
  link->OnReceiveExecuted = SavedDirect.OnReceiveExecuted;
  link->OnRepetition = SavedDirect.OnRepetition;
  link->OnPointerRAM = SavedDirect.OnPointerRAM;
  link->OnFB6x6 = SavedDirect.OnFB6x6;
  link->OnTimeOut = SavedDirect.OnTimeOut;
  SavedDirect = {};
}
