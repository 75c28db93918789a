#pragma once
// The register writers: from a device information block and the device's flags record they
// create the device folder (BaseFolder/<serial>&<identity>) with one "#<n>" folder per module
// and write "R88VDeviceReestr.ini" and the modules' "R88VModuleReestr.ini" that the program
// and the data readers read. Four writers differ in the block layout and the keys they write:
// those of the 10xx, 14xx and 18xx families, and the 10xx family's writer of 18xx blocks found
// behind the logging adapter.
//
// Keys not written keep their contents; module folders above the new count stay. Texts in
// ShowAs follow this deliverable's `Language`. Runs on the device thread (the writer timer's
// tick); reads nothing but its arguments and the device register file.

#include <cstdint>
#include <span>
#include <string>

#include "app/register/DeviceConnectInfo.h"
#include "app/register/RegisterFiles.h"

namespace family {

enum class TWriterKind : uint8_t {
  Gk1000,    // 402-byte block; ShowAs and DataGosPoverka
  Gk1000_18, // 476-byte layout of which the adapter delivered the first 402 bytes
  Gk1400,    // 402-byte block; the descriptor's three floats written as PSA..PSC
  Gk1800,    // 476-byte block; the version 480 rules
};

// The flags record's length and the bytes the writers read.
inline constexpr size_t kFlagsRecordSize = 16;
inline constexpr size_t kFlagsSiorSGS = 9;
inline constexpr size_t kFlagsVorM = 10;

// Block size the writer reads.
size_t WriterBlockSize(TWriterKind kind);

// Writes the register of one device. `block` holds at least WriterBlockSize(kind) bytes; in
// the direct way (info.Loger false) its type and version words are replaced by "TypeDevice"
// and "Version" of the device register file (default 0), which the program wrote from the
// identity answer. `flags` is the 16-byte flags record. `pFlash` is the adapter slot's image
// address (adapter way only).
// Returns false, writing nothing, for an empty adapter slot (serial 0 or identity
// 0xC3C3C3C3) or a block shorter than the writer reads.
bool WriteRegister(TWriterKind kind, std::span<uint8_t> block,
                   std::span<const uint8_t, kFlagsRecordSize> flags,
                   const TDeviceConnectInfo& info, uint32_t pFlash);

// The device folder the writer uses (one name for the whole register).
using ::DeviceFolderName;

}  // namespace family
