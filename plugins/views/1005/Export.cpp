// The exports of GKVIEW1005.
#include "plugins/views/1005/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1005, views::kProfile1005)
