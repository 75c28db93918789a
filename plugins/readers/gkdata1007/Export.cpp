// gkdata1007: the reader of module type 1007.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1007/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1007_UpDateBaza, readers::member1007::kMember)
