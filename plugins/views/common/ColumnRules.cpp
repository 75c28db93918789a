/*
 * Answers, from the module's settings, which head a column carries, which constant replaces its
 * reading and whether it shows a difference. Each function reads only its two arguments and keeps
 * no state between calls.
 */
#include "plugins/views/common/ColumnRules.h"

#include <cstdlib>

#include "app/register/DataModule.h"
#include "plugins/views/common/Columns.h"

namespace views {

namespace {

// EV1_2 as the program writes it: a decimal integer; anything else counts as 0.
bool FirstEnergyLabel(const TR88V_DataModule& module) {
  return std::strtol(module.EV1_2.c_str(), nullptr, 10) != 0;
}

}  // namespace

// The result refers into the column or its alternative heads, so it must not outlive them. The two
// choices run opposite ways: a set ShowAsBack keeps the column's own head, a nonzero EV1_2 takes
// the other.
const TLangRow& ColumnHead(const TColumn& column, const TR88V_DataModule& module) {
  if (!column.otherHeads) return column.head;
  switch (column.headChoice) {
    case THeadChoice::Fixed: return column.head;
    case THeadChoice::ShowAsBack: return module.ShowAsBack ? column.head : *column.otherHeads;
    case THeadChoice::FirstEnergy: return FirstEnergyLabel(module) ? *column.otherHeads : column.head;
  }
  return column.head;
}

std::optional<double> ConstantValue(const TColumn& column, const TR88V_DataModule& module) {
  if (column.constant == TConstant::None) return std::nullopt;
  // A present channel wins over the constant: with PSA at 3 the column shows its reading, with PSA
  // at 255 it shows PA.
  if (column.constantWhenAbsent != TChannel::None && ChannelPresent(column.constantWhenAbsent, module))
    return std::nullopt;
  switch (column.constant) {
    case TConstant::None: return std::nullopt;
    case TConstant::TConst: return module.TConst;
    case TConstant::TD: return module.TD;
    case TConstant::PA: return module.PA;
    case TConstant::PB: return module.PB;
    case TConstant::PD: return module.PD;
  }
  return std::nullopt;
}

bool ShowsDifference(const TColumn& column, const TR88V_DataModule& module) {
  return column.minuend && !module.ShowAsBack;
}

}  // namespace views
