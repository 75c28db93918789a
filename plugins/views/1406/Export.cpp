// The exports of GKVIEW1406.
#include "plugins/views/1406/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1406, views::kProfile1406)
