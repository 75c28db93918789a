// gkdata1408: the reader of module type 1408.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1408/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1408_UpDateBaza, readers::member1408::kMember)
