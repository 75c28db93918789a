/*
 * Writes doubles as decimal text and reads numbers back without exceptions. FloatToStrF has
 * Decompose turn the value into rounded decimal digits and an exponent, then lays them out with
 * PointForm or ExponentForm. The readers work the other way: they check the text, bring it into
 * the form std::from_chars accepts and refuse leftovers. The decimal separator comes from the
 * format settings at each call, unless StrToFloat is given one.
 */
#include "components/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/local/FormatSettings.h"

namespace {

constexpr int kMaxDigits = 18;

// A decimal number 0.d1d2...dn x 10^exponent (digits without trailing zeros; empty = zero).
struct TDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

void DropTrailingZeros(TDecimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.exponent = 0;
    // A value rounded to zero loses its sign here, so it prints without '-'.
    d.negative = false;
  }
}

// The value's first 18 significant digits (nearest, as the floating-point unit stored them),
// then rounded half away from zero to `keep` digits counted from the first one.
TDecimal Decompose(double value, int keep) {
  TDecimal d;
  d.negative = std::signbit(value);
  if (value == 0) {
    d.negative = false;
    return d;
  }
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*e", kMaxDigits - 1, std::fabs(value));
  // buffer: d.ddddddddddddddddde[+-]xx
  std::string text(buffer);
  const size_t e = text.find('e');
  d.digits = text.substr(0, 1) + text.substr(2, e - 2);
  // The text has one digit before the point while TDecimal has none, hence the + 1: 1.5 is printed
  // with e+00 and becomes digits 15, exponent 1.
  d.exponent = std::atoi(text.c_str() + e + 1) + 1;
  keep = std::min(keep, kMaxDigits);
  // A negative count means the value lies more than a whole place below the last kept one, so it
  // becomes zero: 0.004 at one decimal has exponent -2 and keep -1.
  if (keep < 0) {
    d.digits.clear();
  } else if (keep < static_cast<int>(d.digits.size())) {
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
      } else {
        // The carry ran past the first digit: 9.96 kept to 2 digits goes from 99 to 00, then 100
        // with exponent 2, which is 10. With keep 0 it also lands here, so 0.07 at one decimal
        // becomes 0.1.
        d.digits.insert(d.digits.begin(), '1');
        ++d.exponent;
      }
    }
  }
  DropTrailingZeros(d);
  return d;
}

std::string Sign(const TDecimal& d) { return d.negative ? "-" : ""; }

std::string ExponentForm(const TDecimal& d, char separator) {
  std::string out = Sign(d) + d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += separator + d.digits.substr(1);
  // Undoes the shift of the 0.d1d2 form: digits 15 with exponent -4 print as 1.5E-5. A positive
  // exponent gets no plus sign.
  out += 'E' + std::to_string(d.exponent - 1);
  return out;
}

// Digits before the point ("0" when none) and, with `decimals` >= 0, exactly that many after
// it; with `decimals` < 0 as many as the number has.
std::string PointForm(const TDecimal& d, char separator, int decimals) {
  const int n = static_cast<int>(d.digits.size());
  std::string integer;
  for (int i = 0; i < d.exponent; ++i) integer += i < n ? d.digits[static_cast<size_t>(i)] : '0';
  if (integer.empty()) integer = "0";
  std::string fraction;
  // A negative exponent stands for zeros after the point: digits 5 with exponent -2 give 0.005.
  if (d.exponent < 0)
    fraction = std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
  else if (n > d.exponent)
    fraction = d.digits.substr(static_cast<size_t>(d.exponent));
  // FloatToStrF has already rounded to this many decimals, so here the fraction is only padded
  // with zeros.
  if (decimals >= 0) fraction.resize(static_cast<size_t>(decimals), '0');
  std::string out = Sign(d) + integer;
  if (!fraction.empty()) out += separator + fraction;
  return out;
}

bool IsBlank(char c) { return c == ' '; }

}  // namespace

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  const char separator = FormatSettings().DecimalSeparator;
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  precision = std::clamp(precision, 1, kMaxDigits);
  digits = std::clamp(digits, 0, kMaxDigits);
  if (format == ffFixed) {
    // This first pass just finds the exponent, which turns a number of decimals into a number of
    // digits to keep. For 2.5 with no decimals the exponent is 1, one digit is kept, and the tie
    // goes up to 3.
    int exponent = value == 0 ? 0 : Decompose(value, kMaxDigits).exponent;
    TDecimal d = Decompose(value, std::min(precision, exponent + digits));
    if (d.exponent > precision) return ExponentForm(d, separator);
    return PointForm(d, separator, digits);
  }
  TDecimal d = Decompose(value, precision);
  if (d.digits.empty()) return "0";
  // The exponent is tested after rounding. 0.0001 has exponent -3 and stays in point form; 0.00001
  // has -4 and prints as 1E-5.
  if (d.exponent > precision || d.exponent < -3) return ExponentForm(d, separator);
  return PointForm(d, separator, -1);
}

std::string FloatToStr(double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

std::optional<double> StrToFloat(const std::string& text) {
  return StrToFloat(text, FormatSettings().DecimalSeparator);
}

std::optional<double> StrToFloat(const std::string& text, char decimalSeparator) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The leading zero lets a text such as ".5" through as 0.5. The sign is kept apart because
  // from_chars takes no '+'.
  std::string plain = "0";  // the unsigned number in the form from_chars reads
  size_t mantissaDigits = 0;
  auto takeDigits = [&] {
    size_t count = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) plain += text[i++], ++count;
    return count;
  };
  mantissaDigits += takeDigits();
  if (i < n && text[i] == decimalSeparator) {
    plain += '.';
    ++i;
    mantissaDigits += takeDigits();
  }
  // A separator alone is no number; digits on either side of it are enough.
  if (mantissaDigits == 0) return std::nullopt;
  if (plain.back() == '.') plain += '0';
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    if (takeDigits() == 0) return std::nullopt;
  }
  while (i < n && IsBlank(text[i])) ++i;
  if (i != n) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Below the smallest double: zero, as the library read it; beyond the largest: no number.
    if (plain.find("e-") == std::string::npos) return std::nullopt;
    // So 1E-400 reads as zero, while 1E400 is refused above.
    value = 0;
  } else if (error != std::errc() || end != plain.data() + plain.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

namespace {
template <typename T>
std::optional<T> ReadInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  // from_chars refuses a leading '+', so it is skipped, but not in "+-5", which would otherwise be
  // read as -5.
  if (first < last && *first == '+' && !(first + 1 < last && first[1] == '-')) ++first;
  if (first == last || (*first == '-' && first + 1 == last)) return std::nullopt;
  T value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // Overflow and leftover characters are both refused, so 2147483648 is no int32_t and, unlike in
  // StrToFloat, trailing blanks are not accepted.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}
}  // namespace

std::optional<int32_t> StrToInt(const std::string& text) { return ReadInteger<int32_t>(text); }
std::optional<int64_t> StrToInt64(const std::string& text) { return ReadInteger<int64_t>(text); }
