/*
 * Supplies the fixed wording of printed reports as constant rows, from which LanguageText picks
 * the string to show. Some rows are whole lines, while others are fragments that the header code
 * joins to serial numbers, addresses and dates. Trimming a fragment can therefore run words and
 * values together.
 */
#pragma once
// The texts of the report heads, each a row {English, Russian, Ukrainian}; leading and trailing
// blanks and the Cyrillic letters inside English texts are part of the texts.

#include "platform/local/LanguageText.h"

namespace views::texts::report {

// Page header lines.
inline constexpr TLangRow kCurrentTitle = {"Current value", "Текущие значения", "Поточні значення"};
inline constexpr TLangRow kHourTitle = {"Middle hour value", "Среднечасовые значения параметров ",
                                        "Середньогодинні значення параметрів "};
inline constexpr TLangRow kDayTitle = {"Vedomost", " Ведомость ", "  відомість  "};
inline constexpr TLangRow kRule = {"__________________________________", "__________________________________",
                                   "__________________________________"};
inline constexpr TLangRow kSpacer = {" ", " ", " "};
inline constexpr TLangRow kEmpty = {"", "", ""};
// With kTypeWord this separates the numbers of the device line: serial 7, ModuleNumber 0 and type
// 2 give "R88 №7 module 1 type 2" in English.
inline constexpr TLangRow kModuleWord = {" module ", " модуль ", " модуль "};
inline constexpr TLangRow kTypeWord = {" type ", " исп. ", " исп. "};
inline constexpr TLangRow kAddress = {"address ", "адрес ", "адреса "};
// Follows the address directly, so the leading blank is what separates the two.
inline constexpr TLangRow kPeriodBlanks = {" с___________y. по___________y.", " с___________г. по___________г.",
                                           " с___________р. по___________р."};
inline constexpr TLangRow kAccount = {"personal account ", "лицевой счет ", "особовий рахунок "};
// The check date is appended straight after the underscore, with no blank between.
inline constexpr TLangRow kCheck = {"Data of check_", "Дата госповерки_", "Дата держповірки_"};

// The first cell of a totals line.
inline constexpr TLangRow kSummAll = {"Summ all", " Итого за период: ", " Разом за період: "};

// Column heads: name and unit rows.
inline constexpr TLangRow kDatePc = {"Date PC", "Дата PC", "Дата PC"};
inline constexpr TLangRow kTimePc = {"Time PC", "Время PC", "Час PC"};
inline constexpr TLangRow kDate = {"Date", "Дата", "Дата"};
inline constexpr TLangRow kTime = {"Time", "Время", "Час"};
// In Russian and Ukrainian this reads the same as kTime, so the unit row below is what tells a
// stop column from a time column.
inline constexpr TLangRow kStop = {"Stop", "Время", "Час"};
// The three stop units differ only in Ukrainian, by a leading blank or a capital letter. Merging
// them would change the printed heads.
inline constexpr TLangRow kStopUnitCurrent = {"time", "остановки", " зупинки"};
inline constexpr TLangRow kStopUnitHour = {"time", "остановки", "зупинки"};
inline constexpr TLangRow kStopUnitDay = {"time", "остановки", "Зупинки"};
inline constexpr TLangRow kVolumeFlowUnit = {"m3/h", "м3/ч", "м3/г"};
inline constexpr TLangRow kMassFlowUnit = {"т/h", "т/ч", "т/г"};
inline constexpr TLangRow kVolumeUnit = {"m3", "м3", "м3"};
inline constexpr TLangRow kMassUnit = {"т", "т", "т"};
// Differs from kVolumeUnit only in the English text, which has the Cyrillic letter here.
inline constexpr TLangRow kBackVolumeUnit = {"м3", "м3", "м3"};
inline constexpr TLangRow kTemperatureUnit = {"'C", "'C", "'C"};
inline constexpr TLangRow kPressureUnit = {"MPa", "МПа", "МПа"};
inline constexpr TLangRow kPowerSI = {"MW", "MВт", "MВт"};
inline constexpr TLangRow kPowerCal = {"GCal/h", "ГКал/ч", "ГКал/г"};
inline constexpr TLangRow kEnergySI = {"GJ", "ГДж", "ГДж"};
inline constexpr TLangRow kEnergyCal = {"GCal", "ГКал", "ГКал"};
inline constexpr TLangRow kEventDate = {"Date time", "Дата/время", "Дата/час"};
inline constexpr TLangRow kEventText = {"Error and Event", "Сообщения о системных сообщениях и ошибках измерений.",
                                        "Повідомлення про системні повідомлення і помилках вимірів."};

// Names that read the same in every language.
constexpr TLangRow Same(const char* text) { return {text, text, text}; }

}  // namespace views::texts::report
