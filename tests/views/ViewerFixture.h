#pragma once
// A device folder with one module folder in a temporary folder, the module record over them and
// a viewer window of a member profile, shown through its FormShow with a fixed "today".

#include <memory>
#include <string>

class QPrinter;

#include "app/register/DataModule.h"
#include "plugins/views/common/FViewBaza.h"
#include "tests/fixtures/ArchiveTables.h"
#include "tests/support/TestSupport.h"

namespace viewtests {

using views::TFViewBaza;

// Hour records numbered from `firstNumber`, stamped at the end of each hour from `start` on.
std::vector<fixtures::TDateRecord> Hours(int32_t firstNumber, uint32_t start, int count);
// Sets `printer` to write an A4 PDF file `file` at 600 dpi.
void PrintToA4Pdf(QPrinter& printer, const std::string& file);
// 64-bit values for a value table.
std::vector<fixtures::TFieldValue> I64(std::initializer_list<int64_t> values);

class ViewerFixture {
 public:
  ViewerFixture();
  const std::string& Device() const { return device_; }
  const std::string& Module() const { return module_; }
  TR88V_DataModule& Record() { return *record_; }

  // A new window of `profile` over the module, its FormShow run on `today` (ShowDataArhive 0
  // unless the test set another: the whole archive).
  TFViewBaza& Show(const views::TViewerProfile& profile, SDT today = {15, 3, 14, 0, 0, 0});
  TFViewBaza& Window() { return *window_; }

  // Types a tab's range into its two edits and presses Enter in the Begin edit.
  void TypeRange(TFViewBaza::TTab tab, const std::string& begin, const std::string& last);

  // A key pressed and released in `widget`, as the keyboard delivers it.
  static void KeyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  // Column `col` of a grid, rows 1.. (the heads left out).
  std::vector<std::string> Column(TFViewBaza::TTab tab, int col);
  std::vector<std::string> Heads(TFViewBaza::TTab tab);

 private:
  testsupport::TempDir dir_;
  std::string device_, module_;
  std::unique_ptr<TR88V_DataModule> record_;
  std::unique_ptr<TFViewBaza> window_;
};

}  // namespace viewtests
