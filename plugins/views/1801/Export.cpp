// The exports of GKVIEW1801.
#include "plugins/views/1801/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1801, views::kProfile1801)
