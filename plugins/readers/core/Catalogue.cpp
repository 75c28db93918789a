/*
 * Turns a member description and the module's channel settings into two lists: the tables to
 * create, each with its field-list text, and the ring stages that later fill the hour and day
 * tables. Both lists walk the member's quantities in the same order and go through the same
 * HasTable and TableName, which keeps a stage from naming a table that was never specified. The
 * layout decides whether a stage's channel index becomes a flash-map slot or offsets for the V2
 * address arithmetic. Nothing is kept between calls.
 */
#include "plugins/readers/core/Catalogue.h"

#include "app/register/DataModule.h"

namespace readers {
namespace {

// Composes one field definition: name "Date" with width 4 gives "Date,C,4,0,true".
std::string Field(const std::string& name, int width, bool visible = true) {
  return name + ",C," + std::to_string(width) + ",0," + (visible ? "true" : "false");
}
// Must stay the first field: the archive step reads the last stored number back from column 0.
std::string Number(int width = 4) { return Field("NumberRecord", width, false); }
std::string List(std::initializer_list<std::string> fields) {
  std::string out;
  for (const std::string& f : fields) out += (out.empty() ? "" : ",") + f;
  return out;
}

bool V2(const Member& member) { return member.layout == Layout::V2; }

// What picks the energy field of a V2 record on the direct path.
Selector EnergySelector(const Member& member, bool hour) {
  switch (member.energyArchive) {
    case EnergyRule::FlowA: return Selector::EnergyField;
    case EnergyRule::EV: return Selector::EnergyChannel;
    case EnergyRule::HourFlowADayEV: return hour ? Selector::EnergyField : Selector::EnergyChannel;
  }
  return Selector::EnergyField;
}

// The record tables end with the device's check word in the V2 layout.
std::string ErrorList(const Member& member) {
  std::string list = List({Number(), Field("ErrorEvent", 1), Field("ModuleNomer", 1),
                           Field("DeviceNomer", 1), Field("Parametr", 1), Field("Date", 4)});
  // Appended last, so the columns before it keep the same positions in both layouts.
  if (V2(member)) list += "," + Field("CRC", 2, false);
  return list;
}
std::string EditList(const Member& member) {
  std::string list =
      List({Number(), Field("ErrorEvent", 1), Field("ModuleNomer", 1), Field("ModuleNomer", 1),
            Field("Parameter", 1), Field("Date", 4), Field("LastData", 4), Field("NewData", 4)});
  if (V2(member)) list += "," + Field("CRC", member.editCrcWidth, false);
  return list;
}

// A quantity's table exists unless the member ties temperature tables to set channels.
bool HasTable(const Member& member, const TR88V_DataModule& module, Quantity q) {
  const QuantityInfo& info = Info(q);
  if (info.kind != Kind::Temperature || !member.temperatureTablesFollowChannels) return true;
  // 255 means that no channel is set for this temperature.
  return ChannelSetting(module, Selector::Temperature, info.channel) != 255;
}

// In V2 the column is as wide as the ring element, because StoreStage picks its setter by element
// width.
int QuantityWidth(const Member& member, Kind kind, bool hour) {
  if (V2(member)) return V2FieldOf(kind).element;
  if (kind == Kind::Temperature) return hour ? 2 : member.dayTemperatureWidth;
  return 4;
}

std::string ValueField(const Member& member, const std::string& table, const std::string& name,
                       int width) {
  // The exception is matched on the finished table name, V2 prefix included, and its text replaces
  // the whole definition, so the width passed in is then ignored.
  if (member.exception && table == member.exception->table) return member.exception->valueField;
  return Field(name, width);
}

// The order (date, quantities, stop) is the one ArchiveStages follows; change both together.
void AddGroup(std::vector<TableSpec>& out, const Member& member, const TR88V_DataModule& module,
              bool hour) {
  const std::string suffix = hour ? "Hour" : "Day";
  out.push_back({TableName(member, "Date" + suffix), Folder::Device,
                 List({Number(hour ? member.dateHourNumberWidth : 4), Field("DateTime", 4)})});
  for (Quantity q : member.archives) {
    if (!HasTable(member, module, q)) continue;
    const QuantityInfo& info = Info(q);
    const std::string table = TableName(member, info.name + suffix);
    out.push_back({table, Folder::Module,
                   List({Number(), ValueField(member, table, info.FieldName(),
                                              QuantityWidth(member, info.kind, hour))})});
  }
  // Only the V1 hour table holds 2-byte stop values; V1 day and both V2 tables hold 4 bytes.
  out.push_back({TableName(member, "Stop" + suffix), Folder::Module,
                 List({Number(), Field("Stop", hour && !V2(member) ? 2 : 4)})});
}

}  // namespace

// Apply it once per name: a second call on a V2 member would add the prefix again.
std::string TableName(const Member& member, const std::string& name) {
  return V2(member) ? "V2" + name : name;
}

const std::string& FolderPath(const TR88V_DataModule& module, Folder folder) {
  return folder == Folder::Device ? module.DeviceFolder : module.ModuleFolder;
}

std::vector<TableSpec> Catalogue(const Member& member, const TR88V_DataModule& module) {
  // AppendCurrentRow writes by position: three fixed columns, the member's fields from column 3,
  // then Stop. Any change here needs the same change there.
  std::string current = List({Number(), Field("DateTimePC", 20), Field("DateTimeDevice", 4)});
  for (const CurrentField& f : member.current) current += "," + Field(f.name, f.width);
  current += "," + Field("Stop", 4);

  const auto name = [&](const char* table) { return TableName(member, table); };
  // ErrorH and Error occur in both folders, so a table is identified by folder and name together.
  std::vector<TableSpec> out{
      {name("Current"), Folder::Module, current},
      {name("ErrorH"), Folder::Device, List({Number(), Field("H1", 20, false)})},
      {name("Error"), Folder::Device, ErrorList(member)},
      {name("ErrorH"), Folder::Module, List({Number(), Field("H6", 20)})},
      {name("Error"), Folder::Module, ErrorList(member)},
      {name("EditH"), Folder::Module,
       List({Number(), member.editHead == EditHead::H1 ? Field("H1", 20) : Field("EditH1", 2)})},
      {name("Edit"), Folder::Module, EditList(member)},
  };
  AddGroup(out, member, module, true);
  AddGroup(out, member, module, false);
  return out;
}

std::vector<ArchiveStage> ArchiveStages(const Member& member, const TR88V_DataModule& module) {
  std::vector<ArchiveStage> out;
  const auto addV1 = [&](const std::string& table, Folder folder, Kind kind, Channel channel,
                         bool hour) {
    const RingSlots& slots = SlotsOf(member.layout, kind);
    const int k = ChannelIndex(module, slots.selector, channel, slots.channels);
    std::optional<int> slot;
    // Channels of a kind occupy consecutive slots: a first slot of 10 and k = 2 give 12. For an
    // absent channel the slot stays empty, yet the stage is still listed and ConvertArhives steps
    // over it.
    if (k >= 0) slot = (hour ? slots.hourSlot : slots.daySlot) + k;
    out.push_back({table, folder, hour, hour ? slots.hourElement : slots.dayElement, slot, kind});
  };
  const RingSizes& rings = RingSizesOf(member.links);
  const auto addV2 = [&](const std::string& table, Folder folder, Kind kind, Channel channel,
                         bool hour) {
    const V2Field& f = V2FieldOf(kind);
    ArchiveStage stage{table, folder, hour, f.element, std::nullopt, kind};
    if (module.Loger && kind != Kind::Date && f.adapter == Selector::None) {
      // The slot has to be filled although no ring is read; with an empty one ConvertArhives would
      // skip the stage before RequestStage could see askNothing.
      stage.slot = 0;
      stage.askNothing = true;
      out.push_back(stage);
      return;
    }
    const Selector selector =
        module.Loger ? f.adapter : kind == Kind::Energy ? EnergySelector(member, hour) : f.direct;
    const uint32_t recordSize =
        V2RecordsOf(member.links, static_cast<uint16_t>(module.Version)).recordSize;
    // The channel limit depends on the record size, and so on the firmware version.
    const int k = ChannelIndex(module, selector, channel, V2Channels(f, recordSize),
                               member.energyByEVFromVersion);
    if (k >= 0) stage.slot = k;
    // An absent channel counts as 0 here only to keep the unsigned arithmetic in range; its empty
    // slot keeps the result from being used.
    const uint32_t index = k >= 0 ? static_cast<uint32_t>(k) : 0;
    stage.recordField = f.offset + f.step * index;
    stage.adapterWord = hour ? f.hourWord : f.dayWord;
    // Values per array times bytes per value: room for 1000 values of 8 bytes puts channel k's
    // array 8000 * k bytes after the first.
    stage.adapterStride = (hour ? rings.adapterHourRoom : rings.adapterDayRoom) * f.element;
    out.push_back(stage);
  };
  const auto add = [&](const std::string& table, Folder folder, Kind kind, Channel channel,
                       bool hour) {
    if (V2(member)) addV2(TableName(member, table), folder, kind, channel, hour);
    else addV1(table, folder, kind, channel, hour);
  };
  // Hour stages must all precede the day stages: ConvertArhives announces the day archive at the
  // first step from one to the other.
  for (bool hour : {true, false}) {
    const std::string suffix = hour ? "Hour" : "Day";
    add("Date" + suffix, Folder::Device, Kind::Date, Channel::None, hour);
    for (Quantity q : member.archives) {
      if (!HasTable(member, module, q)) continue;
      const QuantityInfo& info = Info(q);
      add(info.name + suffix, Folder::Module, info.kind, info.channel, hour);
    }
    add("Stop" + suffix, Folder::Module, Kind::Stop, Channel::None, hour);
  }
  return out;
}

}  // namespace readers
