// gkdata1009: the reader of module type 1009.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1009/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1009_UpDateBaza, readers::member1009::kMember)
