#pragma once
// The chart buttons' call into the chart library: load it by name at every click (never
// unloaded), look up `_ShowGraph` and call it with 0, the module and the grid. A missing library
// or export is told in a box ("Error " caption; the text, a line break and the library's name)
// and nothing else happens. The chart library takes its own copy of the grid.
//
// Window thread only.

#include <string>

#include "chart/TrendixExports.h"

class TR88V_DataModule;
class TStringGridModel;

namespace views {

// `library` is handed to the loader as it stands (a bare name is searched for).
void ShowChart(const std::string& library, TR88V_DataModule* module, TStringGridModel* grid);

}  // namespace views
