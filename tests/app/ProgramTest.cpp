// The program itself: started offscreen with a scratch settings file, it starts up and ends.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "platform/IniFile.h"
#include "tests/app/RegisterFixture.h"
#include "tests/support/TestSupport.h"

using apptest::MakeDevice;
using apptest::MakeFolder;
using apptest::SettingsText;
using testsupport::TempDir;

namespace {

TEST(ProgramTest, StartsWithAScratchSettingsFileAndQuitsCleanly) {
  TempDir folder;
  const std::string net = MakeFolder(folder.File("net"));
  // One device with one module gives start-up a register to read.
  MakeDevice(net, "100&1", "[DeviceInfo]\nSerialDevice=100\n", {{"#0", "[Module]\nModuleType=4\n"}});
  const std::string settings = folder.File("scratch.ini");
  // The library and log folders are named but not created here, and the port does not exist, so
  // start-up has to cope with their absence.
  testsupport::WriteFile(settings, SettingsText(folder.File("lib"), net, folder.File("log"), 1,
                                                "ConnectCOM1=1\nConnectCOM1_Name=ttyNone\n"));

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Qt's offscreen platform lets the window be created without a display.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  // The program's output goes straight to the test's own output, where a failure can be read.
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(NETR88V_PROGRAM, {"--settings", QString::fromStdString(settings),
                                  "--exit-after-start"});
  // The limit is in milliseconds, two minutes. The call also returns false if the program could
  // not be started.
  ASSERT_TRUE(program.waitForFinished(120000));
  // The exit status is checked as well because an exit code means nothing after a crash.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(testsupport::ReadFile(settings),
            SettingsText(folder.File("lib"), net, folder.File("log"), 1,
                         "ConnectCOM1=1\nConnectCOM1_Name=ttyNone\n"));  // only read
}

// Two programs started at once over the same base folders: both rebuild the built-in groups
// of "GrupsGk.ini" while the user's own group stands in it.
TEST(ProgramTest, TwoProgramsStartingAtOnceKeepTheUsersGroup) {
  TempDir folder;
  const std::string net = MakeFolder(folder.File("net"));
  // More devices make the rebuild longer, which makes it likelier that the two programs overlap.
  constexpr int kDevices = 100;
  for (int n = 0; n < kDevices; ++n)
    MakeDevice(net, std::to_string(1000 + n) + "&1",
               "[DeviceInfo]\nSerialDevice=" + std::to_string(1000 + n) + "\n");
  const std::string groups = net + "/GrupsGk.ini";
  // The user's group lists a device that the rebuilt groups hold as well, so it must survive as a
  // separate entry.
  const std::string mine = "[Mine]\n1000 =" + net + "/1000&1/R88VDeviceReestr.ini\n";
  testsupport::WriteFile(groups, mine);
  const std::string settings = folder.File("scratch.ini");
  testsupport::WriteFile(settings, SettingsText(folder.File("lib"), net, folder.File("log"), 0));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  // From the second round on, the file already holds the built-in groups, so a rebuild that
  // appended instead of replacing would show.
  for (int round = 0; round < 3; ++round) {
    QProcess first, second;
    // Both programs are started before either is waited for; waiting inside this loop would run
    // them one after the other.
    for (QProcess* program : {&first, &second}) {
      program->setProcessEnvironment(environment);
      program->setProcessChannelMode(QProcess::ForwardedChannels);
      program->start(NETR88V_PROGRAM, {"--settings", QString::fromStdString(settings),
                                       "--exit-after-start"});
    }
    for (QProcess* program : {&first, &second}) {
      ASSERT_TRUE(program->waitForFinished(120000));
      EXPECT_EQ(program->exitCode(), 0);
    }
    // The user's group must stay at the head of the file, byte for byte.
    const std::string text = testsupport::ReadFile(groups);
    ASSERT_EQ(text.substr(0, mine.size()), mine) << "round " << round;
    platform::IniFile file(groups);
    EXPECT_EQ(file.ReadSections(), (std::vector<std::string>{"Mine", "All", "Net"}));
    // An entry lost between the two writers would leave fewer than 100 keys.
    EXPECT_EQ(file.ReadSection("All").size(), size_t{kDevices}) << "round " << round;
    EXPECT_EQ(file.ReadSection("Net").size(), size_t{kDevices}) << "round " << round;
  }
}

}  // namespace
