// The fixed device texts of TNewNetGk and the functions of a device type.
#include "devcom/protocol/NewNetGk.h"

namespace {
// Texts holds 4 condition texts, then the type texts for high bytes 0 to 32, 37 entries in all;
// these constants must change together with the table.
constexpr int kConditionTexts = 4;
constexpr int kFirstTypeText = 4;
constexpr int kLastTypeHigh = 32;
constexpr const char* kUnknownType = "Не определенный тип.";
constexpr const char* kUnknownCondition = "Не определенное состояние.";

int HighByte(uint16_t value) { return value >> 8; }
}  // namespace

const char* const TNewNetGk::Texts[kTextCount] = {
    "OK",
    "Warning",
    "Error",
    "Stopped",
    "Не определен.",  // 0
    "Не определен.",
    "Не определен.",
    "Не определен.",
    "Не определен.",
    "Не определен.",
    "Не определен.",
    "Корректор газа J40 V1.X",  // 7
    "Адаптер J40C V1.X",
    "Программатор J40 V1.X",
    "Корректор газа J40 V2.X",  // 10
    "Корректор газа J40 V4.X",
    "Адаптер J40C V4.X",
    "Не определен.",
    "Адаптер J40C V3X,4.X",
    "Не определен.",                   // 15
    "Тепловодосчетчик R88V V1.X",      // 16
    "Адаптер R88C V1.X",
    "Сервисное устройство R88VC",
    "Программатор R88V.",
    "Тепловодосчетчик R88V V2.X",  // 20
    "Адаптер R88C V2.X",
    "Прошиватель 2618.",
    "Прошиватель 2618 Импульсный.",
    "Тепловодосчетчик R88V V4.X.",  // 24
    "Импульсный тепловодосчетчик R88V V4.X.",
    "Тепловодосчетчик R88V V5X.",
    "Потребляловка",
    "Не определен.",  // 28
    "Не определен.",
    "Счетчик газа R88 V1.X",  // 30
    "Не определен.",
    "Тепловодосчетчик K7/2",  // 32
};

// Decides by the high byte alone. GetModuleCounter asks the device just for these types.
bool TNewNetGk::Multic(uint16_t type) {
  int high = HighByte(type);
  return high == 16 || high == 20 || high == 11;
}

bool TNewNetGk::IncludeDevices(uint16_t type) { return HighByte(type) == 8; }

std::string TNewNetGk::GetDeviceTypeStr(uint16_t type) {
  int high = HighByte(type);
  // Keeps the index inside the table: type 0x1005 has the high byte 16 and takes Texts[20], while
  // 0x2100 has 33 and gets the unknown text.
  if (high > kLastTypeHigh) return kUnknownType;
  return Texts[kFirstTypeText + high];
}

std::string TNewNetGk::GetDeviceConditionStr(uint16_t condition) {
  int high = HighByte(condition);
  // Condition 0x0200 gives "Error"; 0x0400 would land on the first type text, so it is stopped
  // here.
  if (high >= kConditionTexts) return kUnknownCondition;
  return Texts[high];
}
