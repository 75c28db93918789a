/*
 * Builds a device folder with one module folder in a temporary directory and opens viewer windows
 * over it for the tests. The constructor makes the folders and one module record, and Show gives
 * each new window that same record, so what a test changes in the record reaches the next window.
 * Typing a range and reading cells work on the current window, so Show must come before them.
 */
#include "tests/views/ViewerFixture.h"

#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QPageSize>
#include <QPrinter>
#include <filesystem>

namespace viewtests {

// Hours(7, start, 2) gives record 7 at start + 3600 and record 8 at start + 7200.
std::vector<fixtures::TDateRecord> Hours(int32_t firstNumber, uint32_t start, int count) {
  std::vector<fixtures::TDateRecord> records;
  for (int i = 0; i < count; ++i) records.push_back({firstNumber + i, start + 3600u * (i + 1)});
  return records;
}

void PrintToA4Pdf(QPrinter& printer, const std::string& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file));
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));
}

std::vector<fixtures::TFieldValue> I64(std::initializer_list<int64_t> values) {
  return {values.begin(), values.end()};
}

ViewerFixture::ViewerFixture() {
  device_ = dir_.File("1234&R88");
  module_ = device_ + "/#0";
  std::filesystem::create_directories(module_);
  record_ = std::make_unique<TR88V_DataModule>(device_, module_, dir_.path(), nullptr, 0);
  record_->ShowDataArhive = 0;
  record_->Language = 0;
  record_->ModuleNumber = 0;
  record_->SerialDevice = 1234;
}

TFViewBaza& ViewerFixture::Show(const views::TViewerProfile& profile, SDT today) {
  // Destroys the previous window first, so a reference kept from an earlier Show is no longer
  // valid.
  window_.reset();
  window_ = std::make_unique<TFViewBaza>(profile);
  window_->DataModule = record_.get();
  Language = record_->Language;
  window_->FormShow(today);
  return *window_;
}

void ViewerFixture::TypeRange(TFViewBaza::TTab tab, const std::string& begin, const std::string& last) {
  // Both texts are set before the key, since one Enter reads the two edits together.
  window_->BeginEdit(tab)->setText(QString::fromStdString(begin));
  window_->LastEdit(tab)->setText(QString::fromStdString(last));
  KeyClick(window_->BeginEdit(tab), Qt::Key_Return);
}

void ViewerFixture::KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  // sendEvent handles the event before it returns, so a test can check the grid on its next line.
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &release);
}

std::vector<std::string> ViewerFixture::Column(TFViewBaza::TTab tab, int col) {
  std::vector<std::string> cells;
  const TStringGridModel& grid = window_->Grid(tab);
  for (int r = 1; r < grid.RowCount(); ++r) cells.push_back(grid.Cells(col, r));
  return cells;
}

std::vector<std::string> ViewerFixture::Heads(TFViewBaza::TTab tab) {
  return window_->Grid(tab).Rows(0);
}

}  // namespace viewtests
