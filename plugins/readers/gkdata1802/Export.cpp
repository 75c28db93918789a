// gkdata1802: the reader of module type 1802.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1802/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1802::kMember)
