// Identification through the logging adapter: slot after slot, the slot record, the stored
// pointer block, the stored information block and flags record; the writer runs 10 ms later
// and then the next slot is asked for. Empty slots (block serial and identity 0) are not
// counted in any family. Device thread only (see FDeviceinfo.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "app/register/DeviceConnectInfo.h"
#include "devcom/readers/NewNetGk_L6x6.h"
#include "devcom/VqLabel.h"
#include "platform/PluginNames.h"
#include "plugins/family/FDeviceinfo.h"
#include "plugins/family/FamilyTexts.h"

namespace {

// The highest slot asked for.
constexpr int32_t kLastSlot = 255;
// Blocks of this type (0x1900 and 0x1A00 count as 0x1800) go to the 18xx writer in the
// families that hand them over.
constexpr uint16_t kType18 = 0x1800;

}  // namespace

void TFDeviceinfo::StartAdapter() {
  if (SlotBound <= 0) {
    if (Traits.zeroSlotsToFault) {
      if (OnFault) OnFault(family::kReportIdentified);
    } else {
      OnFinish(family::kReportIdentified);
    }
    return;
  }
  TNewNetGk_L6x6* link = ConnectInfo->AdapterLink;
  if (!link) return;
  RestoreAdapterHandlers();  // an identification still running on a link gives it back first
  link->BreakTransmit();
  SavedAdapter = {link, link->OnRepetition, link->OnModuleInfoRAM, link->OnPointerLoginFlash,
                  link->OnDeviceStruct, link->On6x6FlagsByte};
  link->OnModuleInfoRAM = TMethod<const SModuleInfoRAM*>::Of<&TFDeviceinfo::AdapterSlot>(this);
  link->OnPointerLoginFlash =
      TMethod<const SPointerLoginFlash*>::Of<&TFDeviceinfo::AdapterPointer>(this);
  link->OnDeviceStruct = TMethod<const SDeviceStructFIFO*>::Of<&TFDeviceinfo::AdapterBlock>(this);
  link->On6x6FlagsByte = TMethod<const S6x6FlagsByte*>::Of<&TFDeviceinfo::AdapterFlags>(this);
  link->OnRepetition = TMethod<int32_t>::Of<&TFDeviceinfo::ShowRepetition>(this);
  link->SetRepetition(true);
  Language = ConnectInfo->Language;
  Slot = 0;
  AskSlot();
}

void TFDeviceinfo::AskSlot() {
  Block.fill(0);
  Block18.fill(0);
  FlagsByte.fill(0);
  Is18 = false;
  if (SavedAdapter.link) SavedAdapter.link->GetModuleInfoRAM(static_cast<uint8_t>(Slot));
}

void TFDeviceinfo::AdapterSlot(const SModuleInfoRAM* record) {
  if (!SavedAdapter.link || !record) return;
  pFlash = record->PFlash();
  SavedAdapter.link->GetFPointerLoginFlash(pFlash);
}

void TFDeviceinfo::AdapterPointer(const SPointerLoginFlash*) {
  if (!SavedAdapter.link) return;
  Is18 = false;
  SavedAdapter.link->GetDeviceStruct(pFlash);
}

void TFDeviceinfo::AdapterBlock(const SDeviceStructFIFO* block) {
  if (!SavedAdapter.link || !block) return;
  // The adapter keeps 402 bytes; the rest of a 476-byte block stays zero.
  std::memcpy(Block.data(), block->Bytes, sizeof block->Bytes);
  if (Traits.adapterStatusTexts) {
    const uint32_t serial = family::BlockSerial(Block.data());
    if (serial != 0 && ConnectInfo && ConnectInfo->StatusLabel)
      ConnectInfo->StatusLabel->SetCaption(std::string(family::kFoundDeviceText) +
                                           std::to_string(serial));
  }
  if (Traits.hands18xxBlocks && platform::MapDeviceType(family::BlockType(Block.data())) == kType18) {
    Is18 = true;
    std::memcpy(Block18.data(), block->Bytes, sizeof block->Bytes);
  }
  SavedAdapter.link->Get6x6FlagsByte(pFlash);
}

void TFDeviceinfo::AdapterFlags(const S6x6FlagsByte* flags) {
  if (!SavedAdapter.link) return;
  if (flags) std::memcpy(FlagsByte.data(), flags->Bytes, FlagsByte.size());
  SavedAdapter.link->SetRepetition(false);
  (Is18 ? WriteTimer18 : WriteTimer).SetEnabled(true);
}

void TFDeviceinfo::NextSlot() {
  if (!SavedAdapter.link) return;
  const uint32_t serial = family::BlockSerial(Block.data());
  const uint32_t identity = family::BlockIdentity(Block.data());
  if (serial == 0 && identity == 0) ++SlotBound;  // an empty slot is not counted
  if (Slot >= kLastSlot) {
    EndAdapter();
    return;
  }
  ++Slot;
  if (Slot >= SlotBound) {
    EndAdapter();
    return;
  }
  if (Traits.adapterStatusTexts && ConnectInfo && ConnectInfo->StatusLabel)
    ConnectInfo->StatusLabel->SetCaption(std::string(family::kAskingDeviceText) +
                                         std::to_string(Slot));
  AskSlot();
}

void TFDeviceinfo::EndAdapter() {
  RestoreAdapterHandlers();
  FinishReport(family::kReportIdentified);
}

void TFDeviceinfo::RestoreAdapterHandlers() {
  TNewNetGk_L6x6* link = SavedAdapter.link;
  if (!link) return;
  link->OnRepetition = SavedAdapter.OnRepetition;
  link->OnModuleInfoRAM = SavedAdapter.OnModuleInfoRAM;
  link->OnPointerLoginFlash = SavedAdapter.OnPointerLoginFlash;
  link->OnDeviceStruct = SavedAdapter.OnDeviceStruct;
  link->On6x6FlagsByte = SavedAdapter.On6x6FlagsByte;
  SavedAdapter = {};
}
