// gkdata1002: the reader of module type 1002.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1002/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1002_UpDateBaza, readers::member1002::kMember)
