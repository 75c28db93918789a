/*
 * Checks how a caption travels from TVqLabel to a QLabel and to two kinds of listener. The first
 * test pins the order through a shared log: the label changes first, then the plain function runs,
 * then the event. The others set the caption on the device thread and let the window thread's
 * event loop deliver it, once to a living label and once after the label is gone.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "devcom/VqLabel.h"
#include "platform/DeviceThread.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string>* calls = nullptr;
QLabel* watchedLabel = nullptr;

// A plain function carries no object, so it reaches the log and the label through the globals,
// which the test must set first. Recording the label's text proves the label was already updated.
void TextProcRecorder(int32_t code, const char* text) {
  calls->push_back("proc " + std::to_string(code) + " " + text + " label=" +
                   watchedLabel->text().toStdString());
}

struct Listener {
  void OnText(int32_t code, const char* text) {
    calls->push_back("event " + std::to_string(code) + " " + text);
  }
};

TEST(VqLabel, CaptionReachesLabelThenTextProcThenOnText) {
  std::vector<std::string> log;
  calls = &log;
  QLabel label;
  watchedLabel = &label;
  Listener listener;
  TVqLabel relay;
  relay.SetLabel(&label);
  relay.TextProc = &TextProcRecorder;
  relay.OnText = TVqLabel::TTextEvent::Of<&Listener::OnText>(&listener);
  relay.SetCaption("Hour archive");
  EXPECT_EQ(relay.GetCaption(), "Hour archive");
  EXPECT_EQ(log, (std::vector<std::string>{"proc 0 Hour archive label=Hour archive",
                                           "event 0 Hour archive"}));
  calls = nullptr;
}

TEST(VqLabel, CaptionSetOnDeviceThreadReachesTheLabelOnTheWindowThread) {
  QLabel label;
  TVqLabel relay;
  relay.SetLabel(&label);
  testsupport::RunOnDevice([&] { relay.SetCaption("Repetition 2"); });
  EXPECT_TRUE(testsupport::WaitUntil([&] { return label.text() == "Repetition 2"; }));
  EXPECT_EQ(relay.GetCaption(), "Repetition 2");
}

TEST(VqLabel, LabelDestroyedBeforeThePostIsSkipped) {
  TVqLabel relay;
  {
    QLabel label;
    relay.SetLabel(&label);
    testsupport::RunOnDevice([&] { relay.SetCaption("OK"); });
  }
  // Runs the posted update after the label's scope has ended; the relay must have forgotten the
  // label by then.
  testsupport::Pump(std::chrono::milliseconds(10));
  EXPECT_EQ(relay.GetLabel(), nullptr);
  EXPECT_EQ(relay.GetCaption(), "OK");
}

}  // namespace
