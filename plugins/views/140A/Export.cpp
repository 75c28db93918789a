// The exports of GKVIEW140A.
#include "plugins/views/140A/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(140A, views::kProfile140A)
