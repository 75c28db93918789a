#pragma once
// The message-box service. Every box of the system goes through ShowMessage.
// - On the window thread the box is modal and ShowMessage returns the person's answer.
// - On any other thread the box is posted to the window thread and ShowMessage returns the
//   box's default answer at once, so the device thread never waits for a person.
// A hook (tests) replaces the real box: it is called on the window thread with the request,
// which names the thread that asked.

#include <functional>
#include <string>
#include <thread>

#include "platform/Export.h"

namespace platform {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Error, Question };

// Answers, numbered as the Windows box's results.
enum MsgAnswer : int {
  idOK = 1,
  idCancel = 2,
  idAbort = 3,
  idRetry = 4,
  idIgnore = 5,
  idYes = 6,
  idNo = 7,
};

struct MessageRequest {
  std::string text;
  std::string caption;
  MsgButtons buttons = MsgButtons::OK;
  MsgIcon icon = MsgIcon::None;
  std::thread::id callerThread;  // the thread that asked
  bool askedOnWindowThread = true;
};

// Texts are UTF-8. Any thread.
PLATFORM_API int ShowMessage(const std::string& text, const std::string& caption,
                             MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None);

// The answer given to a caller off the window thread: OK for OK boxes, No for questions,
// Cancel for retry boxes, Abort for abort boxes.
PLATFORM_API int DefaultAnswer(MsgButtons buttons);

// Installs (or, with an empty function, removes) the hook that stands in for the real box.
// The hook runs on the window thread and returns the answer.
using MessageHook = std::function<int(const MessageRequest&)>;
PLATFORM_API void SetMessageHook(MessageHook hook);

}  // namespace platform
