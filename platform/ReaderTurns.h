#pragma once
// Turns at a data reader. A reader library reads one module at a time (a second call cancels
// the first, which then reports nothing), so the module walks of updates that run at once take
// turns at each reader: a walk whose reader is busy with another walk's module waits until that
// module has reported. Process-wide: the walks of every family plug-in share the turns.
//
// Threads: device thread only.

#include <functional>

#include "platform/Export.h"

namespace platform {

// Runs `start` now when no walk holds the turn at `reader` (any key naming the reader, its
// export), else once every earlier holder has ended its turn. The caller holds the turn from
// the moment `start` runs.
PLATFORM_API void TakeReaderTurn(const void* reader, std::function<void()> start);

// The holder's module has reported: the next waiting start runs from the device thread's queue.
PLATFORM_API void EndReaderTurn(const void* reader);

}  // namespace platform
