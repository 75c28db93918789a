// The exports of GKVIEW1405.
#include "plugins/views/1405/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1405, views::kProfile1405)
