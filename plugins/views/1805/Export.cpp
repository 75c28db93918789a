// The exports of GKVIEW1805.
#include "plugins/views/1805/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1805, views::kProfile1805)
