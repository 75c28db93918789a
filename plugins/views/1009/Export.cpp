// The exports of GKVIEW1009.
#include "plugins/views/1009/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1009, views::kProfile1009)
