// gkdata1004: the reader of module type 1004.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1004/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1004_UpDateBaza, readers::member1004::kMember)
