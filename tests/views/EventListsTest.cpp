// The Error and Edit lists: decoders in three languages and the scans.
#include <gtest/gtest.h>

#include <filesystem>

#include "plugins/views/1001/Profile.h"
#include "plugins/views/1401/Profile.h"
#include "plugins/views/140B/Profile.h"
#include "tests/views/ViewerFixture.h"

namespace viewtests {
namespace {

using fixtures::DeviceSeconds;
using fixtures::TFieldValue;
using Strings = std::vector<std::string>;

constexpr auto tabError = TFViewBaza::tabError;
constexpr auto tabEdit = TFViewBaza::tabEdit;

// The two helpers write a table with a single event and read its text back in each language; the
// other tests write whole lists. Row 0 of a grid holds the heads, column 0 the times and column 1
// the texts.
class EventLists : public ViewerFixture, public testing::Test {
 protected:
  // The texts listed for one event in each language.
  Strings ErrorTexts(const fixtures::TErrorRecord& record, bool moduleTable,
                     const views::TViewerProfile& profile = views::kProfile1401) {
    Strings texts;
    const std::string prefix = profile.tablePrefix;
    // The folder decides how a code is read: device events and module events have separate tables
    // and separate meanings.
    EXPECT_TRUE(fixtures::WriteErrorTable(moduleTable ? Module() : Device(), prefix + "Error", {record}, true));
    // The order of the expected texts follows these indexes: 0 English, 1 Russian, 2 Ukrainian.
    // The language is set before Show, which fills the window anew.
    for (int language = 0; language < 3; ++language) {
      Record().Language = language;
      Show(profile);
      texts.push_back(Window().Grid(tabError).Cells(1, 1));
    }
    return texts;
  }
  // Does the same for edit events, which are written to the module folder only.
  Strings EditTexts(const fixtures::TEditRecord& record) {
    Strings texts;
    EXPECT_TRUE(fixtures::WriteEditTable(Module(), "V2Edit", {record}, true));
    for (int language = 0; language < 3; ++language) {
      Record().Language = language;
      Show(views::kProfile1401);
      texts.push_back(Window().Grid(tabEdit).Cells(1, 1));
    }
    return texts;
  }
  const uint32_t when = DeviceSeconds(5, 3, 13, 14, 7, 9);
};

// A code means something else in each table: 3/0 is "Output from mode" from the device and an
// unknown mistake from a module. For modules an unlisted subcode still names its group, so 10/99
// gives the unknown text with "(Temperature)", while the device's 2/9 gives the plain one.
TEST_F(EventLists, ErrorEventTexts) {
  struct Case {
    bool moduleTable;
    uint8_t code, subCode;
    Strings texts;
  };
  const Case cases[] = {
      {false, 0, 7, {"Restart system ", "Рестарт системы", "Рестарт системи"}},
      {false, 1, 0, {"Clearance archives and set time ", "Cброс архивов и установка времени ",
                     "Cброс архівів і установка часу "}},
      {false, 2, 1, {"Battery is discharged", "Батарея разряжена (остановка прибора) ",
                     "Батарея розряджена (зупинка приладу) "}},
      {false, 3, 0, {"Output from mode <Check>", "Выход из режима <Поверка>", "Вихід з режиму <Повірка>"}},
      {false, 5, 1, {"Entry in mode <Installation>", "Вход в режим <Установка>", "Вхід у режим <Встановлення>"}},
      {false, 4, 2, {"Unknown mistake", "Неизвестная ошибка", "Невідома помилка"}},
      {false, 2, 9, {"Unknown mistake", "Неизвестная ошибка", "Невідома помилка"}},
      {true, 10, 0, {"Mistake of thermometer ", "Ошибка термометра", "Помилка термометра"}},
      {true, 10, 3, {"Т/A<T/B", "Т/A<T/B", "Т/A<T/B"}},
      {true, 10, 99, {"Unknown mistake (Temperature)", "Неизвестная ошибка (Температура)",
                      "Невідома помилка (Температура)"}},
      {true, 11, 4, {"Mistake of sensor of pressure", "Ошибка датчика давления", "Помилка датчика тиску"}},
      {true, 12, 10, {"Measurements of consuption are restored", "Измерения расхода восстановлены",
                      "Вимірювання витрати відновлені"}},
      {true, 12, 5, {"Unknown mistake (Consuption)", "Неизвестная ошибка (Расход)", "Невідома помилка (Витрата)"}},
      {true, 3, 0, {"Unknown mistake", "Неизвестная ошибка", "Невідома помилка"}},
  };
  for (const Case& c : cases) {
    // The module events carry another module's number: the meters list them all the same.
    EXPECT_EQ(ErrorTexts({c.code, 7, c.subCode, when}, c.moduleTable), c.texts)
        << c.moduleTable << " " << int{c.code} << "/" << int{c.subCode};
    // The list shows device events ahead of module events. A device table left from an earlier
    // case would therefore hold row 1, where ErrorTexts looks for the module event. A table
    // consists of two files, and both go.
    std::filesystem::remove_all(c.moduleTable ? Module() + "/V2Error.VQB" : Device() + "/V2Error.VQB");
    std::filesystem::remove_all(c.moduleTable ? Module() + "/V2Error.VQD" : Device() + "/V2Error.VQD");
  }
}

// Code 10 is a thermometer mistake in a module table but is hidden here, since it stands in the
// device's table. With nothing to list, the grid keeps one empty row, hence the single empty text.
TEST_F(EventLists, DeviceCodesFromSixAreHidden) {
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), "V2Error", {{6, 0, 0, when}, {10, 0, 0, when}, {255, 0, 0, when}}, true));
  Show(views::kProfile1401);
  EXPECT_EQ(Column(tabError, 1), Strings{""});
}

