#pragma once
// Column heads of the three-channel heat meters (1008, 1009, 100A, 1409, 140A, 1809): the B and C
// channels, A-B, T1, T2, TП, TХ, E1 and E2 heads they share with the 18xx meters are in
// ViewerTexts.h.
//
// Pure data; any thread.

#include "plugins/views/common/ViewerTexts.h"
