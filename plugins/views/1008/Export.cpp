// The exports of GKVIEW1008.
#include "plugins/views/1008/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1008, views::kProfile1008)
