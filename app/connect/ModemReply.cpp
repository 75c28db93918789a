// Per-line judging of modem replies for the new-connection search.
#include "app/connect/ModemReply.h"

namespace {
constexpr uint8_t kLineFeed = 0x0A;
bool Contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}
}  // namespace

TModemReply TModemReplyParser::Judge(const std::string& line) {
  // A search within the line, so "CONNECT 9600" counts too, whereas the carrier and dial tone
  // replies must fill the whole line.
  if (Contains(line, "CONNECT")) return TModemReply::Connect;
  if (line == "NOCARRIER" || line == "NO CARRIER") return TModemReply::NoCarrier;
  if (line == "NODIALTONE" || line == "NO DIALTONE") return TModemReply::NoDialTone;
  if (Contains(line, "BUSY")) return TModemReply::Busy;
  return TModemReply::None;
}

TModemReply TModemReplyParser::Feed(const uint8_t* data, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = data[i];
    // A carriage return is below 0x20 and is left out, so "NO CARRIER\r\n" is judged as exactly
    // "NO CARRIER". A line split over two blocks goes on gathering in line_.
    if (byte >= 0x20 && byte <= 0x7F) line_.push_back(static_cast<char>(byte));
    if (byte != kLineFeed) continue;
    const TModemReply reply = Judge(line_);
    line_.clear();
    if (reply != TModemReply::None) return reply;
  }
  return TModemReply::None;
}
