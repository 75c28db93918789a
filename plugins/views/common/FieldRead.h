#pragma once
// Reads of the current record's fields as the viewers take them, through the field's own bytes:
// a field narrower than the type reads zero-extended, a wider one by its first bytes, a field
// that does not exist (or a closed table) gives no value. Window thread (the table's).

#include <cstdint>
#include <optional>
#include <string>

#include "plugins/views/common/ViewerProfile.h"

class TVqCustomTable;

namespace views {

// A number as read: integers exactly, floating-point kinds as double.
struct TNumber {
  bool integral = true;
  int64_t integer = 0;
  double real = 0;
  double Value() const { return integral ? static_cast<double>(integer) : real; }
  friend TNumber operator-(const TNumber& a, const TNumber& b) {
    if (a.integral && b.integral) return {true, a.integer - b.integer, 0};
    return {false, 0, a.Value() - b.Value()};
  }
};

std::optional<TNumber> ReadNumber(const TVqCustomTable& table, int field, TRead read);
// The field's text up to its first zero byte, never beyond the field.
std::string ReadText(const TVqCustomTable& table, int field);
// Field 0, NumberRecord: its first four bytes as a signed number (0 when missing).
int32_t ReadNumberRecord(const TVqCustomTable& table);
// An unsigned 32-bit stamp (0xFFFFFFFF when missing).
uint32_t ReadStamp(const TVqCustomTable& table, int field);

}  // namespace views
