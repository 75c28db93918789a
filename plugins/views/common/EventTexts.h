#pragma once
// The texts of the Error and Edit lists, as the program holds them. In "Cброс" the first letter
// is the Latin C; in "Т/A<T/B" the first letter is the Cyrillic Т; "'С" ends in a Cyrillic С;
// "мм" is Cyrillic; the "c" of the Russian joiner and the "i" of "Змiна" are Latin.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/local/LanguageText.h"
#include "plugins/views/common/ViewerProfile.h"

namespace views::texts {

struct TCodedText {
  int code;
  TLangRow text;
};

// Device events: codes 0 and 1 whatever the sub-code.
inline constexpr TLangRow kDeviceRestart = {"Restart system ", "Рестарт системы", "Рестарт системи"};
inline constexpr TLangRow kDeviceClearance = {"Clearance archives and set time ",
                                              "Cброс архивов и установка времени ",
                                              "Cброс архівів і установка часу "};
// Device codes 2 to 5: sub-code 0 and sub-code 1.
inline constexpr TLangRow kDeviceSubCodes[4][2] = {
    {{"Change battery", "Замените батарею", "Замініть батарею"},
     {"Battery is discharged", "Батарея разряжена (остановка прибора) ",
      "Батарея розряджена (зупинка приладу) "}},
    {{"Output from mode <Check>", "Выход из режима <Поверка>", "Вихід з режиму <Повірка>"},
     {"Entry in mode <Check>", "Вход в режим <Поверка>", "Вхід у режим <Повірка>"}},
    {{"Output from mode <Correction>", "Выход из режима <Коррекция>", "Вихід з режиму <Корекція>"},
     {"Entry in mode <Correction>", "Вход в режим <Коррекция>", "Вхід у режим <Корекція>"}},
    {{"Output from mode <Installation>", "Выход из режима <Установка>",
      "Вихід з режиму <Встановлення>"},
     {"Entry in mode <Installation>", "Вход в режим <Установка>", "Вхід у режим <Встановлення>"}},
};

// Module code 10 by sub-code, then its row for other sub-codes.
inline constexpr TCodedText kTemperatureEvents[] = {
    {0, {"Mistake of thermometer ", "Ошибка термометра", "Помилка термометра"}},
    {1, {"Temperature outside of range ", "Температура вне диапазона", "Температура поза діапазону"}},
    {2, {"Temperature < 0", "Температура < 0", "Температура < 0"}},
    {3, {"Т/A<T/B", "Т/A<T/B", "Т/A<T/B"}},
    {10, {"Measurements of temperature are restored", "Измерения температуры восстановлены",
          "Вимірювання температури відновлені"}},
    {11, {"Temperature in range", "Температура в диапазоне", "Температура в діапазоні"}},
    {12, {"Temperature > 0", "Температура > 0", "Температура > 0"}},
    {13, {"Т/A>T/B", "Т/A>T/B", "Т/A>T/B"}},
};
inline constexpr TLangRow kTemperatureUnknown = {"Unknown mistake (Temperature)",
                                                 "Неизвестная ошибка (Температура)",
                                                 "Невідома помилка (Температура)"};
// Module code 11.
inline constexpr TLangRow kPressureSensor = {"Mistake of sensor of pressure", "Ошибка датчика давления",
                                             "Помилка датчика тиску"};
// Module code 12 by sub-code, then its row for other sub-codes.
inline constexpr TCodedText kConsumptionEvents[] = {
    {0, {"Mistake of sensor of consuption", "Ошибка датчика расхода", "Помилка датчика витрати"}},
    {1, {"Consuption outside of range", "Расход вне диапазона", "Витрата поза діапазону"}},
    {2, {"Mistake of measurement of consuption", "Ошибка измерения расхода",
         "Помилка вимірювання витрати"}},
    {10, {"Measurements of consuption are restored", "Измерения расхода восстановлены",
          "Вимірювання витрати відновлені"}},
    {11, {"Consuption of range", "Расход в диапазоне", "Витрата в діапазоні"}},
};
inline constexpr TLangRow kConsumptionUnknown = {"Unknown mistake (Consuption)",
                                                 "Неизвестная ошибка (Расход)",
                                                 "Невідома помилка (Витрата)"};
// Every other module code, and device codes 2 to 5 with a sub-code other than 0 and 1.
inline constexpr TLangRow kUnknownMistake = {"Unknown mistake", "Неизвестная ошибка",
                                             "Невідома помилка"};

// Edit texts.
inline constexpr TLangRow kJoinWith = {" with ", " c ", " з "};
inline constexpr TLangRow kJoinOn = {" on ", " на ", " на "};
inline constexpr const char* kTemperaturePrefixes[3] = {"Т/A ", "Т/B ", "Т/C "};
inline constexpr const char* kPressurePrefixes[3] = {"PN/A ", "PN/B ", "PN/C "};
inline constexpr const char* kFlowPrefixes[3] = {"FS/A ", "FS/B ", "FS/C "};

inline constexpr TLangRow kEditTemperature = {"Constant temperature is Changed",
                                              "Изменена постоянная температура ",
                                              "Змінена постійна температура "};
inline constexpr TLangRow kEditPressure = {"Constant pressure is Changed", "Изменено постоянное давление ",
                                           "Змінено постійний тиск "};
inline constexpr TLangRow kEditTime = {"Time is changed ", "Изменено время ", "Змiна часу "};
inline constexpr TLangRow kEditKDR = {"It is changed KDR ", "Изменен KDR ", "Змiна KDR "};
inline constexpr TLangRow kEditDpr = {"It is changed Dpr ", "Изменен Dpr ", "Змiна Dpr "};

// The edit codes most members list: -128, -127, -125, -112 (KDR) and -111 (Dpr).
inline constexpr TEditCode kEditCodesCommon[] = {
    {-128, kEditTemperature, TEditPrefix::Temperature, 2, "'С ", "'С"},
    {-127, kEditPressure, TEditPrefix::Pressure, 2, "MPa", "MPa"},
    {-125, kEditTime, TEditPrefix::None, 0, "", "", true},
    {-112, kEditKDR, TEditPrefix::Flow, 6, "", ""},
    {-111, kEditDpr, TEditPrefix::Flow, 3, "мм", "мм"},
};
// The same with the KDR change at -110 (-112 hidden), as the heat meter 1404 and its kin list.
inline constexpr TEditCode kEditCodesKdr110[] = {
    {-128, kEditTemperature, TEditPrefix::Temperature, 2, "'С ", "'С"},
    {-127, kEditPressure, TEditPrefix::Pressure, 2, "MPa", "MPa"},
    {-125, kEditTime, TEditPrefix::None, 0, "", "", true},
    {-110, kEditKDR, TEditPrefix::Flow, 6, "", ""},
    {-111, kEditDpr, TEditPrefix::Flow, 3, "мм", "мм"},
};

// The 18xx one-channel heat meters (1804, 1806): the common codes and the two diameter changes,
// in metres ("м" Cyrillic) but for the device type 0x1900.
inline constexpr TLangRow kEditDiameterInlet = {"It Is Changed Diameter Inlet ", "Изменен входной диаметр ",
                                                "Змінено вхідний діаметр "};
inline constexpr TLangRow kEditDiameterThroat = {"It Is Changed Diameter Throat ", "Изменен диаметр горловины ",
                                                 "Змінено діаметр горловини "};
inline constexpr TEditCode kDiameterCodes[] = {
    {-109, kEditDiameterInlet, TEditPrefix::Flow, 5, "м", "м", false, 0x1900},
    {-108, kEditDiameterThroat, TEditPrefix::Flow, 5, "м", "м", false, 0x1900},
};
template <std::size_t N, std::size_t M>
constexpr std::array<TEditCode, N + M> JoinedCodes(const TEditCode (&first)[N], const TEditCode (&second)[M]) {
  std::array<TEditCode, N + M> codes{};
  for (std::size_t i = 0; i < N; ++i) codes[i] = first[i];
  for (std::size_t i = 0; i < M; ++i) codes[N + i] = second[i];
  return codes;
}
inline constexpr auto kEditCodesDiameter = JoinedCodes(kEditCodesCommon, kDiameterCodes);

// Module code 11 by sub-code, for the members that tell a restored sensor apart.
inline constexpr TCodedText kPressureEvents[] = {
    {0, kPressureSensor},
    {10, {"Measurements Of Pressure Are Restored", "Измерения датчика давления восстановлено",
          "Вимірювання датчика тиску відновлено"}},
};

// Four-channel labels of the sensor constants (A to D).
inline constexpr const char* kTemperatureSensorPrefixes[4] = {"TS/A ", "TS/B ", "TS/C ", "TS/D "};
inline constexpr const char* kPressureSensorPrefixes[4] = {"PS/A ", "PS/B ", "PS/C ", "PS/D "};

inline constexpr TLangRow kEditCimp = {"Change is Cimp ", "Изменено значение Cimp ", "Змінено значення Cimp "};
// The Russian texts hold two blanks after "константы".
inline constexpr TLangRow kEditConstQV = {"Change is const QV ", "Изменено значение константы  QV ",
                                          "Змінено значення QV "};
inline constexpr TLangRow kEditConstT = {"Change is const T ", "Изменено значение константы  T ",
                                         "Змінено значення T "};
inline constexpr TLangRow kEditConstP = {"Change is const P ", "Изменено значение константы  P ",
                                         "Змінено значення P "};

// KDR and Dpr with 5 decimals, and -110 as KDR.
inline constexpr TEditCode kEditCodesFiveDecimals[] = {
    {-128, kEditTemperature, TEditPrefix::Temperature, 2, "'С ", "'С"},
    {-127, kEditPressure, TEditPrefix::Pressure, 2, "MPa", "MPa"},
    {-125, kEditTime, TEditPrefix::None, 0, "", "", true},
    {-112, kEditKDR, TEditPrefix::Flow, 5, "", ""},
    {-111, kEditDpr, TEditPrefix::Flow, 5, "мм", "мм"},
    {-110, kEditKDR, TEditPrefix::Flow, 5, "", ""},
};

// The common codes with -111 as Cimp on a 0x1900 device, the diameters and the sensor
// constants (the C of "'C" is Latin, "МПа" Cyrillic).
inline constexpr TEditCode kEditCodesSensors[] = {
    {-128, kEditTemperature, TEditPrefix::Temperature, 2, "'С ", "'С"},
    {-127, kEditPressure, TEditPrefix::Pressure, 2, "MPa", "MPa"},
    {-125, kEditTime, TEditPrefix::None, 0, "", "", true},
    {-112, kEditKDR, TEditPrefix::Flow, 6, "", ""},
    {-111, kEditCimp, TEditPrefix::Flow, 3, "", "", false, 0, TDeviceMatch::Cimp},
    {-111, kEditDpr, TEditPrefix::Flow, 3, "мм", "мм", false, 0, TDeviceMatch::NotCimp},
    {-109, kEditDiameterInlet, TEditPrefix::Flow, 5, "м", "м", false, 0x1900},
    {-108, kEditDiameterThroat, TEditPrefix::Flow, 5, "м", "м", false, 0x1900},
    {-96, kEditConstQV, TEditPrefix::Flow, 3, "мм", "мм"},
    {-95, kEditConstT, TEditPrefix::TemperatureSensor, 3, "'C", "'C"},
    {-94, kEditConstP, TEditPrefix::PressureSensor, 3, "МПа", "МПа"},
};

}  // namespace views::texts
