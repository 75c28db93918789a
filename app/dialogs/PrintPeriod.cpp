/*
 * Turns a start date into a one-month period and gives it in two forms, a binary block and a
 * display text. Both take their end from PeriodEnd, so they agree on it. DefaultPrintDate
 * separately works out the date to begin with.
 */
#include "app/dialogs/PrintPeriod.h"

#include <cstdio>

#include "platform/local/LanguageText.h"

namespace {

const TLangRow kPrintWith = {"Print with ", "Печать с ", "Друк з "};
const TLangRow kOn = {" on ", " по ", " по "};

// Going through int16_t gives two's complement, low byte first: the year 1999 is passed as -1 and
// stored as FF FF.
void PutLE16(TPeriodBlock& block, size_t offset, int value) {
  const auto bits = static_cast<uint16_t>(static_cast<int16_t>(value));
  block[offset] = static_cast<uint8_t>(bits & 0xFF);
  block[offset + 1] = static_cast<uint8_t>(bits >> 8);
}

}  // namespace

TPeriodDay PeriodStart(const QDate& start) { return {start.year(), start.month(), start.day()}; }

TPeriodDay PeriodEnd(const TPeriodDay& start) {
  if (start.month == 12) return {start.year + 1, 1, start.day};
  return {start.year, start.month + 1, start.day};
}

void FillPeriodBlock(TPeriodBlock& block, const QDate& start) {
  const TPeriodDay first = PeriodStart(start);
  const TPeriodDay end = PeriodEnd(first);
  PutLE16(block, kPeriodStartYearOffset, first.year - 2000);
  PutLE16(block, kPeriodStartMonthOffset, first.month);
  PutLE16(block, kPeriodStartDayOffset, first.day);
  PutLE16(block, kPeriodEndYearOffset, end.year - 2000);
  PutLE16(block, kPeriodEndMonthOffset, end.month);
  PutLE16(block, kPeriodEndDayOffset, end.day);
}

QDate DefaultPrintDate(const QDate& today) {
  // December has 31 days, so a January day needs no lowering; below, 31 March becomes 28 February.
  if (today.month() == 1) return QDate(today.year() - 1, 12, today.day());
  return QDate(today.year(), today.month() - 1, std::min(today.day(), 28));
}

std::string FormatPeriodDay(const TPeriodDay& day) {
  char text[16];
  // The remainders keep each part to two digits; adding 100 keeps a negative year from printing a
  // sign.
  std::snprintf(text, sizeof text, "%02d.%02d.%02d", day.day % 100, day.month % 100,
                ((day.year % 100) + 100) % 100);
  return text;
}

std::string PeriodText(const QDate& start) {
  const TPeriodDay first = PeriodStart(start);
  return LanguageText(kPrintWith) + FormatPeriodDay(first) + LanguageText(kOn) + " " +
         FormatPeriodDay(PeriodEnd(first));
}
