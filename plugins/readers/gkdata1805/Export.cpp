// gkdata1805: the reader of module type 1805.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1805/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1805::kMember)
