#pragma once
// The status texts of the readers, one row {English, Russian, Ukrainian} each. Any thread.

#include "platform/local/LanguageText.h"

namespace readers {

inline constexpr TLangRow kCurrentValueRow{"Current Value", "Текущие значения", "Поточні значення"};
inline constexpr TLangRow kHourArchiveRow{"Hour archive", "Часовой архив", "Часовий архів"};
inline constexpr TLangRow kDayArchiveRow{"Day archive", "Суточный архив", "Добовий архів"};
inline constexpr TLangRow kErrorArchiveRow{"Error archive", "Аварийный архив", "Аварійний архів"};
inline constexpr TLangRow kRepetitionRow{"Repetition ", "Автоповтор ", "Автоповтор "};
inline constexpr TLangRow kOkRow{"OK", "OK", "OK"};

}  // namespace readers
