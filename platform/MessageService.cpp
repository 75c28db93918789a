/*
 * Shows message boxes through Qt and maps their buttons, icons and answers to and from the
 * service's own enums. ShowMessage packs its arguments into a MessageRequest and either runs Show
 * directly on the window thread or posts it there and answers with DefaultAnswer. Show prefers an
 * installed hook, then a real box, and falls back to the default answer when the process has no
 * QApplication. The hook is the only shared state and is guarded by hookMutex.
 */
#include "platform/MessageService.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QString>
#include <memory>
#include <mutex>

#include "platform/WindowThread.h"
#include "platform/WindowTitle.h"

namespace platform {

namespace {
std::mutex hookMutex;
// Shared ownership lets a call in progress finish with its hook after SetMessageHook has replaced
// it.
std::shared_ptr<MessageHook> hook;

QMessageBox::StandardButtons ToQtButtons(MsgButtons b) {
  switch (b) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

int FromQtButton(int b) {
  switch (b) {
    case QMessageBox::Ok: return idOK;
    case QMessageBox::Cancel: return idCancel;
    case QMessageBox::Abort: return idAbort;
    case QMessageBox::Retry: return idRetry;
    case QMessageBox::Ignore: return idIgnore;
    case QMessageBox::Yes: return idYes;
    case QMessageBox::No: return idNo;
  }
  // A result that matches no listed button counts as a cancel.
  return idCancel;
}

QMessageBox::Icon ToQtIcon(MsgIcon i) {
  switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// The box sizes itself to its text; a spacer as wide as the caption's title bar keeps a short
// text from cutting the caption.
void KeepCaptionWhole(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  int width = TitleBarWidth(box.windowTitle());
  // Capped at the screen's usable width: a 2200 pixel title bar on a 1920 pixel screen asks for
  // 1920.
  if (const QScreen* screen = box.screen()) width = qMin(width, screen->availableGeometry().width());
  // Goes into a new last row across all columns with no height, so it only widens the box. The
  // layout takes ownership of the spacer.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// Window thread only.
int Show(const MessageRequest& request) {
  std::shared_ptr<MessageHook> current;
  {
    // The lock covers only the copying. The hook runs without it and may itself call
    // SetMessageHook or ShowMessage; std::mutex is not recursive, so holding it there would
    // deadlock.
    std::lock_guard lock(hookMutex);
    current = hook;
  }
  if (current && *current) return (*current)(request);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return DefaultAnswer(request.buttons);  // no widgets in this process
  QMessageBox box(ToQtIcon(request.icon), QString::fromStdString(request.caption),
                  QString::fromStdString(request.text), ToQtButtons(request.buttons));
  KeepCaptionWhole(box);
  // exec runs its own event loop until the box closes, so other window events are handled while
  // this call waits.
  return FromQtButton(box.exec());
}
}  // namespace

int DefaultAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return idOK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return idNo;
    case MsgButtons::RetryCancel: return idCancel;
    case MsgButtons::AbortRetryIgnore: return idAbort;
  }
  return idOK;
}

int ShowMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                MsgIcon icon) {
  // The thread id is taken here because a posted request reaches Show on the window thread, where
  // the asking thread is no longer known.
  MessageRequest request{text, caption, buttons, icon, std::this_thread::get_id(),
                         OnWindowThread()};
  if (request.askedOnWindowThread) return Show(request);
  // The request is captured by value since it outlives this call. The person's answer is
  // discarded: a YesNo caller gets idNo at once, even if Yes is pressed later.
  PostToWindow([request] { Show(request); });
  return DefaultAnswer(buttons);
}

void SetMessageHook(MessageHook newHook) {
  std::lock_guard lock(hookMutex);
  // An empty function is stored as null, which sends Show back to the real box.
  hook = newHook ? std::make_shared<MessageHook>(std::move(newHook)) : nullptr;
}

}  // namespace platform
