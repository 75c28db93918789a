// gkdata1008: the reader of module type 1008.
#include "plugins/readers/core/ReaderExport.h"
#include "plugins/readers/gkdata1008/Member.h"

READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1008_UpDateBaza, readers::member1008::kMember)
