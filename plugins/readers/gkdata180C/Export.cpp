// gkdata180C: the reader of module type 180C.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata180C/Member.h"

READER_EXPORT_UPDADABAZA(readers::member180C::kMember)
