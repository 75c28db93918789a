// gkdata1001: the reader of module type 1001.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1001/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1001_UpDateBaza, readers::member1001::kMember)
