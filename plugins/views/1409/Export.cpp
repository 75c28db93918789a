// The exports of GKVIEW1409.
#include "plugins/views/1409/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1409, views::kProfile1409)
