// The main of every test binary: an offscreen QApplication (the window thread is the test's
// own thread), the device thread, and the message-box recorder around each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/DeviceThread.h"
#include "tests/support/TestSupport.h"

namespace {
// Boxes checked around each test; a box left over or missing after a test's result is fixed
// fails the whole binary (and names the test).
class MessageListener : public testing::EmptyTestEventListener {
 public:
  bool failed = false;
  void OnTestStart(const testing::TestInfo&) override { testsupport::Messages::BeginTest(); }
  void OnTestEnd(const testing::TestInfo& info) override {
    if (!testsupport::Messages::EndTest()) {
      failed = true;
      std::fprintf(stderr, "[  BOXES   ] %s.%s: message boxes did not match expectations\n",
                   info.test_suite_name(), info.name());
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  testsupport::Messages::Install();
  auto* listener = new MessageListener;
  testing::UnitTest::GetInstance()->listeners().Append(listener);
  platform::DeviceThread::Instance();
  int result = RUN_ALL_TESTS();
  platform::DeviceThread::Instance().Stop();
  platform::SetMessageHook(nullptr);
  return result != 0 ? result : (listener->failed ? 1 : 0);
}