// The second field of a record is its module number. The logger profile drops the second record
// because it belongs to module 1, and the third because code 12 concerns consumption; the first
// and last remain.
TEST_F(EventLists, LoggersListOnlyTheirModuleAndHideConsumption) {
  ASSERT_TRUE(fixtures::WriteErrorTable(Module(), "V2Error",
                                        {{10, 0, 0, when}, {10, 1, 1, when + 1}, {12, 0, 0, when + 2}, {11, 0, 0, when + 3}},
                                        true));
  Show(views::kProfile140B);
  EXPECT_EQ(Column(tabError, 1), (Strings{"Mistake of thermometer ", "Mistake of sensor of pressure"}));
  EXPECT_EQ(Column(tabError, 0), (Strings{"05.03.13 14:07", "05.03.13 14:07"}));
  // The same table under a meter's profile lists all four, so the filter belongs to the profile
  // and not to the data.
  Show(views::kProfile1401);
  EXPECT_EQ(Column(tabError, 1).size(), 4u);
}

// The device scan relies on records being in time order and stops at stamp 20, so 12 is not listed
// although it lies in the range. The erased module record also has a stamp above 15, yet it is
// skipped without ending the scan, and 14 after it is still listed.
TEST_F(EventLists, ScanEndsAtTheFirstRecordAfterLastAndGoesOnWithTheModuleTable) {
  // Range (10, 15]: stamps 5 (skipped), 20 (ends the device scan), 12 (never read).
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), "Error", {{0, 0, 0, 5}, {1, 0, 0, 20}, {0, 0, 0, 12}}, false));
  ASSERT_TRUE(fixtures::WriteErrorTable(Module(), "Error", {{11, 0, 0, 13}, {11, 0, 0, 0xFFFFFFFF}, {11, 0, 0, 14}}, false));
  // Show comes first because it creates the grid, the texts and the ranges that the direct call
  // below uses.
  Show(views::kProfile1001);
  Window().Ranges[tabError].BeginSec = 10;
  Window().Ranges[tabError].LastSec = 15;
  // A typed range cannot say seconds: refill through the tab's own fill with the range set.
  TVqCustomTable device, module;
  // Folder, name and read-only mode are set before the table is made active.
  for (auto [table, folder] : {std::pair{&device, Device()}, std::pair{&module, Module()}}) {
    table->SetPath(folder);
    table->SetTableName("Error");
    table->SetReadOnly(true);
    table->SetActive(true);
  }
  views::FillError(device, module, Window().Ranges[tabError], 0, views::kProfile1001.events, Window().DateTimeGk1,
                   Window().EventTexts, Window().Grid(tabError));
  EXPECT_EQ(Column(tabError, 0), (Strings{"01.01.00 00:00:13", "01.01.00 00:00:14"}));
  EXPECT_EQ(Column(tabError, 1), (Strings{"Mistake of sensor of pressure", "Mistake of sensor of pressure"}));
}

// Code 7 is hidden in both lists, and only its place differs. Between two events it leaves no
// trace: one row of heads and two events make 3. Behind the last event it is still examined, and
// the list ends with an empty fourth row.
TEST_F(EventLists, ListEndsWithAnEmptyRowWhenLaterRecordsWereExamined) {
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), "V2Error", {{0, 0, 0, when}, {7, 0, 0, when + 1}, {1, 0, 0, when + 2}}, true));
  Show(views::kProfile1401);
  EXPECT_EQ(Window().Grid(tabError).RowCount(), 3);  // the heads and two events
  EXPECT_EQ(Column(tabError, 1), (Strings{"Restart system ", "Clearance archives and set time "}));
  // Rows 1-2 and RowCount 3 for three records whose second has code 7.
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), "V2Error", {{0, 0, 0, when}, {1, 0, 0, when + 1}, {7, 0, 0, when + 2}}, true));
  Show(views::kProfile1401);
  EXPECT_EQ(Window().Grid(tabError).RowCount(), 4);
  EXPECT_EQ(Column(tabError, 1), (Strings{"Restart system ", "Clearance archives and set time ", ""}));
}

