/*
 * Looks up the Russian captions of the port set-up dialog by identifier, giving an empty string,
 * not null, when there is none.
 */
#include "devcom/port/VqCOMFlow_language.h"

int32_t CurrentLanguage = 0;

const char* GetVqMespChar(TMes mes) {
  if (CurrentLanguage != 0) return "";
  switch (mes) {
    case vqMesSetup: return "Настройка";
    case vqMesSpeed: return "Скорость";
    case vqMesDataBits: return "Бит в кадре";
    case vqMesStopBits: return "Стоповых бит";
    case vqMesParity: return "Паритет";
    case vqMesFlowControl: return "Контроль потока";
    default: return "";
  }
}
