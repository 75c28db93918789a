// The Error and Edit lists of the 18xx members (groups E and F) and the guarded fills of 1807.
#include <gtest/gtest.h>

#include <stdexcept>

#include "components/VqCustomTable.h"
#include "plugins/views/1801/Profile.h"
#include "plugins/views/1802/Profile.h"
#include "plugins/views/1805/Profile.h"
#include "plugins/views/1807/Profile.h"
#include "plugins/views/1808/Profile.h"
#include "plugins/views/180A/Profile.h"
#include "plugins/views/180B/Profile.h"
#include "plugins/views/common/GuardedFills.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using fixtures::TFieldValue;
using Strings = std::vector<std::string>;

constexpr auto tabError = TFViewBaza::tabError;
constexpr auto tabEdit = TFViewBaza::tabEdit;

// The arguments run day, month, two-digit year, hour, minute, second, so this stamp prints as
// 05.03.13 14:07:09 in the lists.
const uint32_t kWhen = DeviceSeconds(5, 3, 13, 14, 7, 9);

// The tests write the tables and set the fields of Record() first, then call Show, and read the
// grids last. A change made after Show needs another Show before the grids reflect it.
class MeterEvents : public ViewerFixture, public testing::Test {
 protected:
  // The Edit text of one record in each language ("" when it has no row).
  Strings EditTexts(const views::TViewerProfile& profile, const fixtures::TEditRecord& record) {
    // An EXPECT, because gtest's ASSERT macros return void and do not compile in a function that
    // returns Strings.
    EXPECT_TRUE(fixtures::WriteEditTable(Module(), "V2Edit", {record}, true));
    Strings texts;
    for (int language = 0; language < 3; ++language) {
      // Languages 0, 1 and 2 give the English, Russian and Ukrainian texts, in the order of the
      // result. Record() is left at language 2 afterwards.
      Record().Language = language;
      Show(profile);
      // Cells takes the column first: column 1 holds the text, and row 1 is the record because row
      // 0 holds the heads.
      texts.push_back(Window().Grid(tabEdit).Cells(1, 1));
    }
    return texts;
  }
};

