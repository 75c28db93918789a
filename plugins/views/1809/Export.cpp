// The exports of GKVIEW1809.
#include "plugins/views/1809/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(1809, views::kProfile1809)
