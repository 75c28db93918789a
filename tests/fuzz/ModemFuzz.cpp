// libFuzzer target: modem replies. The input is what a modem sent.
// - The new-connection search's reply parser: the input cut into blocks at the points its
//   first byte picks must give the same first outcome as the whole input in one block, and the
//   gathered line never holds a byte outside 0x20..0x7F.
// - The modem layer's answer parsing: the result line found in the input, the exchange record
//   built from it, the result code of any line and the search for AT commands; codes stay
//   within the result words, positions within the line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/connect/ModemReply.h"
#include "devcom/modem/VqCustomModem.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool KnownCode(int32_t code) { return (code >= -1 && code <= 7) || code == kATUnknown; }

TModemReply FirstOutcomeInBlocks(const uint8_t* data, size_t size, uint8_t cuts) {
  TModemReplyParser parser;
  size_t at = 0;
  const size_t step = 1 + cuts % 7;
  while (at < size) {
    const size_t n = std::min(step, size - at);
    const TModemReply reply = parser.Feed(data + at, n);
    for (char c : parser.Line()) Check(static_cast<uint8_t>(c) >= 0x20 && static_cast<uint8_t>(c) <= 0x7F);
    if (reply != TModemReply::None) return reply;
    at += n;
  }
  return TModemReply::None;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t cuts = data[0];
  ++data, --size;

  TModemReplyParser whole;
  Check(FirstOutcomeInBlocks(data, size, cuts) == whole.Feed(data, size));
  (void)TModemReplyParser::Judge(whole.Line());

  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string line;
  if (FindResultLine(text, line)) {
    Check(line.size() + 2 <= text.size());
    const THayesAT at = BuildHayesAT(text, line, cuts % 2 ? "A/" : "ATI");
    Check(KnownCode(at.ResultCode));
    Check(at.ResultText == line);
  }
  Check(KnownCode(ATResultToME(text)));
  std::string numeric = text.substr(0, 3);
  if (ATShortToLong(numeric)) Check(KnownCode(ATResultToME(numeric)));
  for (const char* command : {"D", "A", "&C1", "S0", "+CBST", "Z"}) {
    const int at = FindATCommand(text, command);
    Check(at == -1 || (at >= 0 && static_cast<size_t>(at) < text.size()));
  }
  return 0;
}
