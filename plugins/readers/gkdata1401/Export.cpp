// gkdata1401: the reader of module type 1401.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1401/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1401::kMember)
