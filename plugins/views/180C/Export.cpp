// The exports of GKVIEW180C.
#include "plugins/views/180C/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(180C, views::kProfile180C)
