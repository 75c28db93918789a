// The search's per-line reading of modem replies.
#include <gtest/gtest.h>

#include <string>

#include "app/connect/ModemReply.h"

namespace {

struct ReplyCase {
  const char* name;
  std::string block;
  // What the single Feed call with the whole block must return.
  TModemReply expected;
};

TModemReply FeedAll(TModemReplyParser& parser, const std::string& block) {
  return parser.Feed(reinterpret_cast<const uint8_t*>(block.data()), block.size());
}

class ModemReplyTest : public testing::TestWithParam<ReplyCase> {};

// The parser is new for each case, so no text left from one block can alter the next result.
TEST_P(ModemReplyTest, JudgesEachLineOnItsOwn) {
  TModemReplyParser parser;
  EXPECT_EQ(FeedAll(parser, GetParam().block), GetParam().expected);
}

// In "OK, NO CARRIER" the first line gives no result and the second decides. "CONNECT 9600"
// without a line feed stays None, because a line is judged only once it has ended. The byte 0x80
// is dropped before the comparison, leaving "NO CARRIER".
INSTANTIATE_TEST_SUITE_P(
    Replies, ModemReplyTest,
    testing::Values(
        ReplyCase{"EchoThenConnect", "ATD123\r\r\nCONNECT 9600\r\n", TModemReply::Connect},
        ReplyCase{"ConnectWithoutBlank", "CONNECT4800\r\n", TModemReply::Connect},
        ReplyCase{"OkThenNoCarrier", "OK\r\nNO CARRIER\r\n", TModemReply::NoCarrier},
        ReplyCase{"NoCarrierJoined", "NOCARRIER\r\n", TModemReply::NoCarrier},
        ReplyCase{"EchoThenNoDialtone", "ATD5\r\r\nNO DIALTONE\r\n", TModemReply::NoDialTone},
        ReplyCase{"Busy", "ATD5\r\r\nBUSY\r\n", TModemReply::Busy},
        ReplyCase{"OkAlone", "OK\r\n", TModemReply::None},
        ReplyCase{"ConnectWithoutLineEnd", "CONNECT 9600", TModemReply::None},
        ReplyCase{"HighBytesDropped", "NO\x80 CARRIER\r\n", TModemReply::NoCarrier}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

// Both calls must go to the same parser: the unfinished "CONN" is kept in Line() and the second
// block completes it to "CONNECT 9600".
TEST(ModemReplyParserTest, FindsAReplySplitOverTwoBlocks) {
  TModemReplyParser parser;
  EXPECT_EQ(FeedAll(parser, "CONN"), TModemReply::None);
  EXPECT_EQ(parser.Line(), "CONN");
  EXPECT_EQ(FeedAll(parser, "ECT 9600\r\n"), TModemReply::Connect);
}

// A line without a result must be cleared too, or "OK" would stand in front of the next reply.
TEST(ModemReplyParserTest, ClearsTheLineAfterEveryLineFeed) {
  TModemReplyParser parser;
  EXPECT_EQ(FeedAll(parser, "OK\r\n"), TModemReply::None);
  EXPECT_EQ(parser.Line(), "");
}

}  // namespace
