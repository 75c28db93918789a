#include "plugins/readers/core/Catalogue.h"

#include "app/register/DataModule.h"

namespace readers {
namespace {

std::string Field(const std::string& name, int width, bool visible = true) {
  return name + ",C," + std::to_string(width) + ",0," + (visible ? "true" : "false");
}
std::string Number(int width = 4) { return Field("NumberRecord", width, false); }
std::string List(std::initializer_list<std::string> fields) {
  std::string out;
  for (const std::string& f : fields) out += (out.empty() ? "" : ",") + f;
  return out;
}

const std::string kErrorList =
    List({Number(), Field("ErrorEvent", 1), Field("ModuleNomer", 1), Field("DeviceNomer", 1),
          Field("Parametr", 1), Field("Date", 4)});
const std::string kEditList =
    List({Number(), Field("ErrorEvent", 1), Field("ModuleNomer", 1), Field("ModuleNomer", 1),
          Field("Parameter", 1), Field("Date", 4), Field("LastData", 4), Field("NewData", 4)});

// A quantity's table exists unless the member ties temperature tables to set channels.
bool HasTable(const Member& member, const TR88V_DataModule& module, Quantity q) {
  const QuantityInfo& info = Info(q);
  if (info.kind != Kind::Temperature || !member.temperatureTablesFollowChannels) return true;
  return ChannelSetting(module, Selector::Temperature, info.channel) != 255;
}

int QuantityWidth(const Member& member, Kind kind, bool hour) {
  if (kind == Kind::Temperature) return hour ? 2 : member.dayTemperatureWidth;
  return 4;
}

void AddGroup(std::vector<TableSpec>& out, const Member& member, const TR88V_DataModule& module,
              bool hour) {
  const std::string suffix = hour ? "Hour" : "Day";
  out.push_back({"Date" + suffix, Folder::Device,
                 List({Number(hour ? member.dateHourNumberWidth : 4), Field("DateTime", 4)})});
  for (Quantity q : member.archives) {
    if (!HasTable(member, module, q)) continue;
    const QuantityInfo& info = Info(q);
    out.push_back({info.name + suffix, Folder::Module,
                   List({Number(), Field(info.name, QuantityWidth(member, info.kind, hour))})});
  }
  out.push_back({"Stop" + suffix, Folder::Module, List({Number(), Field("Stop", hour ? 2 : 4)})});
}

}  // namespace

const std::string& FolderPath(const TR88V_DataModule& module, Folder folder) {
  return folder == Folder::Device ? module.DeviceFolder : module.ModuleFolder;
}

std::vector<TableSpec> Catalogue(const Member& member, const TR88V_DataModule& module) {
  std::string current = List({Number(), Field("DateTimePC", 20), Field("DateTimeDevice", 4)});
  for (const CurrentField& f : member.current) current += "," + Field(f.name, f.width);
  current += "," + Field("Stop", 4);

  std::vector<TableSpec> out{
      {"Current", Folder::Module, current},
      {"ErrorH", Folder::Device, List({Number(), Field("H1", 20, false)})},
      {"Error", Folder::Device, kErrorList},
      {"ErrorH", Folder::Module, List({Number(), Field("H6", 20)})},
      {"Error", Folder::Module, kErrorList},
      {"EditH", Folder::Module,
       List({Number(), member.editHead == EditHead::H1 ? Field("H1", 20) : Field("EditH1", 2)})},
      {"Edit", Folder::Module, kEditList},
  };
  AddGroup(out, member, module, true);
  AddGroup(out, member, module, false);
  return out;
}

std::vector<ArchiveStage> ArchiveStages(const Member& member, const TR88V_DataModule& module) {
  std::vector<ArchiveStage> out;
  const auto add = [&](const std::string& table, Folder folder, Kind kind, Channel channel,
                       bool hour) {
    const RingSlots& slots = SlotsOf(member.layout, kind);
    const int k = ChannelIndex(module, slots.selector, channel, slots.channels);
    std::optional<int> slot;
    if (k >= 0) slot = (hour ? slots.hourSlot : slots.daySlot) + k;
    out.push_back({table, folder, hour, hour ? slots.hourElement : slots.dayElement, slot, kind});
  };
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
