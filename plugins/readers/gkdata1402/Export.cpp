// gkdata1402: the reader of module type 1402.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1402/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1402::kMember)
