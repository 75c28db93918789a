#pragma once
// The fill steps of a showing, in order. Guarded, each step runs on its own: an exception it
// raises is shown at once in an error box with the exception's text and the next step runs.
// Unguarded, the first exception ends the steps and goes to the caller.
//
// Window thread (the boxes are modal there).

#include <functional>
#include <span>

namespace views {

void RunFills(bool guarded, std::span<const std::function<void()>> fills);

}  // namespace views
