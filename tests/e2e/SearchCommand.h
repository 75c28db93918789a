#pragma once
// Runs the main window's new-connection command as an operator would: once the modal dialog is
// shown, `prepare` sets it up and Start is pressed; `finished` (asked every 50 ms, optional)
// closes the dialog when it holds. A search that never ends would hang the command: after
// `patience` the dialog is closed and the result says so. The command returns once the port
// the search used is free again (Close's DTR drop is over). Window thread only.

#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <functional>

#include "app/FR88VMain.h"
#include "app/connect/FR88V_NewConnect.h"
#include "tests/e2e/PortWait.h"
#include "tests/support/TestSupport.h"

namespace e2etest {

struct SearchResult {
  bool started = false;  // the dialog was shown and Start pressed
  bool gaveUp = false;   // closed after `patience`
};

inline SearchResult RunSearchCommand(TFR88VMain& main,
                                     const std::function<void(TFR88V_NewConnect&)>& prepare,
                                     const std::function<bool(TFR88V_NewConnect&)>& finished = {},
                                     std::chrono::milliseconds patience = std::chrono::minutes(2)) {
  SearchResult result;
  QPointer<TFR88V_NewConnect> dialog = static_cast<TFR88V_NewConnect*>(main.FR88V_NewConnect);
  QTimer::singleShot(0, [&] {
    if (!testsupport::WaitUntil([&] { return dialog && dialog->isVisible(); },
                                std::chrono::seconds(30)))
      return;
    prepare(*dialog);
    result.started = true;
    dialog->SB1->click();
  });
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (dialog && dialog->isVisible() && finished && finished(*dialog)) dialog->BitBtn1Click();
  });
  watch.start(50);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (dialog && dialog->isVisible()) {
      result.gaveUp = true;
      dialog->BitBtn1Click();
    }
  });
  guard.start(patience);
  main.NewConnect1Click();
  if (dialog && dialog->Port) WaitForFreePort(dialog->Port, std::chrono::seconds(5));
  return result;
}

}  // namespace e2etest
