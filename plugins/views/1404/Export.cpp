// The exports of GKVIEW1404.
#include "plugins/views/1404/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1404, views::kProfile1404)
