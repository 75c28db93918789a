// gkdata1801: the reader of module type 1801.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1801/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1801::kMember)
