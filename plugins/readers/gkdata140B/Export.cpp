// gkdata140B: the reader of module type 140B.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata140B/Member.h"

READER_EXPORT_UPDADABAZA(readers::member140B::kMember)
