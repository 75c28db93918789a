/*
 * Checks how ShowMessage behaves depending on the calling thread, with the Messages helper
 * supplying the answers and recording what was shown. The test's own thread plays the window
 * thread, where a call waits for the answer; a call from the device thread returns a default at
 * once and its box appears later.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/DeviceThread.h"
#include "platform/MessageService.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using testsupport::Messages;

TEST(MessageService, BoxOnWindowThreadIsModalAndReturnsTheAnswer) {
  Messages::Expect(idYes);
  EXPECT_EQ(ShowMessage("Delete?", "Question", MsgButtons::YesNo, MsgIcon::Question), idYes);
  auto shown = Messages::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.text, "Delete?");
  EXPECT_EQ(shown[0].request.caption, "Question");
  EXPECT_TRUE(shown[0].request.askedOnWindowThread);
  EXPECT_EQ(shown[0].shownOnThread, std::this_thread::get_id());
}

TEST(MessageService, BoxFromDeviceThreadDoesNotBlockAndIsShownOnWindowThread) {
  Messages::Expect(idYes);
  // These are written on the device thread and read here, so they are atomic. The plain thread id
  // is stored before gotId is set and read only after gotId has been seen.
  std::atomic<int> answer{0};
  std::atomic<bool> returned{false};
  std::thread::id deviceThread;
  std::atomic<bool> gotId{false};
  PostToDevice([&] {
    deviceThread = std::this_thread::get_id();
    gotId = true;
    answer = ShowMessage("Устройство не открыто. ", "Error", MsgButtons::YesNo);
    returned = true;
  });
  // The device thread returns before the window thread has shown anything.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return returned.load(); }));
  // The queued idYes does not reach the device thread, which has already gone on with the default
  // for YesNo.
  EXPECT_EQ(answer.load(), idNo);
  ASSERT_TRUE(Messages::WaitForShown(1));
  auto shown = Messages::Shown();
  ASSERT_TRUE(gotId.load());
  EXPECT_EQ(shown[0].request.callerThread, deviceThread);
  EXPECT_FALSE(shown[0].request.askedOnWindowThread);
  EXPECT_EQ(shown[0].shownOnThread, std::this_thread::get_id());
  EXPECT_EQ(shown[0].request.text, "Устройство не открыто. ");
}

TEST(MessageService, DefaultAnswers) {
  EXPECT_EQ(DefaultAnswer(MsgButtons::OK), idOK);
  EXPECT_EQ(DefaultAnswer(MsgButtons::OKCancel), idOK);
  EXPECT_EQ(DefaultAnswer(MsgButtons::YesNo), idNo);
  EXPECT_EQ(DefaultAnswer(MsgButtons::YesNoCancel), idNo);
  EXPECT_EQ(DefaultAnswer(MsgButtons::RetryCancel), idCancel);
}
