#include <gtest/gtest.h>

#include "components/VqCustomTable.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::Messages;

// A table used on the device thread tells its failures through the message service, which
// posts the box and lets the device thread go on.
TEST(TableOnDeviceThread, FailedOpenTellsWithoutWaiting) {
  testsupport::TempDir dir;
  TVqCustomTable table;
  table.SetPath(dir.path());
  table.SetTableName("Nothing");
  bool active = true;
  Messages::Expect();
  testsupport::RunOnDevice([&] {
    table.SetActive(true);
    active = table.GetActive();
  });
  EXPECT_FALSE(active);
  ASSERT_TRUE(Messages::WaitForShown(1));
  const auto box = Messages::Shown().back().request;
  EXPECT_EQ(box.text, "Файл ненайден. " + dir.path() + "/Nothing");
  EXPECT_EQ(box.caption, "Ошибка");
  EXPECT_FALSE(box.askedOnWindowThread);
}

}  // namespace
