// The exports of GKVIEW180A.
#include "plugins/views/180A/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(180A, views::kProfile180A)
