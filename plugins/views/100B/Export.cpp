// The exports of GKVIEW100B.
#include "plugins/views/100B/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(100B, views::kProfile100B)
