/*
 * Implements the tray interface on Qt's QSystemTrayIcon: calls go straight to the owned icon, and
 * its clicks come back through the `Activated` callback.
 */
#include "components/widgets/TrayIcon.h"

namespace {

class SystemTrayIcon final : public TTrayIcon {
 public:
  SystemTrayIcon() {
    QObject::connect(&icon_, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                       // Tested on each click because the owner may clear the callback, as
                       // TTrayComp's destructor does.
                       if (Activated) Activated(reason);
                     });
  }
  bool Available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
  void Show() override { icon_.show(); }
  void Hide() override { icon_.hide(); }
  void SetIcon(const QIcon& icon) override { icon_.setIcon(icon); }
  void SetToolTip(const QString& text) override { icon_.setToolTip(text); }

 private:
  QSystemTrayIcon icon_;
};

}  // namespace

std::unique_ptr<TTrayIcon> MakeSystemTrayIcon() { return std::make_unique<SystemTrayIcon>(); }
