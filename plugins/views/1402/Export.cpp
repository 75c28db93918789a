// The exports of GKVIEW1402.
#include "plugins/views/1402/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1402, views::kProfile1402)
