// gkdata1807: the reader of module type 1807.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1807/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1807::kMember)
