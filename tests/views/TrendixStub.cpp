// A stand-in for the chart library: records the calls of `_ShowGraph`.
#include <cstdint>

class TR88V_DataModule;
class TStringGridModel;

namespace {
// State shared by the three exported functions. The -1 in `lastFirst` tells "not called yet" from
// a first index of 0.
int calls = 0;
TR88V_DataModule* lastModule = nullptr;
TStringGridModel* lastGrid = nullptr;
int32_t lastFirst = -1;
}  // namespace

// C linkage and default visibility keep the plain names findable in the built library.
#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

STUB_EXPORT void _ShowGraph(int32_t first, TR88V_DataModule* module, TStringGridModel* grid) {
  ++calls;
  lastFirst = first;
  lastModule = module;
  lastGrid = grid;
}

STUB_EXPORT int StubShowGraphCalls() { return calls; }

// All three pointers must be valid.
STUB_EXPORT void StubShowGraphLast(TR88V_DataModule** module, TStringGridModel** grid, int32_t* first) {
  *module = lastModule;
  *grid = lastGrid;
  *first = lastFirst;
}
