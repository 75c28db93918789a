/*
 * Connects a chart button to a library resolved at run time; each failed step reports through
 * ShowFailure and returns, so the export is called only through a non-null pointer.
 */
#include "plugins/views/common/ChartCall.h"

#include "platform/Library.h"
#include "platform/MessageService.h"
#include "plugins/views/common/ViewerTexts.h"

namespace views {

namespace {
void ShowFailure(const TLangRow& text, const std::string& library) {
  platform::ShowMessage(LanguageText(text) + "\n" + library, LanguageText(texts::kErrorCaption),
                        platform::MsgButtons::OK);
}
}  // namespace

void ShowChart(const std::string& library, TR88V_DataModule* module, TStringGridModel* grid) {
  void* handle = platform::LoadLibrary(library);
  if (!handle) {
    ShowFailure(texts::kNoLibrary, library);
    return;
  }
  // The cast is unchecked: TShowGraph must match the export's real signature and calling
  // convention.
  auto showGraph = reinterpret_cast<TShowGraph>(platform::FindExport(handle, kShowGraphExport));
  if (!showGraph) {
    ShowFailure(texts::kNoFunction, library);
    return;
  }
  showGraph(0, module, grid);
}

}  // namespace views
