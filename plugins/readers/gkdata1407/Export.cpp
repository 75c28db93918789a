// gkdata1407: the reader of module type 1407.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1407/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1407_UpDateBaza, readers::member1407::kMember)
