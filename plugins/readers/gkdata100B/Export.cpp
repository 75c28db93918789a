// gkdata100B: the reader of module type 100B.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata100B/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_100B_UpDateBaza, readers::member100B::kMember)
