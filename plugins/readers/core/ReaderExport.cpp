#include "plugins/readers/core/ReaderExport.h"

#include <exception>

#include "platform/DeviceThread.h"
#include "plugins/readers/core/ReaderForm.h"

namespace readers {
namespace {

// The plug-in's reader form: made by the first call on the device thread, never freed.
TReaderForm* Form = nullptr;

}  // namespace

void UpDadaBaza(const Member& member, TR88V_DataModule* module, TNotification onDone,
                TNotification onError) {
  if (!platform::OnDeviceThread()) {
    platform::PostToDevice([&member, module, onDone, onError] {
      UpDadaBaza(member, module, onDone, onError);
    });
    return;
  }
  try {
    if (!Form) Form = new TReaderForm(member);
    Form->UpDadaBaza(module, onDone, onError);
  } catch (const std::exception&) {
  } catch (...) {
  }
}

}  // namespace readers
