// gkdata1804: the reader of module type 1804.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1804/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1804::kMember)
