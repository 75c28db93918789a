#pragma once
// The exports of a reader plug-in over the member's description. Every reader exports
// `_UpDadaBaza`; the members whose reader form is also an exported global name it:
//
//   READER_EXPORT_UPDADABAZA(kMember)
//   READER_EXPORT_UPDADABAZA_AND_FORM(FR88_1001_UpDateBaza, kMember)
//
// The export runs on the device thread (a call from another thread is posted there), makes
// the plug-in's reader form on the first call, keeps it in the plug-in's form pointer (the
// exported global where there is one) while the library is loaded, and never frees it. No
// exception leaves it. The global is written once, on the device thread, by the first call.

#include "platform/Method.h"
#include "plugins/readers/core/Member.h"

class TR88V_DataModule;

namespace readers {

class TReaderForm;

void UpDadaBaza(const Member& member, TReaderForm*& form, TR88V_DataModule* module,
                TNotification onDone, TNotification onError);

// The form pointer of a plug-in that does not export it.
TReaderForm*& HiddenForm();

}  // namespace readers

#define READER_EXPORT_UPDADABAZA_TO(form, member)                                           \
  extern "C" __attribute__((visibility("default"))) void _UpDadaBaza(                       \
      TR88V_DataModule* Module, TNotification OnDone, TNotification OnError) {             \
    readers::UpDadaBaza(member, form, Module, OnDone, OnError);                             \
  }

#define READER_EXPORT_UPDADABAZA(member) READER_EXPORT_UPDADABAZA_TO(readers::HiddenForm(), member)

#define READER_EXPORT_UPDADABAZA_AND_FORM(global, member)                                   \
  extern "C" {                                                                              \
  __attribute__((visibility("default"))) readers::TReaderForm* global = nullptr;            \
  }                                                                                         \
  READER_EXPORT_UPDADABAZA_TO(global, member)
