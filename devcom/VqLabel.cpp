/*
 * Stores a caption under a mutex and passes it on to a label and two callbacks.
 */
#include "devcom/VqLabel.h"

#include <QLabel>

#include "platform/WindowThread.h"

TVqLabel::TVqLabel(void*) {}

std::string TVqLabel::GetCaption() const {
  std::lock_guard lock(mutex_);
  return Caption;
}

QLabel* TVqLabel::GetLabel() const {
  std::lock_guard lock(mutex_);
  return Label.data();
}

void TVqLabel::SetLabel(QLabel* label) {
  std::lock_guard lock(mutex_);
  Label = label;
}

void TVqLabel::SetCaption(const std::string& text) {
  QPointer<QLabel> label;
  {
    // The lock ends before anything is called, because a callback that reads or sets the caption
    // would deadlock on this non-recursive mutex.
    std::lock_guard lock(mutex_);
    Caption = text;
    label = Label;
  }
  try {
    if (label) {
      QString qtext = QString::fromStdString(text);
      if (platform::OnWindowThread()) {
        label->setText(qtext);
      } else {
        platform::PostToWindow([label, qtext] {
          if (label) label->setText(qtext);
        });
      }
    }
    if (TextProc) TextProc(0, text.c_str());
    if (OnText) OnText(0, text.c_str());
  } catch (...) {
    // A failing label or callback never fails the caption.
  }
}
