/*
 * Replaces the viewer window behind the caller's pointer with a new one.
 */
#include "plugins/views/common/ViewerExports.h"

#include <exception>

namespace views {

void ViewBaza(const TViewerProfile& profile, TFViewBaza*& window, TFPreView*& reportForm,
              TR88V_DataModule* module) {
  try {
    if (window) {
      window->close();
      delete window;
      // If the constructor throws, the next call finds null, not a deleted window.
      window = nullptr;
    }
    window = new TFViewBaza(profile, &reportForm);
    window->DataModule = module;
    Language = module->Language;
    // Module and language are set first because FormShow runs inside this call.
    window->show();
  } catch (const std::exception&) {
  } catch (...) {
  }
}

}  // namespace views
