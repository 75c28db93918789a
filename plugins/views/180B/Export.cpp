// The exports of GKVIEW180B.
#include "plugins/views/180B/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(180B, views::kProfile180B)
