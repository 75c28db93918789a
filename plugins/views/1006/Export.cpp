// The exports of GKVIEW1006.
#include "plugins/views/1006/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1006, views::kProfile1006)
