// gkdata1405: the reader of module type 1405.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1405/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1405_UpDateBaza, readers::member1405::kMember)
