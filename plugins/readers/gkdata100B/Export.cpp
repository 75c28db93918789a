// gkdata100B: the reader of module type 100B.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata100B/Member.h"

READER_EXPORT_UPDADABAZA(readers::member100B::kMember)
