// libFuzzer target: the date and number texts the views, dialogs and register files read.
// The input is read as a date, date-time and time text (with and without century and seconds)
// and as an integer and float text; the first bytes also give a device date-time, a double and
// the float format's precision and digits.
// Checks: a text read as a date-time is written back and reads as the same date-time (a year
// from 100 on as its last two digits); a valid date-time of years 00..99 survives the round trip
// through seconds; an integer text reads the same as 32-bit, 64-bit and float; a float written
// in either format reads back within its rounding (or lies beyond the largest double), and no
// written text is longer than the format allows.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "components/DateTimeGk.h"
#include "components/NumberFormat.h"
#include "platform/local/FormatSettings.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// `sdt` as its text reads back: a year from 100 on is written as its last two digits.
SDT AsWritten(SDT sdt) {
  sdt.year %= 100;
  return sdt;
}

// A text that reads as a date-time writes as one that reads the same.
void CheckDateTexts(TDateTimeGk& gk, const std::string& text) {
  SDT read, again;
  std::string written;
  if (gk.StrDTToDateTime(text, read)) {
    Check(gk.DateTimeToStrDT(read, written));
    Check(gk.StrDTToDateTime(written, again) && again == AsWritten(read));
  }
  if (gk.StrDToDateTime(text, read)) {
    written.clear();
    Check(gk.DateTimeToStrD(read, written));
    again = read;
    Check(gk.StrDToDateTime(written, again) && again == AsWritten(read));
  }
  if (gk.StrTToDateTime(text, read)) {
    written.clear();
    Check(gk.DateTimeToStrT(read, written));
    again = read;
    Check(gk.StrTToDateTime(written, again) && again == read);
  }
}

void CheckDateTime(const TDateTimeGk& gk, const SDT& sdt) {
  std::string text;
  const bool valid = TestDateTime(sdt);
  Check(gk.DateTimeToStrD(sdt, text) == valid);
  Check(gk.DateTimeToStrDT(sdt, text) == valid);
  Check(gk.DateTimeToStrDTHour(sdt, text) == valid);
  Check(gk.DateTimeToStrDDateHoure(sdt, text) == valid);
  Check(gk.DateTimeToStrT(sdt, text) == valid);
  uint32_t seconds = 0;
  Check(gk.DateTimeToSec(sdt, seconds) == valid);
  if (valid && sdt.year < 100) {
    SDT back;
    Check(gk.SecToDateTime(seconds, back) && back == sdt);
  }
}

void CheckIntegerText(const std::string& text) {
  const auto value = StrToInt(text);
  const auto wide = StrToInt64(text);
  if (value) {
    Check(wide && *wide == *value);
    Check(StrToInt(std::to_string(*value)) == value);
    const auto asFloat = StrToFloat(text, '.');
    Check(asFloat && *asFloat == static_cast<double>(*value));
  }
  if (wide) Check(StrToInt64(std::to_string(*wide)) == wide);
}

// The written text reads back within the rounding to `precision` significant digits and, for
// ffFixed, `digits` decimals.
void CheckFloat(double value, TFloatFormat format, int precision, int digits) {
  const std::string text = FloatToStrF(value, format, precision, digits);
  if (!std::isfinite(value)) return;
  Check(text.size() <= 44);
  const auto back = StrToFloat(text);
  const int p = precision < 1 ? 1 : (precision > 18 ? 18 : precision);
  const int d = digits < 0 ? 0 : (digits > 18 ? 18 : digits);
  double allowed = std::fabs(value) * std::pow(10.0, 1 - p);
  // Rounding up the largest values can go past the largest double: such a text reads as none.
  if (!back) {
    Check(std::fabs(value) + allowed > std::numeric_limits<double>::max());
    return;
  }
  if (format == ffFixed) allowed = std::fmax(allowed, 0.5 * std::pow(10.0, -d));
  // Plus the spacing of doubles near the value: the text's own value is read to the nearest.
  const double spacing = std::fabs(std::nextafter(std::fabs(value), HUGE_VAL) - std::fabs(value));
  Check(std::fabs(*back - value) <= allowed * 1.01 + 2 * spacing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TDateTimeGk gk;
  FormatSettings().DecimalSeparator = size % 2 ? ',' : '.';
  for (int mode = 0; mode < 4; ++mode) {
    gk.SetShowCentury(mode & 1);
    gk.SetShowSecond(mode & 2);
    gk.SetCentury(20);
    CheckDateTexts(gk, text);
  }

  if (size >= sizeof(SDT)) {
    SDT sdt;
    std::memcpy(&sdt, data, sizeof sdt);
    CheckDateTime(gk, sdt);
    uint32_t seconds;
    std::memcpy(&seconds, data, sizeof seconds);
    SDT from;
    if (gk.SecToDateTime(seconds, from)) CheckDateTime(gk, from);
    (void)gk.SecToStrWork(seconds);
  }

  CheckIntegerText(text);
  (void)StrToFloat(text);
  (void)StrToFloat(text, ',');
  if (size >= 10) {
    double value;
    std::memcpy(&value, data, sizeof value);
    const int precision = static_cast<int8_t>(data[8]);
    const int digits = static_cast<int8_t>(data[9]);
    CheckFloat(value, ffGeneral, precision, 0);
    CheckFloat(value, ffFixed, precision, digits);
    CheckFloat(value, ffGeneral, 15, 0);
  }
  return 0;
}
