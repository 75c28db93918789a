// The program's view command opens the built viewer of a module over its tables.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>

#include "app/FR88VMain.h"
#include "app/register/DataDevice.h"
#include "app/register/Globals.h"
#include "tests/app/RegisterFixture.h"
#include "tests/fixtures/ArchiveTables.h"
#include "tests/support/TestSupport.h"

namespace {

// The first top-level window with this object name, visible or not, or null when there is none, so
// callers check the result before use.
QWidget* TopLevel(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name) return widget;
  return nullptr;
}

// Follows the path from the settings file to the open window with one hour record and one error
// record, so both grids read below have their heads in row 0 and their data in row 1. TypeDevice
// 5121 is 0x1401, the code in the viewer's object name.
TEST(ViewCommand, OpensTheModulesViewerFromTheLibraryFolder) {
  testsupport::TempDir folder;
  const std::string net = apptest::MakeFolder(folder.File("net"));
  const std::string device = apptest::MakeDevice(
      net, "40312&1", "[DeviceInfo]\nSerialDevice=40312\nTypeDevice=5121\nShowAs=Gk 1401\nAllModulesCounter=1\n",
      {{"#0", "[Module]\nModuleType=1\nModuleNumber=0\nShowDataArhive=0\n[DeviceInfo]\nTypeDevice=5121\n"
              "SerialDevice=40312\n[DeviceConnect]\nPortNumber=0\n"}});
  // The error and hour tables go into the device folder, the value table into its module folder;
  // the hour record and its value both carry number 1.
  ASSERT_TRUE(fixtures::WriteErrorTable(device, "V2Error", {{0, 0, 0, fixtures::DeviceSeconds(1, 3, 13)}}, true));
  ASSERT_TRUE(fixtures::WriteDateTable(device, "V2DateHour", {{1, fixtures::DeviceSeconds(1, 3, 13, 1)}}));
  ASSERT_TRUE(fixtures::WriteValueTable(device + "/#0", "V2UAHour", "UA", 8, fixtures::Numbered(1, {int64_t{2500000}})));
  testsupport::WriteFile(folder.File("NetR88V.ini"),
                         apptest::SettingsText(std::getenv("NETR_BUILD_LIB_DIR"), net, net, 0));

  TFR88VMain main;
  main.ConfigPath = folder.File("NetR88V.ini");
  main.ProgramFolder = folder.path();
  main.show();
  main.hide();
  // Checked before Devices[0] is indexed below.
  ASSERT_EQ(main.DeviceCount, 1);
  main.SelectedModule = main.Devices[0]->Modules[0];
  ASSERT_NE(main.SelectedModule, nullptr);
  main.View1Click();

  QWidget* viewer = TopLevel("FViewBaza1401");
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle().toStdString(), "№40312 Module №0  type  1");
  QAbstractItemModel* hours = viewer->findChild<QTableView*>("GridHour")->model();
  // The record is stamped 01:00, the end of its hour, and the grid shows the hour's start. The
  // stored 2500000 is shown in millionths, as 2.500000.
  EXPECT_EQ(hours->index(1, 0).data().toString().toStdString(), "01.03.13 00:00:00");
  EXPECT_EQ(hours->index(1, 1).data().toString().toStdString(), "2.500000");
  QAbstractItemModel* errors = viewer->findChild<QTableView*>("GridError")->model();
  EXPECT_EQ(errors->index(1, 1).data().toString().toStdString(), "Restart system ");
  viewer->close();
}

}  // namespace
