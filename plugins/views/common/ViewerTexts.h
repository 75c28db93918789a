#pragma once
// The viewers' own texts, each a row {English, Russian, Ukrainian} as the program holds them:
// trailing blanks and the Cyrillic letters inside English texts are part of the text.

#include "platform/local/LanguageText.h"

namespace views::texts {

// Window.
inline constexpr TLangRow kCaptionModule = {"Module №", "Модуль №", "Модуль №"};
inline constexpr TLangRow kCaptionType = {" type ", " исп. ", " исп. "};
inline constexpr TLangRow kClose = {"Close ", "Закрыть ", "Закрити "};
inline constexpr TLangRow kTabCurrent = {"Current ", "Текущие ", "Поточні "};
inline constexpr TLangRow kTabHour = {"Hour ", "Часовые ", "Часові "};
inline constexpr TLangRow kTabDay = {"Day ", "Суточные ", "Добові "};
inline constexpr TLangRow kTabError = {"Error ", "Ошибки ", "Помилки "};
inline constexpr TLangRow kTabEdit = {"Edit ", "Редакция ", "Редакція "};

// Column heads.
inline constexpr TLangRow kHeadPcTime = {"Date/Time PC", "Дата/Время PC", "Дата / Час PC"};
inline constexpr TLangRow kHeadDateTime = {"Date/Time", "Дата/Время", "Дата / Час"};
inline constexpr TLangRow kHeadEvent = {"Event", "Событие", "Подія"};
inline constexpr TLangRow kHeadVolumeFlow = {"QA м3/h", "QA м3/ч", "QA м3/г"};
inline constexpr TLangRow kHeadMassFlow = {"MA т/h", "МA т/ч", "МА т/г"};
inline constexpr TLangRow kHeadVolume = {"Volume м3", "Объем м3", "Об'єм м3"};
inline constexpr TLangRow kHeadMass = {"Massa т", "Масса т", "Маса т"};
inline constexpr TLangRow kHeadStop = {"Stop time ", "Время остановки", "Час зупинки"};
inline constexpr TLangRow kHeadTA = {"TA 'C", "TA 'C", "TA 'C"};
inline constexpr TLangRow kHeadTB = {"TB 'C", "TB 'C", "TB 'C"};
inline constexpr TLangRow kHeadTC = {"TC 'C", "TC 'C", "TC 'C"};
inline constexpr TLangRow kHeadTD = {"TD 'C", "TD 'C", "TD 'C"};
inline constexpr TLangRow kHeadTE = {"TE 'C", "TE 'C", "TE 'C"};
inline constexpr TLangRow kHeadTF = {"TF 'C", "TF 'C", "TF 'C"};
inline constexpr TLangRow kHeadPowerSI = {"P MW", "P MBт", "P MBт"};
inline constexpr TLangRow kHeadPowerCal = {"P GCal/h", "P ГКал/ч", "P ГКал/г"};
inline constexpr TLangRow kHeadEnergySI = {"E GJ", "E ГДж", "E ГДж"};
inline constexpr TLangRow kHeadEnergyCal = {"E GCal", "E ГКал", "E ГКал"};
inline constexpr TLangRow kHeadPA = {"PA MPa", "PA МПа", "PA МПа"};
inline constexpr TLangRow kHeadPB = {"PB MPa", "PB МПа", "PB МПа"};

// Heads of the meters with temperatures, pressures, three flow channels and energies. In the
// Russian and Ukrainian mass flows the first letter is the Cyrillic М; in "P MBт" the M and B are
// Latin; the П and Х of "TП", "TХ" are Cyrillic.
inline constexpr TLangRow kHeadT1 = {"T1 'C", "T1 'C", "T1 'C"};
inline constexpr TLangRow kHeadT2 = {"T2 'C", "T2 'C", "T2 'C"};
inline constexpr TLangRow kHeadTP = {"TП 'C", "TП 'C", "TП 'C"};
inline constexpr TLangRow kHeadTX = {"TХ 'C", "TХ 'C", "TХ 'C"};
inline constexpr TLangRow kHeadPD = {"PD MPa", "PD МПа", "PD МПа"};
inline constexpr TLangRow kHeadFlowQB = {"QB м3/h", "QB м3/ч", "QB м3/г"};
inline constexpr TLangRow kHeadFlowMB = {"MB т/h", "МB т/ч", "МB т/г"};
inline constexpr TLangRow kHeadFlowQC = {"QC м3/h", "QC м3/ч", "QC м3/г"};
inline constexpr TLangRow kHeadFlowMC = {"MC т/h", "МC т/ч", "МC т/г"};
inline constexpr TLangRow kHeadUB = {"UB м3", "UB м3", "UB м3"};
inline constexpr TLangRow kHeadMB = {"MB т", "MB т", "MB т"};
inline constexpr TLangRow kHeadUAMinusUB = {"UA-UB м3", "UA-UB м3", "UA-UB м3"};
inline constexpr TLangRow kHeadMAMinusMB = {"MA-MB т", "MA-MB т", "MA-MB т"};
inline constexpr TLangRow kHeadUC = {"UC м3", "UC м3", "UC м3"};
inline constexpr TLangRow kHeadMC = {"MC т", "MC т", "MC т"};
// The second energy column: E2, or E1 when EV1_2 says so; GJ or Gcal (SiorSGS).
inline constexpr TLangRow kHeadE1SI = {"E1 GJ", "E1 ГДж", "E1 ГДж"};
inline constexpr TLangRow kHeadE1Cal = {"E1 GCal", "E1 ГКал", "E1 ГКал"};
inline constexpr TLangRow kHeadE2SI = {"E2 GJ", "E2 ГДж", "E2 ГДж"};
inline constexpr TLangRow kHeadE2Cal = {"E2 GCal", "E2 ГКал", "E2 ГКал"};

// Chart button boxes; the text is followed by "\n" and the library's file name.
inline constexpr TLangRow kNoLibrary = {"Not library is found", "Не найдена библиотека",
                                        "Не знайдено бібліотека"};
inline constexpr TLangRow kNoFunction = {"Not function is found ", "Не найдена функция ",
                                         "НЕ знайдено функцію "};
inline constexpr TLangRow kErrorCaption = {"Error ", "Ошибки ", "Помилки "};

}  // namespace views::texts
