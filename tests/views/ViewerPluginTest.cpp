// The built view plug-ins through the loader: their exports, one window per library, and the
// window over a module's tables seen through Qt's own interfaces.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

#include "app/register/DataModule.h"
#include "app/register/PluginExports.h"
#include "platform/Library.h"
#include "platform/PluginNames.h"
#include "tests/fixtures/ArchiveTables.h"
#include "tests/support/TestSupport.h"

namespace {

// Type codes in hexadecimal: the high byte is the family, the low byte the module type. Each is
// also the suffix of its library's window and report form exports.
const char* const kMembers[] = {"1001", "1401", "1002", "1402", "100B", "140B", "140C", "1404", "1406", "1004",
                                "1006", "1806", "1804", "1801", "1802", "180B", "180C",
                                "180A", "1807", "1808", "1805"};

// The file the program's view command loads for a module of this type on a device of its family.
std::string LibraryPath(const std::string& type) {
  // For "140B" the code is 0x140B: the device type becomes 0x1405, the family byte with low byte
  // 05, and the module type is 0x0B. ViewLibraryName makes the file name from the two.
  const auto code = static_cast<uint16_t>(std::stoul(type, nullptr, 16));
  const uint16_t deviceType = static_cast<uint16_t>((code & 0xFF00) | 0x05);
  return platform::JoinPath(std::getenv("NETR_BUILD_LIB_DIR"), platform::ViewLibraryName(deviceType, code & 0xFF));
}

// Holds a temporary device folder with module folder #0 and reaches the viewers through their
// exported symbols. Tests write the tables they need themselves.
class ViewerPlugin : public testing::Test {
 protected:
  ViewerPlugin() {
    device_ = dir_.File("40312&R88");
    module_ = device_ + "/#0";
    std::filesystem::create_directories(module_);
  }
  // A new record on each call, owned by the caller. A window works over the record it was given,
  // so tests keep the record alive while the window is open.
  std::unique_ptr<TR88V_DataModule> Module() {
    auto module = std::make_unique<TR88V_DataModule>(device_, module_, dir_.path(), nullptr, 0);
    module->ShowDataArhive = 0;
    module->SerialDevice = 40312;
    module->ModuleNumber = 0;
    module->ModuleType = 1;
    module->Language = 0;
    return module;
  }
  // The window the library shows now, through its data export.
  static QWidget* Window(void* library, const std::string& type) {
    // The export is a variable, so FindExport gives its address and the window is read through it
    // on each call. Null means either no such export or no window at the moment.
    auto slot = static_cast<QWidget**>(platform::FindExport(library, ("_FViewBaza" + type).c_str()));
    return slot ? *slot : nullptr;
  }
  testsupport::TempDir dir_;
  std::string device_, module_;
};

// Both variables must still be null, which holds as long as the library has not yet opened a
// window or made a report form in this process; the tests that do so come later in the file.
TEST_F(ViewerPlugin, EveryMemberExportsViewBazaAndItsFormVariables) {
  for (const std::string type : kMembers) {
    void* library = platform::LoadLibrary(LibraryPath(type));
    ASSERT_NE(library, nullptr) << platform::LastLoadError();
    EXPECT_NE(platform::FindExport(library, "_ViewBaza"), nullptr) << type;
    EXPECT_NE(platform::FindExport(library, ("_FViewBaza" + type).c_str()), nullptr) << type;
    auto preview = static_cast<void**>(platform::FindExport(library, ("_FPreView" + type).c_str()));
    ASSERT_NE(preview, nullptr) << type;
    EXPECT_EQ(*preview, nullptr);
    EXPECT_EQ(Window(library, type), nullptr) << type;
  }
}

TEST_F(ViewerPlugin, ViewBazaShowsOneWindowPerLibraryOverTheModulesTables) {
  // Two hours with readings of 1000000 and 3500000. The second row shows what was added in its
  // hour, 3500000 - 1000000 = 2500000, as 2.500000; the first shows its own reading, 1.000000.
  ASSERT_TRUE(fixtures::WriteDateTable(device_, "V2DateHour",
                                       {{1, fixtures::DeviceSeconds(1, 3, 13, 1)}, {2, fixtures::DeviceSeconds(1, 3, 13, 2)}}));
  ASSERT_TRUE(fixtures::WriteValueTable(module_, "V2UAHour", "UA", 8,
                                        fixtures::Numbered(1, {int64_t{1000000}, int64_t{3500000}})));
  void* library = platform::LoadLibrary(LibraryPath("1401"));
  auto viewBaza = reinterpret_cast<TViewBaza>(platform::FindExport(library, "_ViewBaza"));
  ASSERT_NE(viewBaza, nullptr);

  auto first = Module();
  viewBaza(first.get(), TNotification{});
  // QPointer turns null when its widget is destroyed, so the check after the second call can tell
  // a destroyed window from a hidden one.
  QPointer<QWidget> window = Window(library, "1401");
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->objectName().toStdString(), "FViewBaza1401");
  EXPECT_EQ(window->windowTitle().toStdString(), "№40312 Module №0  type  1");
  EXPECT_EQ(window->pos(), QPoint(40, 40));
  EXPECT_EQ(window->size(), QSize(783, 538));
  auto* hours = window->findChild<QTableView*>("GridHour");
  ASSERT_NE(hours, nullptr);
  QAbstractItemModel* model = hours->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(1, 0).data().toString().toStdString(), "01.03.13 00:00:00");
  EXPECT_EQ(model->index(1, 1).data().toString().toStdString(), "1.000000");
  EXPECT_EQ(model->index(2, 1).data().toString().toStdString(), "2.500000");

  auto second = Module();
  second->Language = 1;
  viewBaza(second.get(), TNotification{});
  EXPECT_TRUE(window.isNull());  // the first window was closed and destroyed
  QWidget* replacement = Window(library, "1401");
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(replacement->windowTitle().toStdString(), "№40312 Модуль №0  исп.  1");
  replacement->close();
  EXPECT_FALSE(replacement->isVisible());
}

