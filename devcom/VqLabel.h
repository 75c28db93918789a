#pragma once
// TVqLabel: the status relay. Setting the caption stores it, copies it to the linked label,
// then calls TextProc, then OnText, each with code 0 and the text, on the caller's thread.
// A label linked to it is a widget: when the caption is set off the window thread the text
// reaches the label through a post to the window thread (a label destroyed meanwhile is
// skipped). Setting the caption never fails. Any thread.

#include <QPointer>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/Method.h"

class QLabel;

class TVqLabel {
 public:
  using TTextProc = void (*)(int32_t code, const char* text);
  using TTextEvent = TMethod<int32_t, const char*>;

  explicit TVqLabel(void* owner = nullptr);
  TVqLabel(const TVqLabel&) = delete;
  TVqLabel& operator=(const TVqLabel&) = delete;

  std::string GetCaption() const;
  void SetCaption(const std::string& text);

  QLabel* GetLabel() const;
  void SetLabel(QLabel* label);

  TTextProc TextProc = nullptr;
  TTextEvent OnText;

 private:
  mutable std::mutex mutex_;
  std::string Caption;
  QPointer<QLabel> Label;
};
