// The exports of GKVIEW1007.
#include "plugins/views/1007/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1007, views::kProfile1007)
