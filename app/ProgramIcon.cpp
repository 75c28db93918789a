/*
 * Loads a picture file into an icon and gives it to the application, leaving the current window
 * icon alone when the picture does not load.
 */
#include "app/ProgramIcon.h"

#include <QApplication>
#include <QPixmap>

#include "platform/ProgramFiles.h"

QIcon LoadProgramIcon(const std::string& file) {
  QPixmap picture;
  if (!picture.load(QString::fromStdString(file))) return QIcon();
  return QIcon(picture);
}

std::string ProgramIconFile() { return platform::BesideProgram(".png"); }

bool InstallProgramIcon(const std::string& file) {
  const QIcon icon = LoadProgramIcon(file);
  if (icon.isNull()) return false;
  QApplication::setWindowIcon(icon);
  return true;
}
