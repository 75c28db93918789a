// Identity texts, folder names and the family plug-in loading the connection dialogs share.
#include "app/connect/ConnectSupport.h"

#include "app/connect/ConnectTexts.h"
#include "app/register/Globals.h"
#include "components/NumberFormat.h"
#include "devcom/port/NewDevCom.h"
#include "devcom/protocol/NewNetGk.h"
#include "platform/Library.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"

namespace connect_support {

IdentityTexts MakeIdentityTexts(const SIDDevice& identity) {
  IdentityTexts texts;
  texts.TypeText = TNewNetGk::GetDeviceTypeStr(identity.TypeDevice);
  texts.ConditionText = TNewNetGk::GetDeviceConditionStr(identity.Condition);
  texts.IDText = std::to_string(identity.IDDevice);
  texts.SerialText = std::to_string(identity.SerialDevice);
  // Dividing by 100.0 keeps the decimals: a Version of 125 shows as 1.25, or with the separator
  // set.
  texts.VersionText = FloatToStrF(identity.Version / 100.0, ffFixed, 15, 2);
  return texts;
}

// The last line ends without a line break, so a caller that adds to the prompt must begin with
// one.
std::string PromptHead(const IdentityTexts& texts) {
  using namespace connect_texts;
  return LanguageText(kFoundDevice) + ":\n" + LanguageText(kDeviceType) + ": " + texts.TypeText +
         "\n" + LanguageText(kDeviceSerial) + ": №" + texts.SerialText + "\n" +
         LanguageText(kDeviceVersion) + ": №" + texts.VersionText + "\n" +
         LanguageText(kDeviceCondition) + ": " + texts.ConditionText;
}

// Empty slots are skipped, but the table itself must not be null, unlike in SlotOfPort.
TNewDevCom* FindNamedPort(TNewDevCom* const* ports, const std::string& name) {
  for (int32_t slot = 0; slot < kPortSlotCount; ++slot)
    if (ports[slot] && ports[slot]->GetCommNet() == name) return ports[slot];
  return nullptr;
}

int32_t SlotOfPort(TNewDevCom* const* ports, TNewDevCom* port) {
  // A null port is turned away here because it would otherwise match the first empty slot.
  if (!ports || !port) return -1;
  for (int32_t slot = 0; slot < kPortSlotCount; ++slot)
    if (ports[slot] == port) return slot;
  return -1;
}

std::string AdapterFamilyPath() {
  constexpr uint16_t kAdapterFamilyType = 0x1000;
  return platform::JoinPath(PathLib, platform::IdentifyLibraryName(kAdapterFamilyType));
}

void* LoadPluginExport(void*& library, const std::string& path, const char* exportName,
                       const std::string& shownPath) {
  using namespace connect_texts;
  // A handle already held wins over the path: a caller that wants another library must pass a null
  // handle. After a failed load the handle is still null, so the next call tries again.
  if (!library) library = platform::LoadLibrary(path);
  if (!library) {
    platform::ShowMessage(LanguageText(kNotLibrary) + "\n" + shownPath, LanguageText(kErrorCaption));
    return nullptr;
  }
  // The library stays loaded in the caller's handle even when the export is missing, so a later
  // call goes straight to the lookup.
  void* entry = platform::FindExport(library, exportName);
  if (!entry)
    platform::ShowMessage(LanguageText(kNotFunction) + "\n" + shownPath, LanguageText(kErrorCaption));
  return entry;
}

void* LoadFamilyExport(const std::string& path, const char* exportName, void** library) {
  void* handle = nullptr;  // always the library at `path`
  void* entry = LoadPluginExport(handle, path, exportName, path);
  // Stored before the result is known to the caller: a null entry with a handle means the export
  // is missing, without one that the library did not load.
  if (library) *library = handle;
  return entry;
}

}  // namespace connect_support
