// The exports of GKVIEW140C.
#include "plugins/views/140C/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(140C, views::kProfile140C)
