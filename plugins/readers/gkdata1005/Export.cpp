// gkdata1005: the reader of module type 1005.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1005/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1005_UpDateBaza, readers::member1005::kMember)
