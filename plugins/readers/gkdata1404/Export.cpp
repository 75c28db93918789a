// gkdata1404: the reader of module type 1404.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1404/Member.h"

READER_EXPORT_UPDADABAZA(readers::member1404::kMember)
