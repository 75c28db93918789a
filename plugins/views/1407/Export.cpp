// The exports of GKVIEW1407.
#include "plugins/views/1407/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1407, views::kProfile1407)
