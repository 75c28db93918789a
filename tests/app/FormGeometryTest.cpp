// Every window of the program is in the form list, so the main window's geometry memory
// restores the dialogs from "<program>_SP.ini" too.
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "app/FR88VSetup.h"
#include "app/connect/FR88V_NewConnect.h"
#include "app/connect/FR88V_NewConnectLoger.h"
#include "app/dialogs/FGrups.h"
#include "app/dialogs/FPrint.h"
#include "app/dialogs/FSetupDevice.h"
#include "components/widgets/FormStatus.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes a stored width and height for one window, builds that dialog and checks that TFormStatus
// resizes it without being handed the dialog. Each case pairs a section name with a factory, and
// the two are tied by the dialog's object name. The dialog must exist before SetSizePosition runs,
// since only an existing window can be resized.
struct DialogCase {
  const char* name;  // the window's name: its section in the file
  std::function<std::unique_ptr<QDialog>()> make;
};

class FormGeometryTest : public testing::TestWithParam<DialogCase> {};

TEST_P(FormGeometryTest, TheDialogTakesItsStoredSize) {
  testsupport::TempDir folder;
  const std::string file = folder.File("NetR88V_SP.ini");
  testsupport::WriteFile(file, std::string("[") + GetParam().name + "]\nWidth=731\nHeight=517\n");
  std::unique_ptr<QDialog> dialog = GetParam().make();
  // A dialog with another name would not match its section, so this stops the test before a
  // misleading size mismatch.
  ASSERT_EQ(dialog->objectName().toStdString(), GetParam().name);
  TFormStatus status(file);
  // Width and height are switched on separately, and the file holds only these two.
  status.SetSP_Width(true);
  status.SetSP_Height(true);
  status.SetSizePosition();
  EXPECT_EQ(dialog->width(), 731);
  EXPECT_EQ(dialog->height(), 517);
}

template <class Dialog>
DialogCase Case(const char* name) {
  // Stores a factory instead of a dialog because the parameters are set up before the test bodies
  // run, and a Qt widget can't be created without a QApplication.
  return {name, [] { return std::unique_ptr<QDialog>(std::make_unique<Dialog>()); }};
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FormGeometryTest,
                         testing::Values(Case<TFR88VSetup>("FR88VSetup"),
                                         Case<TFR88V_NewConnect>("FR88V_NewConnect"),
                                         Case<TFR88V_NewConnectLoger>("FR88V_NewConnectLoger"),
                                         Case<TFSetupDevice>("FSetupDevice"),
                                         Case<TFGrups>("FGrups"), Case<TFPrint>("FPrint")),
                         [](const testing::TestParamInfo<DialogCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
