// gkdata140A: the reader of module type 140A.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata140A/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_140A_UpDateBaza, readers::member140A::kMember)
