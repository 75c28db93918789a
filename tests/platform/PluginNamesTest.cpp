/*
 * Checks the library file names that are built from a hexadecimal device version and a module
 * number, and the joining of a folder with such a name. The names follow a few mapping rules with
 * exceptions for exact versions, so the table places a mapped version beside a near one that is
 * not mapped.
 */
#include <gtest/gtest.h>

#include "platform/PluginNames.h"

namespace {

// The actual name is computed while the table is being built, not in the test body, and is held as
// a string of its own; the expected one is a literal.
struct NameCase {
  const char* name;
  std::string actual;
  const char* expected;
};

class PluginNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PluginNameTest, BuildsTheFileName) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

// The family clears the low byte, so 0x1405 gives 1400, and exactly 0x1900 and 0x1A00 become 1800.
// Readers and views add the module as a hex digit: module 10 on 0x1800 gives 180A. Print names
// skip the mapping, so 0x1900 with module 4 stays 1904.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginNameTest,
    testing::Values(
        NameCase{"FamilyOf1405", platform::FamilyLibraryName(0x1405), "gkdata1400.so"},
        NameCase{"FamilyOfExact1900", platform::FamilyLibraryName(0x1900), "gkdata1800.so"},
        NameCase{"FamilyOfExact1A00", platform::FamilyLibraryName(0x1A00), "gkdata1800.so"},
        NameCase{"FamilyOf19A0NotMapped", platform::FamilyLibraryName(0x19A0), "gkdata1900.so"},
        NameCase{"ReaderOfModule2On1405", platform::ReaderLibraryName(0x1405, 2),
                 "gkdata1402.so"},
        NameCase{"ReaderOfModule10On1800", platform::ReaderLibraryName(0x1800, 0x0A),
                 "gkdata180A.so"},
        NameCase{"ReaderOn1901NotMapped", platform::ReaderLibraryName(0x1901, 1),
                 "gkdata1901.so"},
        NameCase{"ViewOfModule4OnExact1900", platform::ViewLibraryName(0x1900, 4),
                 "GKVIEW1804.so"},
        NameCase{"ViewOfModule11On1400", platform::ViewLibraryName(0x1400, 0x0B),
                 "GKVIEW140B.so"},
        NameCase{"PrintOfModule1On1000", platform::PrintLibraryName(0x1000, 1),
                 "GkPrintR88_1001.so"},
        NameCase{"PrintOfModule4OnExact1900NotMapped", platform::PrintLibraryName(0x1900, 4),
                 "GkPrintR88_1904.so"},
        NameCase{"IdentifyExact1800", platform::IdentifyLibraryName(0x1800), "gkdata1800.so"},
        NameCase{"IdentifyExact1A00", platform::IdentifyLibraryName(0x1A00), "gkdata1800.so"},
        NameCase{"Identify1805", platform::IdentifyLibraryName(0x1805), "gkdata1000.so"},
        NameCase{"Identify1405", platform::IdentifyLibraryName(0x1405), "gkdata1000.so"},
        NameCase{"Chart", platform::ChartLibraryName(), "Trendix.so"},
        NameCase{"JoinAddsOneSlash", platform::JoinPath("/opt/lib/", "/gkdata1400.so"),
                 "/opt/lib/gkdata1400.so"},
        NameCase{"JoinBackslash", platform::JoinPath("/opt/lib", "\\Trendix.so"),
                 "/opt/lib/Trendix.so"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
