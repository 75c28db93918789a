#include <gtest/gtest.h>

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
