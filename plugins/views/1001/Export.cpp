// The exports of GKVIEW1001.
#include "plugins/views/1001/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1001, views::kProfile1001)
