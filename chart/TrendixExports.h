#pragma once
// The exports of the chart library `Trendix` ("Trendix.so" in the library folder), as the
// viewers load it by name (platform::LoadLibrary + platform::FindExport) and call it.
//
// `_ShowGraph(Unused, Module, Grid)`: window thread only. `Unused` is not read (viewers pass 0).
// The library copies `*Grid` before it returns, so the caller may change or destroy its grid
// at once; it keeps `Module` (module records live until the program ends) and reads its
// `SerialDevice`, `ModuleType` and `Language`. It shows the library's single chart window
// modeless and returns; a window that is showing already is only brought to the front. A
// null module or grid does nothing. No exception leaves the export.
//
// `_FGraphShow`: data export, the chart window (a top-level QWidget) once the first
// `_ShowGraph` has made it, else null; it is never freed.

#include <cstdint>

class QWidget;
class TR88V_DataModule;
class TStringGridModel;

using TShowGraph = void (*)(int32_t Unused, TR88V_DataModule* Module, const TStringGridModel* Grid);

inline constexpr const char* kTrendixLibrary = "Trendix.so";
inline constexpr const char* kShowGraphExport = "_ShowGraph";
inline constexpr const char* kFGraphShowExport = "_FGraphShow";