TEST_F(ViewerPlugin, TheFirstPrintMakesTheReportFormThatLaterWindowsShare) {
  ASSERT_TRUE(fixtures::WriteDateTable(device_, "V2DateHour", {{1, fixtures::DeviceSeconds(1, 3, 13, 1)}}));
  void* library = platform::LoadLibrary(LibraryPath("1401"));
  auto viewBaza = reinterpret_cast<TViewBaza>(platform::FindExport(library, "_ViewBaza"));
  // The address of the library's form variable, read again after each print to see whether the
  // form was made or kept.
  auto form = static_cast<QWidget**>(platform::FindExport(library, "_FPreView1401"));
  ASSERT_NE(viewBaza, nullptr);
  ASSERT_NE(form, nullptr);
  auto module = Module();
  viewBaza(module.get(), TNotification{});
  QWidget* window = Window(library, "1401");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(*form, nullptr);
  window->findChild<QToolButton*>("SpeedButton2")->click();
  QWidget* made = *form;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->objectName().toStdString(), "FPreView1401");
  // The report form exists but stays hidden; what the user sees is a separate preview window,
  // found below by its caption.
  EXPECT_FALSE(made->isVisible());
  // The Hour preview is open: a top-level window captioned as every report preview is.
  bool previewShown = false;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->windowTitle() == QString::fromUtf8("Предварительный просмотр")) {
      previewShown = true;
      top->close();
    }
  EXPECT_TRUE(previewShown);

  // The second call replaces the window, so the button is looked up in the new one. Printing
  // another tab must reuse the report form, not make a second.
  viewBaza(module.get(), TNotification{});
  Window(library, "1401")->findChild<QToolButton*>("SpeedButton1")->click();
  EXPECT_EQ(*form, made);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == QString::fromUtf8("Предварительный просмотр")) top->close();
  Window(library, "1401")->close();
}

// No tables are written, so each viewer has to open over an empty module folder. One record serves
// them all and its ModuleType stays 1: the library file alone decides which window appears.
TEST_F(ViewerPlugin, EachMemberShowsItsWindow) {
  auto module = Module();
  module->TSA = module->PSA = 0;
  for (const std::string type : kMembers) {
    void* library = platform::LoadLibrary(LibraryPath(type));
    auto viewBaza = reinterpret_cast<TViewBaza>(platform::FindExport(library, "_ViewBaza"));
    ASSERT_NE(viewBaza, nullptr);
    viewBaza(module.get(), TNotification{});
    QWidget* window = Window(library, type);
    ASSERT_NE(window, nullptr) << type;
    EXPECT_TRUE(window->isVisible()) << type;
    EXPECT_EQ(window->objectName().toStdString(), "FViewBaza" + type);
    window->close();
  }
}

}  // namespace
