// gkdata180B: the reader of module type 180B.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata180B/Member.h"

READER_EXPORT_UPDADABAZA(readers::member180B::kMember)