// The text depends on the member and on TypeDevice as well as on the code: in 1805, code -111
// reads as Cimp without a unit under 0x1900 but as Dpr in мм under 0x1800. The second number of a
// record picks the letter, 0 to 3 for A to D, so {-95, 3} ends in TS/D, while QV under -96 carries
// no letter. Decimals vary too: 12.5 prints as 12.500 in 1805 and as 12.50000 in 180A. The last
// four cases pair a member with a code it does not list.
TEST_F(MeterEvents, EditTextsOfTheSensorConstantsAndCimp) {
  struct Case {
    const views::TViewerProfile* profile;
    int16_t typeDevice;
    fixtures::TEditRecord record;
    Strings texts;
  };
  // The last two values of a record are the old and the new reading: a prints after "with", b
  // after "on".
  const TFieldValue a = TFieldValue::Float(12.5f), b = TFieldValue::Float(13);
  const TFieldValue d1 = TFieldValue::Float(0.05f), d2 = TFieldValue::Float(0.06f);
  const Case cases[] = {
      {&views::kProfile1805, 0x1900, {-111, 0, kWhen, a, b},
       {"Change is Cimp FS/A  with 12.500 on 13.000", "Изменено значение Cimp FS/A  c 12.500 на 13.000",
        "Змінено значення Cimp FS/A  з 12.500 на 13.000"}},
      {&views::kProfile1805, 0x1800, {-111, 1, kWhen, a, b},
       {"It is changed Dpr FS/B  with 12.500мм on 13.000мм", "Изменен Dpr FS/B  c 12.500мм на 13.000мм",
        "Змiна Dpr FS/B  з 12.500мм на 13.000мм"}},
      {&views::kProfile1805, 0x1800, {-95, 3, kWhen, a, b},
       {"Change is const T TS/D  with 12.500'C on 13.000'C", "Изменено значение константы  T TS/D  c 12.500'C на 13.000'C",
        "Змінено значення T TS/D  з 12.500'C на 13.000'C"}},
      {&views::kProfile1805, 0x1800, {-94, 2, kWhen, a, b},
       {"Change is const P PS/C  with 12.500МПа on 13.000МПа",
        "Изменено значение константы  P PS/C  c 12.500МПа на 13.000МПа",
        "Змінено значення P PS/C  з 12.500МПа на 13.000МПа"}},
      {&views::kProfile1805, 0x1800, {-96, 3, kWhen, a, b},
       {"Change is const QV  with 12.500мм on 13.000мм", "Изменено значение константы  QV  c 12.500мм на 13.000мм",
        "Змінено значення QV  з 12.500мм на 13.000мм"}},
      {&views::kProfile1805, 0x1900, {-109, 0, kWhen, d1, d2},
       {"It Is Changed Diameter Inlet FS/A  with 0.05000 on 0.06000",
        "Изменен входной диаметр FS/A  c 0.05000 на 0.06000", "Змінено вхідний діаметр FS/A  з 0.05000 на 0.06000"}},
      {&views::kProfile1802, 0x1800, {-109, 0, kWhen, d1, d2},
       {"It Is Changed Diameter Inlet FS/A  with 0.05000м on 0.06000м",
        "Изменен входной диаметр FS/A  c 0.05000м на 0.06000м", "Змінено вхідний діаметр FS/A  з 0.05000м на 0.06000м"}},
      {&views::kProfile1802, 0x1800, {-108, 2, kWhen, d1, d2},
       {"It Is Changed Diameter Throat FS/C  with 0.05000м on 0.06000м",
        "Изменен диаметр горловины FS/C  c 0.05000м на 0.06000м",
        "Змінено діаметр горловини FS/C  з 0.05000м на 0.06000м"}},
      {&views::kProfile180A, 0x1800, {-110, 0, kWhen, d1, d2},
       {"It is changed KDR FS/A  with 0.05000 on 0.06000", "Изменен KDR FS/A  c 0.05000 на 0.06000",
        "Змiна KDR FS/A  з 0.05000 на 0.06000"}},
      {&views::kProfile180A, 0x1800, {-111, 0, kWhen, a, b},
       {"It is changed Dpr FS/A  with 12.50000мм on 13.00000мм", "Изменен Dpr FS/A  c 12.50000мм на 13.00000мм",
        "Змiна Dpr FS/A  з 12.50000мм на 13.00000мм"}},
      {&views::kProfile1801, 0x1800, {-127, 0, kWhen, TFieldValue::Float(0.25f), TFieldValue::Float(0.3f)},
       {"Constant pressure is ChangedPN/A  with 0.25MPa on 0.30MPa",
        "Изменено постоянное давление PN/A  c 0.25MPa на 0.30MPa", "Змінено постійний тиск PN/A  з 0.25MPa на 0.30MPa"}},
      {&views::kProfile1807, 0x1800, {-109, 0, kWhen, d1, d2}, {"", "", ""}},
      {&views::kProfile1808, 0x1800, {-108, 0, kWhen, d1, d2}, {"", "", ""}},
      {&views::kProfile1801, 0x1800, {-109, 0, kWhen, d1, d2}, {"", "", ""}},
      {&views::kProfile1805, 0x1800, {-110, 0, kWhen, d1, d2}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    // Has to be set before EditTexts, which does the showing; it decides between the two readings
    // of one code.
    Record().TypeDevice = c.typeDevice;
    // int{} makes a failing code print as a number even if its type is a narrow one that streams
    // as a character.
    EXPECT_EQ(EditTexts(*c.profile, c.record), c.texts) << c.profile->type << " " << int{c.record.code};
  }
}

TEST_F(MeterEvents, PressureSensorEventsBySubCodeIn1805) {
  // A record is code, module number, sub-code and stamp. Sub-code 0 is the mistake, 10 the
  // recovery, and 7 has no text of its own, so 1805 falls back to "Unknown mistake".
  ASSERT_TRUE(fixtures::WriteErrorTable(
      Module(), "V2Error", {{11, 3, 0, kWhen}, {11, 3, 10, kWhen + 1}, {11, 3, 7, kWhen + 2}, {12, 3, 10, kWhen + 3}},
      true));
  Show(views::kProfile1805);
  EXPECT_EQ(Column(tabError, 1), (Strings{"Mistake of sensor of pressure", "Measurements Of Pressure Are Restored",
                                          "Unknown mistake", "Measurements of consuption are restored"}));
  Record().Language = 1;
  Show(views::kProfile1805);
  EXPECT_EQ(Column(tabError, 1)[1], "Измерения датчика давления восстановлено");
  Record().Language = 2;
  Show(views::kProfile1805);
  EXPECT_EQ(Column(tabError, 1)[1], "Вимірювання датчика тиску відновлено");
  // The other members read code 11 as the sensor mistake whatever the sub-code; code 12 is listed
  // except in the loggers, whose rows are their own module's only.
  Record().Language = 0;
  for (const views::TViewerProfile* profile : {&views::kProfile1807, &views::kProfile180A}) {
    Show(*profile);
    // Index 1 is the record with sub-code 10, the one 1805 words as restored, so this fails if a
    // member starts to read sub-codes.
    EXPECT_EQ(Column(tabError, 1)[1], "Mistake of sensor of pressure") << profile->type;
    EXPECT_EQ(Column(tabError, 1)[3], "Measurements of consuption are restored") << profile->type;
  }
  // Matches the module number 3 in the records; a logger would otherwise pass over them as another
  // module's.
  Record().ModuleNumber = 3;
  Show(views::kProfile180B);
  EXPECT_EQ(Column(tabError, 1).size(), 4u);  // three rows and the empty one after code 12
  EXPECT_EQ(Column(tabError, 1)[0], "Mistake of sensor of pressure");
}

// Code 7 must vanish without leaving a gap: of the stamps ending in 09, 10 and 11 only 09 and 11
// remain, on adjacent rows.
TEST_F(MeterEvents, ThreeDeviceRecordsWhoseSecondHasCodeSeven) {
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), "V2Error", {{0, 0, 0, kWhen}, {7, 0, 0, kWhen + 1}, {1, 0, 0, kWhen + 2}},
                                        true));
  for (const views::TViewerProfile* profile : {&views::kProfile1801, &views::kProfile1805}) {
    Show(*profile);
    // RowCount includes the head row, so two listed records make 3.
    EXPECT_EQ(Window().Grid(tabError).RowCount(), 3) << profile->type;
    EXPECT_EQ(Column(tabError, 1), (Strings{"Restart system ", "Clearance archives and set time "}));
    EXPECT_EQ(Column(tabError, 0), (Strings{"05.03.13 14:07:09", "05.03.13 14:07:11"}));
  }
}

