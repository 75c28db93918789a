/*
 * Offers a name for a print to a PDF file and words the message for a job that did not start. The
 * name is set before printing, and only on a PDF printer that has none. The message is built after
 * the failure: for a PDF the file itself is opened as a test, and the system's answer becomes the
 * second line of the text.
 */
#include "printing/PrintTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>

namespace {

// Why `name` cannot be written, in the system's words; empty when it can. Opening for appending
// neither truncates an existing file nor leaves a file that was not there.
QString FileWriteProblem(const QString& name) {
  QFile file(name);
  // Asked before the open, which creates a missing file; asked afterwards it would be true each
  // time and the test would leave an empty file behind.
  const bool existed = file.exists();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return file.errorString();
  file.close();
  if (!existed) file.remove();
  return {};
}

}  // namespace

QString DefaultPdfFileName(const std::string& title) {
  QString name = QString::fromStdString(title).trimmed();
  // A title such as "3/4" has to stay one file name, "3_4.pdf", and not point into a folder "3".
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  if (name.isEmpty()) name = QStringLiteral("print");
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString folder = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
  return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void OfferDefaultFileName(QPrinter& printer, const std::string& title) {
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
    printer.setOutputFileName(DefaultPdfFileName(title));
}

std::string PrintStartFailureText(const QPrinter& printer, int32_t language) {
  const bool russian = language == 1 || language == 2;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QString name = printer.outputFileName();
    QString reason = FileWriteProblem(name);
    // The file could be opened just now, so the system has no reason to give and a fixed sentence
    // takes its place.
    if (reason.isEmpty())
      reason = russian ? QStringLiteral("Модуль PDF отказался от файла.") : QStringLiteral("The PDF writer refused the file.");
    const QString head = russian ? QStringLiteral("Печать не началась: не удалось записать файл PDF \"%1\".")
                                 : QStringLiteral("The print job could not start: the PDF file \"%1\" cannot be written.");
    // The reason is joined on after arg has run, so a percent sign in it is not taken for a place
    // marker.
    return (head.arg(name) + QLatin1Char('\n') + reason).toStdString();
  }
  const QString head = russian ? QStringLiteral("Печать не началась: принтер \"%1\" не принял задание.")
                               : QStringLiteral("The print job could not start: the printer \"%1\" did not accept it.");
  return head.arg(printer.printerName()).toStdString();
}
