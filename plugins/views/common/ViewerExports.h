#pragma once
// The exports of one view plug-in, written once for every member:
//   NETR_VIEWER_EXPORTS(1401, kProfile1401)
// defines `_ViewBaza` and the data exports `_FViewBaza1401` (the current viewer window) and
// `_FPreView1401` (the report form, made at the first print and kept while the plug-in is
// loaded).
//
// `_ViewBaza(module, notification)` reads the module only and never calls the notification. It
// closes and destroys the window it showed before, makes a new window over the module, takes the
// module's language and shows the window (its FormShow runs before the call returns). Window
// thread only; no exception leaves it.

#include "app/register/DataModule.h"
#include "platform/Method.h"
#include "plugins/views/common/FViewBaza.h"
#include "plugins/views/common/ViewerProfile.h"

namespace views {

class TFPreView;

void ViewBaza(const TViewerProfile& profile, TFViewBaza*& window, TFPreView*& reportForm,
              TR88V_DataModule* module);

}  // namespace views

#define NETR_VIEWER_VISIBLE __attribute__((visibility("default")))

#define NETR_VIEWER_EXPORTS(TYPE, PROFILE)                                                    \
  extern "C" {                                                                                \
  NETR_VIEWER_VISIBLE views::TFViewBaza* _FViewBaza##TYPE = nullptr;                          \
  NETR_VIEWER_VISIBLE views::TFPreView* _FPreView##TYPE = nullptr;                            \
  NETR_VIEWER_VISIBLE void _ViewBaza(TR88V_DataModule* Module, TNotification /*Notify*/) {   \
    views::ViewBaza(PROFILE, _FViewBaza##TYPE, _FPreView##TYPE, Module);                      \
  }                                                                                           \
  }
