// The exports of GKVIEW1807.
#include "plugins/views/1807/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1807, views::kProfile1807)
