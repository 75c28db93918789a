// gkdata1409: the reader of module type 1409.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1409/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1409_UpDateBaza, readers::member1409::kMember)
