#include "app/PluginCalls.h"

#include "app/MainTexts.h"
#include "app/PortSlots.h"
#include "app/register/Globals.h"
#include "platform/Library.h"
#include "platform/MessageService.h"
#include "platform/PluginNames.h"

namespace {

void ShowPluginBox(const TLangRow& row, const std::string& path) {
  platform::ShowMessage(LanguageText(row) + "\n" + path, LanguageText(kErrorCaptionRow));
}

void UpdateEnded(void* port, int32_t) { ReleasePort(static_cast<TNewDevCom*>(port)); }

}  // namespace

std::string FamilyPath(const TR88V_DataDevice& device) {
  return platform::JoinPath(PathLib,
                            platform::FamilyLibraryName(static_cast<uint16_t>(device.TypeDevice)));
}

void* LoadPluginExport(void*& library, const std::string& path, const char* exportName,
                       const std::string& shownPath) {
  if (!library) library = platform::LoadLibrary(path);
  if (!library) {
    ShowPluginBox(kNotLibraryRow, shownPath);
    return nullptr;
  }
  void* entry = platform::FindExport(library, exportName);
  if (!entry) ShowPluginBox(kNotFunctionRow, shownPath);
  return entry;
}

TNotification UpdateEndReport(TNewDevCom* port) { return TNotification(&UpdateEnded, port); }
