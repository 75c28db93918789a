/*
 * Holds the texts as constants that LangText turns into a QString for the language current at the
 * moment of the call. The position of a string in its row is its language, so the order must be
 * the same in every row and all three strings must be filled in, even when two are equal. The
 * strings reach QString::fromStdString, which expects UTF-8, so the file has to stay in that
 * encoding. A window that shows a row must fetch it again after a language change, as
 * TFR88VSetup::ApplyLanguage does.
 */
#pragma once
// Three-language rows of the program's windows and boxes (English, Russian, Ukrainian).

#include "platform/local/LanguageText.h"

// The first-run dialog.
inline constexpr TLangRow kSetupCaptionRow = {"NetR88V Setup", "NetR88V Настройка",
                                              "NetR88V Налаштування"};
inline constexpr TLangRow kSetupLanguageRow = {"SelectLangvige", "Выбор языка", "Вибір мови"};
// The language names are translated as well: with Language at 1 the English button reads
// "Английский", not "English".
inline constexpr TLangRow kSetupEnglishRow = {"English", "Английский", "Англiйска"};
inline constexpr TLangRow kSetupRussianRow = {"Russin", "Руский", "Росiйська"};
inline constexpr TLangRow kSetupUkrainianRow = {"Ukrain", "Украинский", "Украiнська"};
inline constexpr TLangRow kSetupChangingWayRow = {
    "Changing the way you move", "Смена путей при перемещении", "Зміна шляхів при переміщенні"};
// Title of the group whose three fields are labelled by the next rows, in the order libraries,
// network bases, adapter bases.
inline constexpr TLangRow kSetupPathRow = {"Path", "Путь", "Шлях"};
inline constexpr TLangRow kSetupPathLibRow = {"Path Lib", "Путь к библиотекам",
                                              "Шлях до бiблiотек"};
inline constexpr TLangRow kSetupPathNetRow = {"Path baza Net", "Путь к базам (Сеть)",
                                              "Шлях до баз (Мережа)"};
inline constexpr TLangRow kSetupPathLogerRow = {"Path baza Loger", "Путь к базам (Адаптер)",
                                                "Шлях до баз (Адаптер)"};
inline constexpr TLangRow kSetupConnectComRow = {"Connect COM", "Соединение через COM",
                                                 "З'єднання через COM"};
// Title over the three range choices that follow: all, previous month, current month.
inline constexpr TLangRow kSetupShowDataRow = {"Show data arhive", "Вывод данных при просмотре",
                                               "Висновок даних при перегляді"};
inline constexpr TLangRow kSetupAllRow = {"ALL", "Все", "Всі"};
inline constexpr TLangRow kSetupPreviousMonthRow = {"Previous Month", "Прошлый месяц",
                                                    "Минулий місяць"};
inline constexpr TLangRow kSetupNowMonthRow = {"Now Month", "Текущий месяц", "Поточний місяць"};
inline constexpr TLangRow kSetupShowInTrayRow = {"Show in tray", "Отобразить в трее",
                                                 "Відобразити в треї"};
// The text names the unit, so the field beneath it, preset to 2000, must stay in milliseconds.
inline constexpr TLangRow kSetupTimeOutRow = {
    "Rotational latency of the answer at searching for mS", "Время ожидания ответа при поиске мС",
    "Час очікування відповіді при пошуку мС"};

// The main window.
inline constexpr TLangRow kNewConnectRow = {"New connect", "Новое соединение", "Нове з'єднання"};
inline constexpr TLangRow kUpDateBazaRow = {"Up date baza", "Обновить данные", "Оновити дані"};
inline constexpr TLangRow kViewBazaRow = {"View baza", "Просмотр базы", "Перегляд бази"};
// The Russian and Ukrainian strings are equal, yet both are needed because each language reads its
// own position.
inline constexpr TLangRow kLogerRow = {"Loger", "Адаптер R88C", "Адаптер R88C"};
inline constexpr TLangRow kConnectLogerRow = {"Connect Loger R88C", "Соединение Адаптер R88C",
                                              "З'єднання Адаптер R88C"};
inline constexpr TLangRow kSetupRow = {"Setup", "Настройка", "Налаштування"};
inline constexpr TLangRow kSetupAndNotesRow = {"Setup and notes", "Настройка и описание",
                                               "Налагодження та опис"};
inline constexpr TLangRow kPrintRow = {"Print", "Печать", "Друк"};
inline constexpr TLangRow kModuleNumberRow = {"Module №", "Модуль №", "Модуль №"};
// The spaces at both ends belong to the text, so whatever is joined before or after it needs none
// of its own.
inline constexpr TLangRow kModuleTypeRow = {" type ", " исп. ", " исп. "};

// F1 without the help file beside the program.
inline constexpr TLangRow kHelpMissingRow = {"Cannot find the help file", "Не найден файл справки",
                                             "Не знайдено файл довідки"};
inline constexpr TLangRow kHelpRow = {"Help", "Справка", "Довідка"};

// Status line: an update that could not start, and why.
inline constexpr TLangRow kUpdateFailedRow = {"Update failed", "Обновление не выполнено",
                                              "Оновлення не виконано"};
// Begins in lower case in all three languages, unlike the rows that stand as a sentence of their
// own.
inline constexpr TLangRow kPortNotOpenRow = {"port is not open", "порт не открыт",
                                             "порт не відкрито"};

// Boxes of the plug-in host.
inline constexpr TLangRow kNotLibraryRow = {"Not library is found", "Не найдена библиотека",
                                            "Не знайдено бібліотека"};
// The closing space separates the text from a name put after it; keep it in all three strings.
inline constexpr TLangRow kNotFunctionRow = {"Not function is found ", "Не найдена функция ",
                                             "НЕ знайдено функцію "};
inline constexpr TLangRow kErrorCaptionRow = {"Error ", "Ошибки ", "Помилки "};
// Status line: an update was asked on a port that is busy with another.
inline constexpr TLangRow kPortBusyRow = {"Port is busy", "Порт занят", "Порт зайнятий"};
// These two are plain strings, not rows, so they read the same in every language.
inline constexpr const char* kCommunicationErrorText = "Communication Error!";
inline constexpr const char* kCommunicationErrorCaption = "Error!";
