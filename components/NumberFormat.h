#pragma once
// Number texts with the component library's semantics, reading this deliverable's format
// settings (FormatSettings().DecimalSeparator) at the moment of the call. Any thread; no
// exceptions: the readers return std::nullopt where the library raised a conversion error.

#include <cstdint>
#include <optional>
#include <string>

enum TFloatFormat { ffGeneral, ffFixed };

// ffFixed: the value rounded to at most `precision` significant digits and at most `digits`
// decimals (ties away from zero), written with exactly `digits` decimals, a leading '-' when
// negative (never for a value that rounds to zero) and no thousands separator; a value whose
// integer part has more than `precision` digits is written in the exponent form of ffGeneral.
// ffGeneral: the value rounded to `precision` significant digits, trailing zeros dropped, fixed
// notation unless the exponent form is shorter (integer part longer than `precision` digits,
// or below 0.0001): "1.5E-5", "1E20". `precision` is taken within 1..18, `digits` 0..18.
// Rounding works on the value's first 18 significant decimal digits, as the library did.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// FloatToStrF(value, ffGeneral, 15, 0): the single 0.6 reads "0.600000023841858".
std::string FloatToStr(double value);

// Reads [blanks][sign]digits[separator digits][E[sign]digits][blanks] with the settings'
// decimal separator (or the one given). Nothing else is a number.
std::optional<double> StrToFloat(const std::string& text);
std::optional<double> StrToFloat(const std::string& text, char decimalSeparator);

// Reads [blanks][sign]decimal digits within the type's range.
std::optional<int32_t> StrToInt(const std::string& text);
std::optional<int64_t> StrToInt64(const std::string& text);
