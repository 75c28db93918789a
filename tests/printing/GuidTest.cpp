// GUIDs: fresh ones, their registry text form and reading that form back.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "printing/Guid.h"

namespace {

// The text has 38 characters: 32 hex digits, four dashes and two braces. The digit groups of 8, 4,
// 4, 4 and 12 behind the opening brace put the dashes at 9, 14, 19 and 24.
TEST(Guid, AFreshGuidPrintsInRegistryFormAndReadsBack) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    QUuid guid;
    ASSERT_EQ(GetGUID(guid), kGuidOk);
    EXPECT_FALSE(guid.isNull());
    const std::string text = GUIDToString(guid);
    ASSERT_EQ(text.size(), 38u);
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.back(), '}');
    for (size_t at : {9u, 14u, 19u, 24u}) EXPECT_EQ(text[at], '-') << text;
    for (char c : text) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << text;
    EXPECT_EQ(StringToGUID(text), guid);
    seen.insert(text);
  }
  // A set drops duplicates, so 20 entries mean that no two of the GUIDs were equal.
  EXPECT_EQ(seen.size(), 20u);
}

TEST(Guid, AKnownGuidRoundTripsInEitherCase) {
  const std::string text = "{00020400-0000-0000-C000-000000000046}";  // IDispatch
  const QUuid guid = StringToGUID(text);
  EXPECT_EQ(guid, QUuid(0x00020400, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46));
  EXPECT_EQ(GUIDToString(guid), text);
  // Lower case is accepted when reading, although the printed form has capitals only.
  EXPECT_EQ(StringToGUID("{6b29fc40-ca47-1067-b31d-00dd010662da}"),
            QUuid(0x6B29FC40, 0xCA47, 0x1067, 0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA));
  EXPECT_EQ(GUIDToString(QUuid()), "{00000000-0000-0000-0000-000000000000}");
}

// Texts that must be refused as a whole. The null GUID is the only sign of failure, so a caller
// cannot tell bad text from a valid all-zero GUID.
class MalformedGuid : public testing::TestWithParam<const char*> {};

TEST_P(MalformedGuid, ReadsAsTheNullGuid) { EXPECT_TRUE(StringToGUID(GetParam()).isNull()) << GetParam(); }

// The last four texts have the right length of 38, so checking the length alone would let them
// through; digits, separators and brackets have to be checked by position.
INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedGuid,
    testing::Values("", "{}", "6B29FC40-CA47-1067-B31D-00DD010662DA",     // no braces
                    "{6B29FC40-CA47-1067-B31D-00DD010662DA",               // no closing brace
                    "{6B29FC40-CA47-1067-B31D-00DD010662DA}x",             // one character more
                    "{6B29FC40-CA47-1067-B31D-00DD010662DG}",              // not a hex digit
                    "{6B29FC40+CA47-1067-B31D-00DD010662DA}",              // a wrong separator
                    "(6B29FC40-CA47-1067-B31D-00DD010662DA)",              // other brackets
                    "{6B29FC4-0CA47-1067-B31D-00DD010662DA}"));            // a dash out of place

}  // namespace
