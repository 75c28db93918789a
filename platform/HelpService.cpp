/*
 * Checks that the help file exists, then hands its path to the function given to SetHelpOpener or,
 * when that is empty, to the desktop; a failure at either step ends in a message box and false.
 */
#include "platform/HelpService.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <filesystem>

#include "platform/MessageService.h"

namespace platform {

namespace {
constexpr const char* kHelpCaption = "Help";

HelpOpener& Opener() {
  static HelpOpener opener;
  return opener;
}

bool OpenOnDesktop(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
}  // namespace

bool ShowHelp(const std::string& helpFile, const std::string& /*keyword*/) {
  std::error_code error;
  // With the error code, a path that cannot be examined counts as missing instead of throwing; a
  // folder is refused too.
  if (!std::filesystem::is_regular_file(helpFile, error)) {
    ShowMessage("Cannot find the help file\n" + helpFile, kHelpCaption, MsgButtons::OK,
                MsgIcon::Warning);
    return false;
  }
  const bool opened = Opener() ? Opener()(helpFile) : OpenOnDesktop(helpFile);
  if (!opened)
    ShowMessage("Cannot open the help file\n" + helpFile, kHelpCaption, MsgButtons::OK,
                MsgIcon::Warning);
  return opened;
}

void SetHelpOpener(HelpOpener opener) { Opener() = std::move(opener); }

}  // namespace platform
