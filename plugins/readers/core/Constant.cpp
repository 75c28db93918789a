// The member's constant (a constant temperature, "TConst" or "TD"): after the archives, 4
// bytes of the device structure are read on the direct link; the float is written to the
// module register file and into the module record, then the error archives follow.
#include "app/register/DataModule.h"
#include "app/register/RegisterFiles.h"
#include "components/LittleEndian.h"
#include "devcom/readers/FlashMap.h"
#include "platform/IniFile.h"
#include "platform/PluginNames.h"
#include "plugins/readers/core/ReaderForm.h"

namespace readers {
namespace {

constexpr uint8_t kConstantBytes = 4;

}  // namespace

void TReaderForm::RequestConstant() {
  const ConstantRead& c = *member_.constant;
  uint32_t structure = static_cast<uint32_t>(DirectFlashMap()[flashmap::kInfoBlock]);
  uint32_t offset = c.offset;
  if (Adapter()) {
    structure = AdapterTable.Base() + AdapterTable.Offset(SPointerLoginFlash::kOffDeviceStruct);
    offset += c.adapterShift;
  }
  const uint32_t address =
      structure + c.moduleStride * static_cast<uint32_t>(Module->ModuleNumber) + offset;
  NewNetGk_6x61.OnReceiveExecuted =
      TNewNetGk::TReceiveExecutedEvent::Of<&TReaderForm::NewNetGk_6x61ReceiveExecuted>(this);
  Expect(Awaiting::Constant);
  NewNetGk_6x61.ReadFlashLarge(address, kConstantBytes);
}

void TReaderForm::NewNetGk_6x61ReceiveExecuted(int16_t length, const uint8_t* buffer) {
  if (!Takes(Awaiting::Constant)) return;
  uint8_t bytes[kConstantBytes] = {};
  if (buffer)
    for (int i = 0; i < kConstantBytes && i < length; ++i) bytes[i] = buffer[i];
  const float value = LoadLEFloat(bytes);
  platform::IniFile registerFile(platform::JoinPath(Module->ModuleFolder, kModuleRegisterFile));
  registerFile.WriteFloat("Module", member_.constant->key, static_cast<double>(value));
  if (member_.constant->field == ConstantField::TD) Module->TD = value;
  else Module->TConst = value;
  StartErrorArchives();
}

}  // namespace readers
