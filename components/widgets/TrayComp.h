#pragma once
// TTrayComp: an icon of the application in the desktop's notification area. While the icon is
// shown and `Hide` is on, minimising the main window takes it off the task bar; a chosen mouse
// action on the icon restores it or pops up a menu; the icon can step through `Icons`.
//
// Mouse actions: the notification area reports one activation per click, so a left click
// fires LButtonDown then LButtonUp (arLeftClick and arLeftClickUp both match it), a right
// click (the context request) fires RButtonDown then RButtonUp (arRightClick and
// arRightClickUp both match it), a left double click fires LButtonDblClick. A right double
// click is not reported by the desktop, so arRightDblClick and OnRButtonDblClick never fire.
//
// Without a notification area, SetVisible(true) says so in a box ("Cannot Create System Shell
// Notification Icon") and leaves `Visible` false, so the window is never hidden.
//
// Window thread only. Watches `window` (not owned; it must outlive the component); owns its
// icon and timer; does not own `PopupMenu`.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "components/widgets/TrayIcon.h"
#include "platform/Method.h"

enum TTrayCompButtonClick {
  arLeftClick,
  arLeftDblClick,
  arLeftClickUp,
  arRightClick,
  arRightDblClick,
  arRightClickUp,
  arNone
};

class TTrayComp : public QObject {
 public:
  explicit TTrayComp(QWidget* window, std::unique_ptr<TTrayIcon> icon = MakeSystemTrayIcon());
  ~TTrayComp() override;
  TTrayComp(const TTrayComp&) = delete;
  TTrayComp& operator=(const TTrayComp&) = delete;

  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  const QString& Hint() const { return hint_; }
  // Taken only when it differs and is shorter than 64 characters.
  void SetHint(const QString& text);
  QMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
  bool Hide() const { return hide_; }
  void SetHide(bool value) { hide_ = value; }
  TTrayCompButtonClick RestoreOn() const { return restoreOn_; }
  void SetRestoreOn(TTrayCompButtonClick value) { restoreOn_ = value; }
  TTrayCompButtonClick PopupMenuOn() const { return popupMenuOn_; }
  void SetPopupMenuOn(TTrayCompButtonClick value) { popupMenuOn_ = value; }
  // The image list; empty when none is set.
  const std::vector<QIcon>& Icons() const { return icons_; }
  void SetIcons(std::vector<QIcon> icons) { icons_ = std::move(icons); }
  int32_t IconIndex() const { return iconIndex_; }
  void SetIconIndex(int32_t index);
  int32_t GetInterval() const { return timer_.interval(); }
  void SetInterval(int32_t milliseconds) { timer_.setInterval(milliseconds); }
  bool GetAnimate() const { return timer_.isActive(); }
  // Starts or stops the animation; only with images in `Icons`.
  void SetAnimate(bool value);

  // The icon shown now.
  const QIcon& CurrentIcon() const { return icon_; }

  void Minimize();
  void Restore();
  void Update();
  void ShowMenu();
  void SetDefaultIcon();
  void EndSession();

  void LButtonDown() { Button(arLeftClick, OnLButtonDown); }
  void LButtonUp() { Button(arLeftClickUp, OnLButtonUp); }
  void LButtonDblClick() { Button(arLeftDblClick, OnLButtonDblClick); }
  void RButtonDown() { Button(arRightClick, OnRButtonDown); }
  void RButtonUp() { Button(arRightClickUp, OnRButtonUp); }
  void RButtonDblClick() { Button(arRightDblClick, OnRButtonDblClick); }

  // Events, called with the component as sender.
  TNotifyEvent OnMinimize, OnRestore;
  TNotifyEvent OnLButtonDblClick, OnLButtonDown, OnLButtonUp;
  TNotifyEvent OnRButtonDblClick, OnRButtonDown, OnRButtonUp;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Activated(QSystemTrayIcon::ActivationReason reason);
  void Button(TTrayCompButtonClick action, const TNotifyEvent& event);
  void OnAnimation();
  void TrayCompMinimize() { Minimize(); }
  void TrayCompRestore() { Restore(); }

  QPointer<QWidget> window_;
  std::unique_ptr<TTrayIcon> tray_;
  QTimer timer_;
  QIcon icon_;
  bool visible_ = false;
  bool hide_ = true;
  QString hint_;
  QPointer<QMenu> popupMenu_;
  TTrayCompButtonClick restoreOn_ = arLeftDblClick;
  TTrayCompButtonClick popupMenuOn_ = arNone;
  std::vector<QIcon> icons_;
  int32_t iconIndex_ = 0;
  bool changingState_ = false;  // our own minimise or restore is under way
};
