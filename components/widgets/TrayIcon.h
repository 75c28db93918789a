#pragma once
// The notification-area icon TTrayComp drives, behind a small interface so the component's
// logic runs where the desktop has no notification area (tests stand in for it).
// `MakeSystemTrayIcon` gives the real one on QSystemTrayIcon.
// Window thread only. The owner of a TTrayIcon sets `Activated` before showing it.

#include <QIcon>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class TTrayIcon {
 public:
  virtual ~TTrayIcon() = default;
  // Whether the desktop has a notification area at all.
  virtual bool Available() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetIcon(const QIcon& icon) = 0;
  // An empty text removes the tooltip.
  virtual void SetToolTip(const QString& text) = 0;

  // Called with each mouse action on the icon.
  std::function<void(QSystemTrayIcon::ActivationReason)> Activated;
};

std::unique_ptr<TTrayIcon> MakeSystemTrayIcon();
