/*
 * Checks how companion file names are derived from the program's path.
 */
#include <gtest/gtest.h>

#include "platform/ProgramFiles.h"

// Only an extension in the last path part is replaced: the dot in the folder net.r88 stays,
// prog.exe loses .exe, and the leading dot of .hidden starts a name, not an extension.
TEST(ProgramFiles, DerivesNamesBesideTheProgram) {
  EXPECT_EQ(platform::BesideProgram("/opt/net.r88/NetR88V", ".ini"), "/opt/net.r88/NetR88V.ini");
  EXPECT_EQ(platform::BesideProgram("/opt/net.r88/NetR88V", "_SP.ini"),
            "/opt/net.r88/NetR88V_SP.ini");
  EXPECT_EQ(platform::BesideProgram("C/prog.exe", "_SP.ini"), "C/prog_SP.ini");
  EXPECT_EQ(platform::BesideProgram("/x/.hidden", ".ini"), "/x/.hidden.ini");
}

TEST(ProgramFiles, KnowsTheRunningProgram) {
  std::string path = platform::ProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "platform_tests");
  EXPECT_EQ(platform::BesideProgram(".ini"), path + ".ini");
}
