/*
 * Writes a count of seconds as hours, minutes and optional seconds, and reads such a text back.
 * Both directions fetch the separator at each call, so it must not change between writing and
 * reading. A text written without seconds lacks the second separator the reader requires and gives
 * no value.
 */
#include "components/WorkTime.h"

#include "components/NumberFormat.h"
#include "platform/local/FormatSettings.h"

namespace {
void AppendTwoDigits(std::string& out, uint64_t value) {
  // Holds for 0 to 99 only; the callers pass remainders of 60.
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}
}  // namespace

std::string SecToStrWork(int64_t seconds, bool showSecond) {
  const char separator = FormatSettings().TimeSeparator;
  // Negating as unsigned also covers INT64_MIN, which has no positive int64_t counterpart.
  const uint64_t magnitude =
      seconds < 0 ? uint64_t{0} - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
  std::string out = seconds < 0 ? "-" : "";
  out += std::to_string(magnitude / 3600);
  out += separator;
  AppendTwoDigits(out, magnitude / 60 % 60);
  if (showSecond) {
    out += separator;
    AppendTwoDigits(out, magnitude % 60);
  }
  return out;
}

std::optional<int64_t> StopTimeToSeconds(const std::string& text) {
  const char separator = FormatSettings().TimeSeparator;
  std::string rest = text;
  // The sign is set aside because zero hours could not carry it: "-0:30:00" must give -1800.
  const bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest.erase(rest.begin());
  const size_t first = rest.find(separator);
  if (first == std::string::npos) return std::nullopt;
  const size_t second = rest.find(separator, first + 1);
  if (second == std::string::npos) return std::nullopt;
  auto hours = StrToInt64(rest.substr(0, first));
  auto minutes = StrToInt(rest.substr(first + 1, second - first - 1));
  auto secs = StrToInt(rest.substr(second + 1));
  if (!hours || !minutes || !secs) return std::nullopt;
  if (*hours > INT64_MAX / 3600 || *hours < INT64_MIN / 3600) return std::nullopt;
  const int64_t total = *hours * 3600 + int64_t{*minutes} * 60 + *secs;
  return negative ? -total : total;
}
