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
  uint8_t element;    // bytes per ring value: 2 or 4
  std::optional<int> slot;  // flash-map slot of the ring; none: the channel is absent
  Kind kind;
};

// DateHour, the hour quantities, StopHour, DateDay, the day quantities, StopDay.
std::vector<ArchiveStage> ArchiveStages(const Member& member, const TR88V_DataModule& module);

// The folder's path in the module record.
const std::string& FolderPath(const TR88V_DataModule& module, Folder folder);

}  // namespace readers
