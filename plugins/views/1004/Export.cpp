// The exports of GKVIEW1004.
#include "plugins/views/1004/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1004, views::kProfile1004)
