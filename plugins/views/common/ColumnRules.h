#pragma once
// The module settings a shown column's head and value follow beyond VorM, SiorSGS and the
// channels: the heads chosen by ShowAsBack and EV1_2, the B column's difference and the module
// constants. Pure; any thread.

#include <optional>

#include "platform/local/LanguageText.h"
#include "plugins/views/common/ViewerProfile.h"

class TR88V_DataModule;

namespace views {

const TLangRow& ColumnHead(const TColumn& column, const TR88V_DataModule& module);

// The module constant the column shows for this module (before its scale), if it shows one.
std::optional<double> ConstantValue(const TColumn& column, const TR88V_DataModule& module);

// Whether the column shows its minuend less its source (the B column with ShowAsBack 0).
bool ShowsDifference(const TColumn& column, const TR88V_DataModule& module);

}  // namespace views
