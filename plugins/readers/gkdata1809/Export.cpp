// gkdata1809: the reader of module type 1809.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1809/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1809::kMember)
