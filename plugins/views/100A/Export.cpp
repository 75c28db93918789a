// The exports of GKVIEW100A.
#include "plugins/views/100A/Profile.h"
#include "plugins/views/common/ViewerExports.h"

NETR_VIEWER_EXPORTS(100A, views::kProfile100A)
