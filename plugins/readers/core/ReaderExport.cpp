/*
 * Moves an exported call to the device thread, where the form is created once and then given each
 * reading.
 */
#include "plugins/readers/core/ReaderExport.h"

#include <exception>

#include "platform/DeviceThread.h"
#include "plugins/readers/core/ReaderForm.h"

namespace readers {

TReaderForm*& HiddenForm() {
  static TReaderForm* form = nullptr;
  return form;
}

void UpDadaBaza(const Member& member, TReaderForm*& form, TR88V_DataModule* module,
                TNotification onDone, TNotification onError) {
  if (!platform::OnDeviceThread()) {
    // The member and the form pointer are captured by reference, so both must outlive the posted
    // call; the module pointer and notifications are copied.
    platform::PostToDevice([&member, &form, module, onDone, onError] {
      UpDadaBaza(member, form, module, onDone, onError);
    });
    return;
  }
  try {
    if (!form) form = new TReaderForm(member);
    form->UpDadaBaza(module, onDone, onError);
  } catch (const std::exception&) {
  } catch (...) {
  }
}

}  // namespace readers
