#pragma once
// Sets this deliverable's decimal separator for the life of the object. Window thread.

#include "platform/local/FormatSettings.h"

class SeparatorScope {
 public:
  explicit SeparatorScope(char separator) : saved_(FormatSettings().DecimalSeparator) {
    FormatSettings().DecimalSeparator = separator;
  }
  ~SeparatorScope() { FormatSettings().DecimalSeparator = saved_; }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;

 private:
  char saved_;
};