// The texts are compared exactly, spaces included. The second field chooses the name in the text:
// for code -128, 0 gives Т/A, while 3 gives no name at all.
TEST_F(EventLists, EditTexts) {
  struct Case {
    fixtures::TEditRecord record;
    Strings texts;
  };
  // The code also sets the format of both values: two decimals for temperature and pressure, six
  // for KDR, three for Dpr. For code -125 they are seconds counted from 01.01.2000, so 0 reads
  // 01.01.00 00:00:00.
  const Case cases[] = {
      {{-128, 0, when, TFieldValue::Float(70), TFieldValue::Float(75)},
       {"Constant temperature is ChangedТ/A  with 70.00'С  on 75.00'С",
        "Изменена постоянная температура Т/A  c 70.00'С  на 75.00'С",
        "Змінена постійна температура Т/A  з 70.00'С  на 75.00'С"}},
      {{-127, 2, when, TFieldValue::Float(1.5f), TFieldValue::Float(1.6f)},
       {"Constant pressure is ChangedPN/C  with 1.50MPa on 1.60MPa",
        "Изменено постоянное давление PN/C  c 1.50MPa на 1.60MPa",
        "Змінено постійний тиск PN/C  з 1.50MPa на 1.60MPa"}},
      {{-112, 7, when, TFieldValue::Float(1.25f), TFieldValue::Float(-5.5f)},
       {"It is changed KDR  with 1.250000 on -5.500000", "Изменен KDR  c 1.250000 на -5.500000",
        "Змiна KDR  з 1.250000 на -5.500000"}},
      {{-111, 1, when, TFieldValue::Float(0.5f), TFieldValue::Float(0)},
       {"It is changed Dpr FS/B  with 0.500мм on 0.000мм", "Изменен Dpr FS/B  c 0.500мм на 0.000мм",
        "Змiна Dpr FS/B  з 0.500мм на 0.000мм"}},
      {{-125, 0, when, 0, uint32_t{when}},
       {"Time is changed  with 01.01.00 00:00:00 on 05.03.13 14:07:09",
        "Изменено время  c 01.01.00 00:00:00 на 05.03.13 14:07:09",
        "Змiна часу  з 01.01.00 00:00:00 на 05.03.13 14:07:09"}},
      {{-128, 3, when, TFieldValue::Float(-5.5f), TFieldValue::Float(0)},
       {"Constant temperature is Changed with -5.50'С  on 0.00'С",
        "Изменена постоянная температура  c -5.50'С  на 0.00'С",
        "Змінена постійна температура  з -5.50'С  на 0.00'С"}},
  };
  for (const Case& c : cases) EXPECT_EQ(EditTexts(c.record), c.texts) << int{c.record.code};
}

// The codes lie right beside listed ones: -126 between -127 and -125, and -110 next to -111. This
// shows that codes are matched one by one and not as a range.
TEST_F(EventLists, UnlistedEditCodesAreHidden) {
  ASSERT_TRUE(fixtures::WriteEditTable(Module(), "V2Edit",
                                       {{-126, 0, when, 0, 0}, {-110, 0, when, 0, 0}, {5, 0, when, 0, 0}}, true));
  Show(views::kProfile1401);
  EXPECT_EQ(Column(tabEdit, 1), Strings{""});
}

// Typed dates mean midnight, so both records sit exactly on a limit. The restart at 01.03.13 00:00
// is left out and the clearance at 02.03.13 00:00 is listed; with adjoining ranges an event on the
// shared limit thus appears once.
TEST_F(EventLists, RangeBeginIsExcludedAndLastIncluded) {
  const uint32_t begin = DeviceSeconds(1, 3, 13), last = DeviceSeconds(2, 3, 13);
  ASSERT_TRUE(fixtures::WriteErrorTable(Device(), "V2Error", {{0, 0, 0, begin}, {1, 0, 0, last}}, true));
  Show(views::kProfile1401);
  TypeRange(tabError, "01.03.13", "02.03.13");
  EXPECT_EQ(Column(tabError, 1), (Strings{"Clearance archives and set time "}));
}

}  // namespace
}  // namespace viewtests
