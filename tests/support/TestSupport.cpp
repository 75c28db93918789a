/*
 * Gives tests on the window thread ways to wait without blocking events, to run work on the device
 * thread, to script message boxes and to use scratch files. The waits share one pattern: process
 * Qt events, sleep a millisecond, look again. Message boxes reach a hook that records each request
 * and takes the next queued answer; one mutex guards the queue and the record. The test main
 * installs the hook once, then calls BeginTest and EndTest around each test.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/DeviceThread.h"

namespace testsupport {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // One last check after the deadline, so a condition met during the final sleep still counts.
    if (std::chrono::steady_clock::now() >= end) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void Pump(std::chrono::milliseconds time) {
  auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void RunOnDevice(const std::function<void()>& work) {
  // Shared with the posted lambda, so work that ends after the wait below has given up still has a
  // flag to set.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  platform::PostToDevice([work, finished] {
    work();
    finished->store(true);
  });
  if (!WaitUntil([&] { return finished->load(); }, std::chrono::seconds(30)))
    ADD_FAILURE() << "device-thread work did not finish";
}

namespace {
std::mutex boxesMutex;
std::deque<int> expectedAnswers;
std::vector<RecordedBox> shownBoxes;
bool unexpectedBox = false;  // set by a box shown while the test's result is already fixed
}  // namespace

void Messages::Expect(int answer) {
  std::lock_guard lock(boxesMutex);
  expectedAnswers.push_back(answer);
}

std::vector<RecordedBox> Messages::Shown() {
  std::lock_guard lock(boxesMutex);
  return shownBoxes;
}

bool Messages::WaitForShown(size_t count, std::chrono::milliseconds timeout) {
  // Shown locks and unlocks at each check, which leaves the mutex free for the hook while events
  // are processed.
  return WaitUntil([count] { return Shown().size() >= count; }, timeout);
}

void Messages::Install() {
  platform::SetMessageHook([](const platform::MessageRequest& request) {
    std::lock_guard lock(boxesMutex);
    // Recorded before an answer is looked up, so Shown lists unexpected boxes too.
    shownBoxes.push_back(RecordedBox{request, std::this_thread::get_id()});
    if (expectedAnswers.empty()) {
      unexpectedBox = true;
      std::fprintf(stderr, "unexpected message box: %s / %s\n", request.caption.c_str(),
                   request.text.c_str());
      ADD_FAILURE() << "unexpected message box: caption \"" << request.caption << "\", text \""
                    << request.text << "\"";
      return platform::DefaultAnswer(request.buttons);
    }
    int answer = expectedAnswers.front();
    expectedAnswers.pop_front();
    return answer;
  });
}

void Messages::BeginTest() {
  std::lock_guard lock(boxesMutex);
  expectedAnswers.clear();
  shownBoxes.clear();
}

bool Messages::EndTest() {
  // Boxes shown in the test body have already failed it through ADD_FAILURE; from here on the flag
  // tells of late ones.
  unexpectedBox = false;
  QCoreApplication::processEvents();  // boxes posted late in the test
  // Locked only after the events ran: a box shown by them makes the hook lock this same
  // non-recursive mutex.
  std::lock_guard lock(boxesMutex);
  bool ok = expectedAnswers.empty() && !unexpectedBox;
  if (!expectedAnswers.empty())
    std::fprintf(stderr, "%zu expected message box(es) never shown\n", expectedAnswers.size());
  expectedAnswers.clear();
  return ok;
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "netr-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable copy with a terminating null.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  char* made = ::mkdtemp(buf.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  // An empty path means no folder was made, so there is nothing to remove. Errors go to ec instead
  // of being thrown from a destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // A file that did not open inserts nothing, which leaves the empty string.
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

}  // namespace testsupport