// With true, RunFills turns an exception into a message box and goes on with the next step; with
// false, the first exception reaches the caller and the remaining steps are skipped.
TEST(GuardedFills, AFailingStepShowsItsBoxAndTheNextStepsRun) {
  std::vector<int> ran;
  const std::vector<std::function<void()>> fills = {
      [&] { ran.push_back(0); },
      [&] {
        ran.push_back(1);
        throw std::runtime_error("Hour table is damaged");
      },
      [&] { ran.push_back(2); },
      [&] {
        ran.push_back(3);
        // A logic_error by descent, unlike the runtime_error above, so a guard that catches just
        // one of the two branches fails here.
        throw std::out_of_range("Error list");
      },
      [&] { ran.push_back(4); },
  };
  // Called once for each box, before the run: two of the five steps throw.
  testsupport::Messages::Expect();
  testsupport::Messages::Expect();
  views::RunFills(true, fills);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  const auto boxes = testsupport::Messages::Shown();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].request.text, "Hour table is damaged");
  EXPECT_EQ(boxes[1].request.text, "Error list");
  EXPECT_EQ(boxes[0].request.icon, platform::MsgIcon::Error);

  // The same closures run again and append to this vector, so the first run has to be cleared out.
  ran.clear();
  EXPECT_THROW(views::RunFills(false, fills), std::runtime_error);
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
}

TEST_F(MeterEvents, GuardedShowingOf1807FillsEveryTabAndClosesItsTables) {
  ASSERT_TRUE(fixtures::WriteDateTable(Device(), "V2DateHour", {{1, kWhen}}));
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), "V2Error", {{0, 0, 0, kWhen}}, true));
  // Two zero stamps are valid readings, not blanks: zero seconds prints as 01.01.00 00:00:00.
  ASSERT_TRUE(fixtures::WriteEditTable(Module(), "V2Edit", {{-125, 0, kWhen, uint32_t{0}, uint32_t{0}}}, true));
  Show(views::kProfile1807);
  // The Hour grid shows the start of the hour, so the record stamped 14:07:09 appears as 13:07:09.
  EXPECT_EQ(Column(TFViewBaza::tabHour, 0), Strings{"05.03.13 13:07:09"});
  EXPECT_EQ(Column(tabError, 1), Strings{"Restart system "});
  EXPECT_EQ(Column(tabEdit, 1), Strings{"Time is changed  with 01.01.00 00:00:00 on 01.01.00 00:00:00"});
  for (const auto& [folder, name] : {std::pair{Device(), "V2DateHour"}, std::pair{Module(), "V2Edit"}}) {
    // Declared inside the loop, so one table is released before the next is opened.
    TVqCustomTable writer;  // an exclusive open succeeds: the window holds nothing open
    writer.SetPath(folder);
    writer.SetTableName(name);
    writer.SetActive(true);
    EXPECT_TRUE(writer.GetActive()) << name;
  }
}

}  // namespace
}  // namespace viewtests
