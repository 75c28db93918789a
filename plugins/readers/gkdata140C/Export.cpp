// gkdata140C: the reader of module type 140C.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata140C/Member.h"

READER_EXPORT_UPDADABAZA(readers::member140C::kMember)
