// The program itself: started offscreen with a scratch settings file, it starts up and ends.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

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
  MakeDevice(net, "100&1", "[DeviceInfo]\nSerialDevice=100\n", {{"#0", "[Module]\nModuleType=4\n"}});
  const std::string settings = folder.File("scratch.ini");
  testsupport::WriteFile(settings, SettingsText(folder.File("lib"), net, folder.File("log"), 1,
                                                "ConnectCOM1=1\nConnectCOM1_Name=ttyNone\n"));

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(NETR88V_PROGRAM, {"--settings", QString::fromStdString(settings),
                                  "--exit-after-start"});
  ASSERT_TRUE(program.waitForFinished(120000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(testsupport::ReadFile(settings),
            SettingsText(folder.File("lib"), net, folder.File("log"), 1,
                         "ConnectCOM1=1\nConnectCOM1_Name=ttyNone\n"));  // only read
}

}  // namespace
