// The exports of GKVIEW1802.
#include "plugins/views/1802/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1802, views::kProfile1802)
