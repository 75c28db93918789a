/*
 * Turns a profile's fixed column lists into what one module's grid shows. TabColumns picks the
 * list, PresentColumns drops the absent channels, and ShownColumn swaps each remaining column for
 * its variant. The other functions supply constants, table names and interval lengths by the same
 * profile and tab.
 */
#include "plugins/views/common/Columns.h"

#include "app/register/DataModule.h"
#include "components/NumberFormat.h"

namespace views {

namespace {

bool SwitchHolds(TSwitch when, const TR88V_DataModule& m) {
  switch (when) {
    case TSwitch::None: return false;
    case TSwitch::NotShowAsBack: return !m.ShowAsBack;
    // A text that is not a whole number counts as the register's default "0".
    case TSwitch::EV1_2Set: return StrToInt(m.EV1_2).value_or(0) != 0;
  }
  return false;
}

}  // namespace

bool ChannelPresent(TChannel channel, const TR88V_DataModule& m) {
  // Both 255 and a negative setting mean absent; 0 is a valid channel.
  auto present = [](int32_t setting) { return setting >= 0 && setting < 255; };
  switch (channel) {
    case TChannel::None: return true;
    case TChannel::TSA: return present(m.TSA);
    case TChannel::TSB: return present(m.TSB);
    case TChannel::TSC: return present(m.TSC);
    case TChannel::TSD: return present(m.TSD);
    case TChannel::TSE: return present(m.TSE);
    case TChannel::TSF: return present(m.TSF);
    case TChannel::PSA: return present(m.PSA);
    case TChannel::PSB: return present(m.PSB);
    case TChannel::PSD: return present(m.PSD);
  }
  return false;
}

std::optional<double> ShownConstant(const TColumn& column, const TR88V_DataModule& module) {
  if (column.constantWhenAbsent != TChannel::None && ChannelPresent(column.constantWhenAbsent, module))
    return std::nullopt;
  switch (column.constant) {
    case TConstant::None: return std::nullopt;
    case TConstant::TConst: return double{module.TConst};
    case TConstant::PA: return double{module.PA};
    case TConstant::PB: return double{module.PB};
    case TConstant::TD: return double{module.TD};
    case TConstant::PD: return double{module.PD};
  }
  return std::nullopt;
}

const TColumn* ShownColumn(const TColumn& column, const TR88V_DataModule& module) {
  // Each step looks at the column reached so far, not the original. With VorM and SiorSGS both
  // zero, a column with a mass variant ends at that variant's own Gcal column, if it has one; a
  // missing variant leaves the choice unchanged.
  const TColumn* shown = !module.VorM && column.mass ? column.mass : &column;
  if (shown->switched && SwitchHolds(shown->when, module)) shown = shown->switched;
  return !module.SiorSGS && shown->calorie ? shown->calorie : shown;
}

// The pointers lead into the profile's tables and own nothing. Later columns close up over absent
// ones: in a temperature logger with TSB at 255 and TSA and TSC present, TC moves from position 4
// to 3.
std::vector<const TColumn*> PresentColumns(std::span<const TColumn> columns,
                                           const TR88V_DataModule& module) {
  std::vector<const TColumn*> shown;
  for (const TColumn& column : columns) {
    // Presence is tested on the original column, before any swap, so a channel set only on a
    // variant has no effect here.
    if (!ChannelPresent(column.channel, module)) continue;
    shown.push_back(ShownColumn(column, module));
  }
  return shown;
}

std::span<const TColumn> TabColumns(const TViewerProfile& profile, TValueTab tab) {
  switch (tab) {
    case TValueTab::Current: return profile.current;
    case TValueTab::Hour: return profile.hour;
    case TValueTab::Day: return profile.day;
  }
  return {};
}

// Only Day is tested, so any other tab gets the suffix "Hour".
std::string ValueTableName(const TViewerProfile& profile, TValueTab tab, const char* quantity) {
  return std::string(profile.tablePrefix) + quantity + (tab == TValueTab::Day ? "Day" : "Hour");
}

// An hour record stamped 10:00 therefore belongs to the interval starting at 09:00.
uint32_t IntervalLength(TValueTab tab) {
  switch (tab) {
    case TValueTab::Current: return 0;
    case TValueTab::Hour: return 3600;
    case TValueTab::Day: return 86400;
  }
  return 0;
}

}  // namespace views
