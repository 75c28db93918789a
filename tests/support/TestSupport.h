#pragma once
// Helpers for tests. Window thread (the test's own thread) unless said otherwise.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/MessageService.h"

namespace testsupport {

// Processes window-thread events until `done` is true or `timeout` passes; returns `done()`.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Processes window-thread events for `time`.
void Pump(std::chrono::milliseconds time);

// Runs `work` on the device thread and waits for it, processing window events meanwhile.
void RunOnDevice(const std::function<void()>& work);

// The message boxes the code under test asked for. Installed by the test main for every test:
// a box that no test expected fails the test. Any thread may read.
struct RecordedBox {
  platform::MessageRequest request;
  std::thread::id shownOnThread;  // the thread the box was shown on (the window thread)
};

class Messages {
 public:
  // The next box is expected and answered with `answer`.
  static void Expect(int answer = platform::idOK);
  // Boxes shown during the current test, in order.
  static std::vector<RecordedBox> Shown();
  // Waits (pumping events) until `count` boxes were shown in this test.
  static bool WaitForShown(size_t count,
                           std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Test main only.
  static void Install();
  static void BeginTest();
  static bool EndTest();  // false when an expected box was not shown or one was unexpected
};

// A fresh temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Whole file contents ("" when missing) and writing a file.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);

}  // namespace testsupport
