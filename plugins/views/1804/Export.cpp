// The exports of GKVIEW1804.
#include "plugins/views/1804/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1804, views::kProfile1804)
