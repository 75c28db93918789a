/*
 * Shows numbers with one offset added and reads them back with another, through two shared helper
 * pairs: integers use wrapping 32-bit arithmetic, floating-point values use double. An integer
 * comes back unchanged when the two offsets cancel, such as 5 and -5, even if the shown value
 * wrapped. The overloads only choose the type and, for floating point, store the result.
 */
#include "components/widgets/EDAdd.h"

#include <limits>
#include <string>

#include "components/NumberFormat.h"

namespace {
constexpr int kFixedPrecision = 10;  // significant digits of the fixed form
}  // namespace

TEDAdd::TEDAdd(QWidget* parent) : TEditDigital(parent) {}

template <typename T>
void TEDAdd::IntegerIn(T value) {
  // Unsigned addition wraps with defined results; as int8_t, 127 plus an offset of 1 shows -128.
  const uint32_t sum = static_cast<uint32_t>(value) + static_cast<uint32_t>(inAdd_);
  const T shown = static_cast<T>(sum);
  // The 8-bit types are promoted to int here, so they appear as numbers and not as characters.
  setText(QString::fromStdString(std::to_string(shown)));
}

template <typename T>
bool TEDAdd::IntegerOut(T* value) const {
  if (!value) return false;
  const std::optional<int64_t> read = StrToInt64(text().toStdString());
  // Texts within the 32-bit range, signed or unsigned, are numbers of the box.
  if (!read || *read < std::numeric_limits<int32_t>::min() ||
      *read > std::numeric_limits<uint32_t>::max())
    return false;
  // The texts "-1" and "4294967295" give the same 32 bits here. With no offset, 300 read into a
  // uint8_t is cut to 44.
  const uint32_t sum = static_cast<uint32_t>(*read) + static_cast<uint32_t>(outAdd_);
  *value = static_cast<T>(sum);
  return true;
}

void TEDAdd::FloatIn(double value) {
  // The whole 64-bit offset counts here, unlike in IntegerIn, though a double holds integers
  // exactly only up to 2^53.
  const double shown = value + static_cast<double>(inAdd_);
  setText(QString::fromStdString(floatDigit_ != 0
                                     ? FloatToStrF(shown, ffFixed, kFixedPrecision, floatDigit_)
                                     : FloatToStr(shown)));
}

bool TEDAdd::FloatOut(double& value) const {
  const std::optional<double> read = StrToFloat(text().toStdString());
  if (!read) return false;
  value = *read + static_cast<double>(outAdd_);
  return true;
}

void TEDAdd::EDValueIn(int8_t value) { IntegerIn(value); }
void TEDAdd::EDValueIn(uint8_t value) { IntegerIn(value); }
void TEDAdd::EDValueIn(int16_t value) { IntegerIn(value); }
void TEDAdd::EDValueIn(uint16_t value) { IntegerIn(value); }
void TEDAdd::EDValueIn(int32_t value) { IntegerIn(value); }
void TEDAdd::EDValueIn(uint32_t value) { IntegerIn(value); }
void TEDAdd::EDValueIn(float value) { FloatIn(value); }
void TEDAdd::EDValueIn(double value) { FloatIn(value); }

bool TEDAdd::EDValueOut(int8_t* value) const { return IntegerOut(value); }
bool TEDAdd::EDValueOut(uint8_t* value) const { return IntegerOut(value); }
bool TEDAdd::EDValueOut(int16_t* value) const { return IntegerOut(value); }
bool TEDAdd::EDValueOut(uint16_t* value) const { return IntegerOut(value); }
bool TEDAdd::EDValueOut(int32_t* value) const { return IntegerOut(value); }
bool TEDAdd::EDValueOut(uint32_t* value) const { return IntegerOut(value); }

bool TEDAdd::EDValueOut(float* value) const {
  double read = 0;
  // The null test comes first, and the sum lands in a local, so a failure leaves the caller's
  // value untouched.
  if (!value || !FloatOut(read)) return false;
  *value = static_cast<float>(read);
  return true;
}

bool TEDAdd::EDValueOut(double* value) const {
  double read = 0;
  if (!value || !FloatOut(read)) return false;
  *value = read;
  return true;
}
