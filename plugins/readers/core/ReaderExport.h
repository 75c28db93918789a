#pragma once
// The one export of every reader plug-in, `_UpDadaBaza`, over the member's description:
//
//   READER_EXPORT_UPDADABAZA(kMember)
//
// The export runs on the device thread (a call from another thread is posted there), makes
// the plug-in's reader form on the first call and keeps it while the library is loaded. No
// exception leaves it.

#include "platform/Method.h"
#include "plugins/readers/core/Member.h"

class TR88V_DataModule;

namespace readers {

void UpDadaBaza(const Member& member, TR88V_DataModule* module, TNotification onDone,
                TNotification onError);

}  // namespace readers

#define READER_EXPORT_UPDADABAZA(member)                                                    \
  extern "C" __attribute__((visibility("default"))) void _UpDadaBaza(                       \
      TR88V_DataModule* Module, TNotification OnDone, TNotification OnError) {             \
    readers::UpDadaBaza(member, Module, OnDone, OnError);                                   \
  }
