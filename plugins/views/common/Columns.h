#pragma once
// The columns a grid shows for one module: the profile's columns whose channel is present, each
// replaced by its mass column when the module's VorM is zero and by its Gcal column when
// SiorSGS is zero. Pure; any thread.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plugins/views/common/ViewerProfile.h"

class TR88V_DataModule;

namespace views {

// Whether the module's setting of `channel` (0..254) makes it present; TChannel::None always is.
bool ChannelPresent(TChannel channel, const TR88V_DataModule& module);

// The module constant a cell of `column` shows, if it shows one for this module.
std::optional<double> ShownConstant(const TColumn& column, const TR88V_DataModule& module);

// The column shown for `column`: its mass column when VorM is zero, then that one's switched
// column when its switch holds, then that one's Gcal column when SiorSGS is zero.
const TColumn* ShownColumn(const TColumn& column, const TR88V_DataModule& module);

std::vector<const TColumn*> PresentColumns(std::span<const TColumn> columns,
                                           const TR88V_DataModule& module);

// The columns of one value tab of the profile.
std::span<const TColumn> TabColumns(const TViewerProfile& profile, TValueTab tab);

// The file name of a value table: prefix + quantity + "Hour" / "Day".
std::string ValueTableName(const TViewerProfile& profile, TValueTab tab, const char* quantity);

// Seconds between an archive record's stamp and the start of its interval (0 for Current).
uint32_t IntervalLength(TValueTab tab);

}  // namespace views
