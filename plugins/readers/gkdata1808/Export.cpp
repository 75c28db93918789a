// gkdata1808: the reader of module type 1808.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1808/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1808::kMember)
