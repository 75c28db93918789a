#include <gtest/gtest.h>

#include <QLocale>

#include "platform/local/FormatSettings.h"
#include "platform/local/LanguageText.h"

TEST(LanguageText, PicksTheRowByIndexAndClampsOutOfRange) {
  const TLangRow row{"Error", "Ошибка", "Помилка"};
  EXPECT_EQ(LanguageText(row, 0), "Error");
  EXPECT_EQ(LanguageText(row, 1), "Ошибка");
  EXPECT_EQ(LanguageText(row, 2), "Помилка");
  EXPECT_EQ(LanguageText(row, 3), "Ошибка");
  EXPECT_EQ(LanguageText(row, -1), "Ошибка");
  int32_t saved = Language;
  Language = 2;
  EXPECT_EQ(LanguageText(row), "Помилка");
  Language = saved;
}

TEST(LanguageText, DeliverableStartsInEnglish) { EXPECT_EQ(Language, 0); }

TEST(FormatSettings, DecimalSeparatorIsOneCharacter) {
  char c = FormatSettings().DecimalSeparator;
  EXPECT_TRUE(c == '.' || c == ',');
}

// The system's date separator and long time format in the record's vocabulary: the locale's
// first date separator; the long time format with "h" hours, "AM/PM" for a 12-hour clock and
// no time zone. The C locale has no regional settings and keeps the record's.
TEST(FormatSettings, TakesTheLocalesDateSeparatorAndLongTimeFormat) {
  struct Case {
    const char* locale;
    char separator;
    const char* longTime;
  } cases[] = {
      {"en_US", '/', "h:mm:ss AM/PM"}, {"nl_NL", '-', "hh:mm:ss"}, {"fi_FI", '.', "h.mm.ss"},
      {"ja_JP", '/', "h時mm分ss秒"},   {"C", '*', "kept"},
  };
  for (const Case& c : cases) {
    TFormatSettings settings;
    settings.DateSeparator = '*';
    settings.LongTimeFormat = "kept";
    TakeDateAndTimeFormats(settings, QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(settings.DateSeparator, c.separator) << c.locale;
    EXPECT_EQ(settings.LongTimeFormat, c.longTime) << c.locale;
  }
}
