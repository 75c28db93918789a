#pragma once
// Runs a main-window command that shows the adapter dialog (`command`: the adapter button, or
// the dialog alone) as an operator would: once the modal dialog is up, `port` is chosen and
// Start pressed. An adapter that never answers would hang the command: after `patience` the
// dialog is closed and the result says so. Window thread only.

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <string>

#include "app/FR88VMain.h"
#include "app/connect/FR88V_NewConnectLoger.h"
#include "tests/support/TestSupport.h"

namespace e2etest {

struct AdapterResult {
  bool gaveUp = false;  // closed after `patience`
  std::string status;   // the dialog's status line when it closed
};

inline AdapterResult RunAdapterCommand(TFR88VMain& main, const std::string& port,
                                       const std::function<void()>& command,
                                       std::chrono::milliseconds patience = std::chrono::minutes(1)) {
  auto* dialog = static_cast<TFR88V_NewConnectLoger*>(main.FR88V_NewConnectLoger);
  QTimer::singleShot(0, [dialog, port] {
    if (!testsupport::WaitUntil([&] { return dialog->isVisible(); }, std::chrono::seconds(30)))
      return;
    dialog->CB1->setCurrentText(QString::fromStdString(port));
    dialog->SB1->click();
  });
  AdapterResult result;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    result.gaveUp = true;
    dialog->BitBtn1Click();
  });
  guard.start(patience);
  command();
  guard.stop();
  result.status = dialog->LStatus->text().toStdString();
  return result;
}

}  // namespace e2etest
