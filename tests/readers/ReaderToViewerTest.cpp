// What a reader stores is what its module type's viewer shows: a 1001 module read from the
// simulated meter, then opened with the built GKVIEW1001.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <QWidget>

#include "platform/Library.h"
#include "platform/PluginNames.h"
#include "tests/readers/ReaderRig.h"

namespace {

using readertest::ReaderRig;

TEST(ReaderToViewer, TheViewerShowsEveryRecordTheReaderStored) {
  ReaderRig rig;
  sim::Module10xx spec;
  TR88V_DataModule& module = rig.Module10xx(0x1001, 200, spec);
  sim::PlaceArchives10xx(*rig.meter, spec, 50, 3);
  ASSERT_TRUE(rig.Read("1001", &module));

  void* library = platform::LoadLibrary(
      platform::JoinPath(familytest::LibraryFolder(), platform::ViewLibraryName(0x1001, 1)));
  ASSERT_NE(library, nullptr) << platform::LastLoadError();
  auto viewBaza = reinterpret_cast<TViewBaza>(platform::FindExport(library, kViewBazaExport));
  ASSERT_NE(viewBaza, nullptr);
  module.ShowDataArhive = 0;
  viewBaza(&module, TNotification{});
  auto* slot = static_cast<QWidget**>(platform::FindExport(library, "_FViewBaza1001"));
  ASSERT_TRUE(slot && *slot);
  QWidget* window = *slot;
  const auto rows = [&](const char* grid) {
    auto* view = window->findChild<QTableView*>(grid);
    return view ? view->model()->rowCount() : -1;
  };
  EXPECT_EQ(rows("GridHour"), 50 + 1);  // a head row, then the records
  EXPECT_EQ(rows("GridDay"), 3 + 1);
  window->close();
}

}  // namespace
