#pragma once
// Texts of the new-connection and adapter dialogs: three-language rows picked by `Language`
// and the fixed texts shown in every language.

#include "app/MainTexts.h"
#include "platform/local/LanguageText.h"

namespace connect_texts {

inline constexpr const TLangRow& kCaption = kNewConnectRow;
inline constexpr TLangRow kModem = {"Modem", "Модем", "Модем"};
inline constexpr TLangRow kIrDA = {"IrDA (COM)", "IrDA (COM)", "IrDA (COM)"};
inline constexpr const TLangRow& kPortName = kSetupConnectComRow;
inline constexpr TLangRow kModemString = {"Telephon number", "Номер телефона", "Номер телефону"};
inline constexpr TLangRow kAutoSearch = {"Autu serch", "Автоматический поиск", "Автоматичний пошук"};
inline constexpr TLangRow kNetAddress = {"Net device address", "Сетевой адрес прибора",
                                         "Мережева адреса приладу"};
// A box that names an empty field the search needs.
inline constexpr TLangRow kFillInField = {"Fill in the field", "Заполните поле",
                                          "Заповніть поле"};
inline constexpr TLangRow kStart = {"Start", "Старт", "Старт"};
inline constexpr TLangRow kStop = {"Stop", "Стоп", "Стоп"};
inline constexpr TLangRow kFindDevice = {"Find device", "Поиск прибора", "Пошук приладу"};
inline constexpr TLangRow kFoundDevice = {"Found device", "Найден прибор", "Знайдений прилад"};
inline constexpr TLangRow kDeviceType = {"Device type", "Тип устройства", "Тип пристрою"};
inline constexpr TLangRow kDeviceSerial = {"Device serial", "Серийный номер устройства",
                                           "Серійний номер пристрою"};
inline constexpr TLangRow kDeviceVersion = {"Device program version", "Версия ПО", "версія ПЗ"};
inline constexpr TLangRow kDeviceCondition = {"Device condition", "Состояние устройства",
                                              "Стан пристрою"};
inline constexpr TLangRow kAddBaza = {"Add baza", "Добавить в базу", "Додати в базу"};
inline constexpr TLangRow kModulesInArchive = {"Amount of modules in archive",
                                               "Количество модулей в архиве",
                                               "Кількість модулів у архіві"};
// The plug-in boxes are the program's.
inline constexpr const TLangRow& kNotLibrary = kNotLibraryRow;
inline constexpr const TLangRow& kNotFunction = kNotFunctionRow;
inline constexpr const TLangRow& kErrorCaption = kErrorCaptionRow;

inline constexpr const char* kPortNotOpen = "Порт не открыт ";
inline constexpr const char* kPortNotOpenCaption = "Ошибка";
inline constexpr const char* kDeviceNotFound = "Прибор не найден.";
inline constexpr const char* kSearchDone = "Поиск завершен.";
inline constexpr const char* kAttention = "Внимание.";
inline constexpr const char* kOldFirmware = "Not supported,\n Need change firmware";
inline constexpr const char* kOldFirmwareCaption = "Error";

// Status words of a modem search.
inline constexpr const char* kConnect = "CONNECT";
inline constexpr const char* kNoCarrierLine = "NOCARRIER";
inline constexpr const char* kNoCarrierDial = "NOCARRIERR";
inline constexpr const char* kNoDialTone = "NODIALTONE";
inline constexpr const char* kBusy = "BUSY";
inline constexpr const char* kError = "ERROR";
inline constexpr const char* kNoAnswer = "NO ANSWER";

// The status word of a dial (TVqModemConnectThr) that ended without a connection: the first
// failure flag that is set; null when none is.
template <class Dial>
const char* DialFailureWord(const Dial& dial) {
  return dial.NoCarrier    ? kNoCarrierDial
         : dial.NoDialTone ? kNoDialTone
         : dial.Busy       ? kBusy
         : dial.Error      ? kError
         : dial.NoAnswer   ? kNoAnswer
                           : nullptr;
}

}  // namespace connect_texts
