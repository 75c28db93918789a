// The exports of GKVIEW1002.
#include "plugins/views/1002/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1002, views::kProfile1002)
