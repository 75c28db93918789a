// The exports of GKVIEW1401.
#include "plugins/views/1401/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1401, views::kProfile1401)
