// The PC's date and time in "Current" under a system locale other than the defaults (CTest
// runs this binary with LC_ALL=en_US.UTF-8: date separator "/", long time "h:mm:ss AP"): the
// readers without the date-time component follow it, the others keep their fixed text.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <ctime>

#include "tests/readers/ReaderRig.h"

namespace {

using readertest::ReaderRig;

// The text of the DateTimePC field of the first "Current" row of module 0.
std::string DateTimePC(const ReaderRig& rig) {
  const auto rows = fixtures::ReadRows(rig.folders.Module(0), "Current");
  if (rows.empty()) return "";
  const std::string& field = rows[0][1];
  EXPECT_EQ(field.size(), 20u);
  return field.substr(0, field.find('\0'));
}

std::string Today(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

TEST(DateTimePCText, FollowsTheSystemsDateSeparatorAndLongTimeFormat) {
  ASSERT_EQ(QLocale::system().name(), "en_US");  // the fixture: the test's environment
  struct Case {
    const char* type;
    const char* shape;       // the whole text, midnight or not
    const char* dateFormat;  // strftime's form of the date part
  } cases[] = {
      {"1001", R"(\d\d/\d\d/\d\d( ([1-9]|1[0-2]):\d\d:\d\d (AM|PM))?)", "%d/%m/%y"},
      {"1002", R"(\d\d/\d\d/\d\d( ([1-9]|1[0-2]):\d\d:\d\d (AM|PM))?)", "%d/%m/%y"},
      {"1004", R"(\d\d/\d\d/\d\d( ([1-9]|1[0-2]):\d\d:\d\d (AM|PM))?)", "%d/%m/%y"},
      {"100B", R"(\d\d/\d\d/\d\d( ([1-9]|1[0-2]):\d\d:\d\d (AM|PM))?)", "%d/%m/%y"},
      {"1005", R"(\d\d\.\d\d\.\d\d( \d\d:\d\d:\d\d)?)", "%d.%m.%y"},
      {"1008", R"(\d\d\.\d\d\.\d\d( \d\d:\d\d:\d\d)?)", "%d.%m.%y"},
  };
  for (const Case& c : cases) {
    ReaderRig rig;
    sim::Module10xx spec;
    TR88V_DataModule& module = rig.Module10xx(readertest::TypeOf(c.type), 200, spec);
    const std::string before = Today(c.dateFormat);
    ASSERT_TRUE(rig.Read(c.type, &module)) << c.type;
    const std::string after = Today(c.dateFormat);
    const std::string text = DateTimePC(rig);
    const QRegularExpression shape(QRegularExpression::anchoredPattern(QString::fromLatin1(c.shape)));
    EXPECT_TRUE(shape.match(QString::fromStdString(text)).hasMatch()) << c.type << " " << text;
    const std::string date = text.substr(0, 8);
    EXPECT_TRUE(date == before || date == after) << c.type << " " << text;
  }
}

}  // namespace
