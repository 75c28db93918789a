#pragma once
// Label texts of the port set-up dialog. `CurrentLanguage` is 0 at start and nothing in the
// system changes it; only language 0 has texts. Window thread.

#include <cstdint>

enum TMes : int32_t {
  vqMesNil, vqMesSetup, vqMesSpeed, vqMesDataBits, vqMesStopBits, vqMesParity, vqMesFlowControl
};

extern int32_t CurrentLanguage;

// The text of `mes` in CurrentLanguage ("" for vqMesNil, other values and other languages).
const char* GetVqMespChar(TMes mes);
