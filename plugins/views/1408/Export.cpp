// The exports of GKVIEW1408.
#include "plugins/views/1408/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1408, views::kProfile1408)
