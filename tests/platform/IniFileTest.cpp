#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "tests/support/TestSupport.h"

using platform::IniFile;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

struct ReadCase {
  const char* name;
  const char* file;
  const char* section;
  const char* key;
  const char* expected;  // ReadString with default "<d>"
};

class IniReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsStringsWithProfileSemantics) {
  TempDir dir;
  WriteFile(dir.File("a.ini"), GetParam().file);
  IniFile ini(dir.File("a.ini"));
  EXPECT_EQ(ini.ReadString(GetParam().section, GetParam().key, "<d>"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    testing::Values(
        ReadCase{"SectionAndKeyIgnoreCase", "[Adjustments Main]\nPathLib=/x\n",
                 "adjustments main", "PATHLIB", "/x"},
        ReadCase{"CyrillicNamesIgnoreCase", "[Группа]\nКлюч=1\n", "ГРУППА", "ключ", "1"},
        ReadCase{"KeyWithTrailingBlankKept", "[G]\n12345 =/base/12345&678\n", "G", "12345 ",
                 "/base/12345&678"},
        ReadCase{"KeyWithoutBlankIsAnotherKey", "[G]\n12345 =v\n", "G", "12345", "<d>"},
        ReadCase{"ValueTrimmed", "[S]\nK=  v w  \r\n", "S", "K", "v w"},
        ReadCase{"MissingKeyGivesDefault", "[S]\nK=1\n", "S", "Other", "<d>"},
        ReadCase{"MissingSectionGivesDefault", "[S]\nK=1\n", "T", "K", "<d>"},
        ReadCase{"MissingFileGivesDefault", "", "S", "K", "<d>"},
        ReadCase{"FirstSectionOfTwoWins", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "1"},
        ReadCase{"CommentNotAKey", "[S]\n;K=1\n", "S", ";K", "<d>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, NumbersAndBooleansFallBackToDefaultWhenMalformed) {
  TempDir dir;
  WriteFile(dir.File("a.ini"),
            "[S]\nInt=42\nNeg=-7\nBad=4x\nBig=3000000000\nBool=1\nBool0=0\nF1=0.5\nF2=2,25\n"
            "FBad=1.2.3\nHex=0x1F\n");
  IniFile ini(dir.File("a.ini"));
  EXPECT_EQ(ini.ReadInteger("S", "Int", 0), 42);
  EXPECT_EQ(ini.ReadInteger("S", "Neg", 0), -7);
  EXPECT_EQ(ini.ReadInteger("S", "Bad", 9), 9);
  EXPECT_EQ(ini.ReadInteger("S", "Big", 9), 9);
  EXPECT_EQ(ini.ReadInt64("S", "Big", 9), 3000000000LL);
  EXPECT_EQ(ini.ReadInteger("S", "Hex", 0), 31);
  EXPECT_TRUE(ini.ReadBool("S", "Bool", false));
  EXPECT_FALSE(ini.ReadBool("S", "Bool0", true));
  EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F1", 0), 0.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F2", 0), 2.25);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "FBad", 7), 7);
}

TEST(IniFile, WriteKeepsTheRestOfTheFileByteForByte) {
  TempDir dir;
  const std::string before =
      "; settings\r\n[First]\r\nA = 1 \r\n\r\n[Second]\r\nB=2\r\nC=3\r\n\r\n[Third]\r\nD=4\r\n";
  WriteFile(dir.File("a.ini"), before);
  IniFile ini(dir.File("a.ini"));
  ASSERT_TRUE(ini.WriteString("second", "c", "new"));
  EXPECT_EQ(ReadFile(dir.File("a.ini")),
            "; settings\r\n[First]\r\nA = 1 \r\n\r\n[Second]\r\nB=2\r\nC=new\r\n\r\n[Third]\r\nD=4\r\n");
  ASSERT_TRUE(ini.WriteInteger("Second", "E", -5));
  EXPECT_EQ(ReadFile(dir.File("a.ini")),
            "; settings\r\n[First]\r\nA = 1 \r\n\r\n[Second]\r\nB=2\r\nC=new\r\nE=-5\r\n\r\n"
            "[Third]\r\nD=4\r\n");
  ASSERT_TRUE(ini.WriteBool("Fourth", "F", true));
  EXPECT_EQ(ini.ReadString("Fourth", "F", ""), "1");
  EXPECT_EQ(ini.ReadString("First", "A ", ""), "1");
}

