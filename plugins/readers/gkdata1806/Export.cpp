// gkdata1806: the reader of module type 1806.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1806/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1806::kMember)
