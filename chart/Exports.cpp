// The exports of Trendix. The window is made by the first _ShowGraph (no widget exists at load
// time) and is never freed. Window thread only; no exception leaves an export.
#include <type_traits>

#include "app/register/DataModule.h"
#include "chart/FGraphShow.h"
#include "chart/TrendixExports.h"

#define TRENDIX_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
__attribute__((visibility("default"))) QWidget* _FGraphShow = nullptr;
}

namespace {
TFGraphShow* Window = nullptr;
}

TRENDIX_EXPORT void _ShowGraph(int32_t /*Unused*/, TR88V_DataModule* Module,
                               const TStringGridModel* Grid) {
  try {
    if (!Module || !Grid) return;
    if (!Window) {
      Window = new TFGraphShow;
      _FGraphShow = Window;
    }
    Window->ShowGraph(*Module, *Grid);
  } catch (...) {
  }
}

// The signature the viewers call through.
static_assert(std::is_same_v<decltype(&_ShowGraph), TShowGraph>);
