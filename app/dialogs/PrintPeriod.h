#pragma once
// The one-month report period of the print dialog and its 16-byte block, the interface to the
// print plug-ins' `_PrintBaza`. Pure functions; any thread.
//
// Block layout, little-endian 16-bit fields:
//   0  4 bytes, always 0
//   4  start year - 2000 (signed)    6  start month    8  start day
//  10  end year - 2000 (signed)     12  end month     14  end day
// The end is the same day number one month later, never adjusted to the end month's length
// (31 January gives 31 February).

#include <QDate>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t kPeriodBlockSize = 16;
inline constexpr size_t kPeriodStartYearOffset = 4;
inline constexpr size_t kPeriodStartMonthOffset = 6;
inline constexpr size_t kPeriodStartDayOffset = 8;
inline constexpr size_t kPeriodEndYearOffset = 10;
inline constexpr size_t kPeriodEndMonthOffset = 12;
inline constexpr size_t kPeriodEndDayOffset = 14;

using TPeriodBlock = std::array<uint8_t, kPeriodBlockSize>;

// A day as calendar numbers; the end of a period may name a day its month does not have.
struct TPeriodDay {
  int year = 2000;
  int month = 1;
  int day = 1;
};

TPeriodDay PeriodStart(const QDate& start);
TPeriodDay PeriodEnd(const TPeriodDay& start);

// Writes the start and the end of the period into bytes 4..15; bytes 0..3 are left as they are.
void FillPeriodBlock(TPeriodBlock& block, const QDate& start);

// The first date the dialog offers: the same day a month before `today`, in December of the
// previous year for a January day, the day lowered to 28 when above 28 (February-safe).
QDate DefaultPrintDate(const QDate& today);

// dd.MM.yy with "." between the parts.
std::string FormatPeriodDay(const TPeriodDay& day);

// "Print with " + start + " on " + " " + end, in the current language.
std::string PeriodText(const QDate& start);