TEST(IniFile, WritesNewFileAndKeysWithBlanks) {
  TempDir dir;
  IniFile ini(dir.File("new.ini"));
  ASSERT_TRUE(ini.WriteString("Group", "12345 ", "/base/12345&678"));
  ASSERT_TRUE(ini.WriteString("Group", "12345", "other"));
  EXPECT_EQ(ReadFile(dir.File("new.ini")), "[Group]\n12345 =/base/12345&678\n12345=other\n");
  EXPECT_EQ(ini.ReadSection("group"), (std::vector<std::string>{"12345 ", "12345"}));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Group"}));
}

TEST(IniFile, UpdateWritesTheFileOnceAtItsEndWithTheSameText) {
  TempDir dir;
  const std::string before = "; settings\r\n[Second]\r\nB=2\r\n";
  WriteFile(dir.File("a.ini"), before);
  IniFile ini(dir.File("a.ini"));
  ini.BeginUpdate();
  ASSERT_TRUE(ini.WriteString("second", "b", "new"));
  ASSERT_TRUE(ini.WriteInteger("Third", "E", -5));
  EXPECT_EQ(ini.ReadString("Third", "E", ""), "-5");  // reads see the update
  EXPECT_EQ(ReadFile(dir.File("a.ini")), before);     // the file waits for the end
  ASSERT_TRUE(ini.EndUpdate());
  EXPECT_EQ(ReadFile(dir.File("a.ini")), "; settings\r\n[Second]\r\nB=new\r\n[Third]\r\nE=-5\r\n");
  // After the update every write goes through at once again.
  ASSERT_TRUE(ini.WriteInteger("Third", "E", 7));
  EXPECT_EQ(ReadFile(dir.File("a.ini")), "; settings\r\n[Second]\r\nB=new\r\n[Third]\r\nE=7\r\n");
}

TEST(IniFile, UpdateThatCannotBeWrittenSaysSoAtItsEnd) {
  TempDir dir;
  IniFile ini(dir.File("missing-folder/a.ini"));
  ini.BeginUpdate();
  EXPECT_TRUE(ini.WriteString("S", "K", "v"));
  EXPECT_FALSE(ini.EndUpdate());
}

TEST(IniFile, FloatsWrittenWithPointAndFifteenDigits) {
  TempDir dir;
  IniFile ini(dir.File("f.ini"));
  ini.WriteFloat("S", "Single", static_cast<double>(0.6f));
  ini.WriteFloat("S", "Half", 0.5);
  ini.WriteFloat("S", "Whole", 12.0);
  ini.WriteFloat("S", "Big", 1e20);
  EXPECT_EQ(ini.ReadString("S", "Single", ""), "0.600000023841858");
  EXPECT_EQ(ini.ReadString("S", "Half", ""), "0.5");
  EXPECT_EQ(ini.ReadString("S", "Whole", ""), "12");
  EXPECT_EQ(ini.ReadString("S", "Big", ""), "1E20");
  EXPECT_NEAR(ini.ReadFloat("S", "Single", 0), 0.6, 1e-7);
}

TEST(IniFile, EraseSectionAndDeleteKey) {
  TempDir dir;
  WriteFile(dir.File("a.ini"), "[A]\nx=1\ny=2\n[B]\nz=3\n");
  IniFile ini(dir.File("a.ini"));
  ASSERT_TRUE(ini.DeleteKey("a", "X"));
  ASSERT_TRUE(ini.EraseSection("b"));
  EXPECT_EQ(ReadFile(dir.File("a.ini")), "[A]\ny=2\n");
  EXPECT_FALSE(ini.SectionExists("B"));
  EXPECT_TRUE(ini.ValueExists("A", "y"));
  EXPECT_EQ(ini.ReadSectionValues("A"), (std::vector<std::string>{"y=2"}));
}

TEST(IniFile, WriteIntoUnwritableFolderFails) {
  IniFile ini("/nonexistent-folder/x.ini");
  EXPECT_FALSE(ini.WriteString("S", "K", "V"));
}

}  // namespace
