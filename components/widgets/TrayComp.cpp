/*
 * Ties a main window to a notification area icon. Clicks arrive through the icon's callback,
 * become button methods and end in Button, which may restore the window, open the menu and fire
 * the event. State changes of the window arrive through the event filter and lead to Minimize or
 * Restore, which share a flag that stops their own changes from coming back in. Picture and hint
 * are kept here and pushed to the icon by Update, also on each animation step.
 */
#include "components/widgets/TrayComp.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QGuiApplication>
#include <QWidget>

#include "platform/MessageService.h"

namespace {
constexpr int kDefaultInterval = 1000;
constexpr qsizetype kHintLimit = 64;  // a hint must be shorter
}  // namespace

TTrayComp::TTrayComp(QWidget* window, std::unique_ptr<TTrayIcon> icon)
    : window_(window), tray_(std::move(icon)), icon_(QGuiApplication::windowIcon()) {
  timer_.setInterval(kDefaultInterval);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { OnAnimation(); });
  tray_->Activated = [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); };
  if (window_) window_->installEventFilter(this);
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                   [this] { EndSession(); });
  // Hands over the first picture and hint, but does not show the icon; that takes
  // SetVisible(true).
  Update();
}

TTrayComp::~TTrayComp() {
  if (window_) window_->removeEventFilter(this);
  tray_->Hide();
  // The callback captures `this`, so it is cleared before the members go.
  tray_->Activated = nullptr;
}

void TTrayComp::SetVisible(bool value) {
  if (value) {
    if (!tray_->Available()) {
      // No notification area: say so and keep the window on the task bar.
      platform::ShowMessage("Cannot Create System Shell Notification Icon", "Application Error",
                            platform::MsgButtons::OK, platform::MsgIcon::Error);
      visible_ = false;
      return;
    }
    visible_ = true;
    tray_->Show();
    // Showing the icon also turns `Hide` on, and hiding it turns `Hide` off, so a caller who wants
    // another setting must call SetHide afterwards.
    SetHide(true);
  } else {
    visible_ = false;
    tray_->Hide();
    SetHide(false);
  }
}

void TTrayComp::SetHint(const QString& text) {
  // A text of 64 or more UTF-16 units is ignored rather than cut, and the old hint stays; 63 is
  // the longest taken.
  if (text == hint_ || text.size() >= kHintLimit) return;
  hint_ = text;
  Update();
}

void TTrayComp::SetIconIndex(int32_t index) {
  iconIndex_ = index;
  // An index outside the list is still stored, but the picture stays as it was.
  if (index >= 0 && static_cast<size_t>(index) < icons_.size())
    icon_ = icons_[static_cast<size_t>(index)];
  Update();
}

void TTrayComp::SetAnimate(bool value) {
  if (icons_.empty()) return;
  if (value)
    timer_.start();
  else
    timer_.stop();
}

void TTrayComp::OnAnimation() {
  int32_t next = iconIndex_ + 1;
  // With three images the index runs 0, 1, 2, then 3 is past the end and becomes 0. An index
  // stored out of range is brought back the same way.
  if (next < 0 || static_cast<size_t>(next) >= icons_.size()) next = 0;
  SetIconIndex(next);
}

void TTrayComp::Update() {
  tray_->SetIcon(icon_);
  tray_->SetToolTip(hint_);
}

void TTrayComp::SetDefaultIcon() {
  icon_ = QGuiApplication::windowIcon();
  Update();
}

void TTrayComp::EndSession() { tray_->Hide(); }

void TTrayComp::ShowMenu() {
  if (popupMenu_) popupMenu_->popup(QCursor::pos());
}

void TTrayComp::Minimize() {
  if (window_) {
    // setWindowState sends a WindowStateChange to the window, and without the flag eventFilter
    // would call Minimize again and fire OnMinimize twice.
    changingState_ = true;
    window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
    changingState_ = false;
    if (hide_ && visible_) window_->hide();
  }
  OnMinimize(this);
}

void TTrayComp::Restore() {
  if (window_) {
    changingState_ = true;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    // Same condition as in Minimize, since only then may the window have been hidden and need
    // showing. The flag stays set until after show(), which can change the state too.
    if (hide_ && visible_) {
      window_->show();
      window_->raise();
      window_->activateWindow();
    }
    changingState_ = false;
  }
  OnRestore(this);
}

bool TTrayComp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::WindowStateChange && !changingState_) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
    const bool isMinimized = window_->windowState() & Qt::WindowMinimized;
    // Acts only when the minimised bit flips, so maximising a normal window does nothing here.
    if (isMinimized && !wasMinimized)
      TrayCompMinimize();
    else if (!isMinimized && wasMinimized)
      TrayCompRestore();
  }
  // The window must still handle the event itself, so it is never consumed.
  return false;
}

void TTrayComp::Activated(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:  // one left click: press and release
      LButtonDown();
      LButtonUp();
      break;
    case QSystemTrayIcon::DoubleClick:
      LButtonDblClick();
      break;
    case QSystemTrayIcon::Context:  // one right click: press and release
      RButtonDown();
      RButtonUp();
      break;
    default:
      break;
  }
}

void TTrayComp::Button(TTrayCompButtonClick action, const TNotifyEvent& event) {
  // Both settings may name the same action; then the window is restored first, the menu opens next
  // and the event comes last. No button method passes arNone, so that value switches a reaction
  // off.
  if (restoreOn_ == action) Restore();
  if (popupMenuOn_ == action) ShowMenu();
  event(this);
}
