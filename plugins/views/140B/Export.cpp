// The exports of GKVIEW140B.
#include "plugins/views/140B/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(140B, views::kProfile140B)
