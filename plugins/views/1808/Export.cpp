// The exports of GKVIEW1808.
#include "plugins/views/1808/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1808, views::kProfile1808)
