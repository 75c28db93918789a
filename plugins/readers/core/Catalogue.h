#pragma once
// A member's tables: names, folders and field lists in the order they are created, and the
// archive stages that fill the hour and day tables. Built from the member description and the
// module record's channel settings.
//
// Pure functions: any thread.

#include <optional>
#include <string>
#include <vector>

#include "plugins/readers/core/Member.h"
#include "plugins/readers/core/Quantities.h"

class TR88V_DataModule;

namespace readers {

enum class Folder : uint8_t { Module, Device };

struct TableSpec {
  std::string name;
  Folder folder;
  std::string fieldList;  // "NumberRecord,C,4,0,false,..." as handed to CreateTable
};

// Every table of the member, in creation order.
std::vector<TableSpec> Catalogue(const Member& member, const TR88V_DataModule& module);

// One archive stage: the table it fills and the ring it reads.
struct ArchiveStage {
  std::string table;
  Folder folder;
  bool hour;          // hour ring (else day ring)
  uint8_t element;    // bytes per ring value: 2, 4 or 8
  std::optional<int> slot;  // V1: flash-map slot of the ring; V2: the channel index k; none:
                            // the channel is absent and the stage is passed over
  Kind kind;
  // V2: the value's offset in a device record, and the adapter's pointer-table word and the
  // stride of channel k's array.
  uint32_t recordField = 0;
  int adapterWord = 0;
  uint32_t adapterStride = 0;
  // The stage opens its table and reads its last NumberRecord but asks for nothing (the
  // adapter keeps no such array): its step stores no rows.
  bool askNothing = false;
};

// The member's name of a table: "V2" in front in the V2 layout.
std::string TableName(const Member& member, const std::string& name);

// DateHour, the hour quantities, StopHour, DateDay, the day quantities, StopDay; a V2 stage's
// channel is the one of the module's path (direct or through the adapter).
std::vector<ArchiveStage> ArchiveStages(const Member& member, const TR88V_DataModule& module);

// The folder's path in the module record.
const std::string& FolderPath(const TR88V_DataModule& module, Folder folder);

}  // namespace readers
