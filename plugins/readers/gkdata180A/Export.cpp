// gkdata180A: the reader of module type 180A.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata180A/Member.h"

READER_EXPORT_UPDADABAZA(readers::member180A::kMember)
