// The exports of GKVIEW1806.
#include "plugins/views/1806/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1806, views::kProfile1806)
