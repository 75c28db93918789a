// gkdata100A: the reader of module type 100A.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata100A/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_100A_UpDateBaza, readers::member100A::kMember)
