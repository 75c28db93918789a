// gkdata1406: the reader of module type 1406.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1406/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1406::kMember)
