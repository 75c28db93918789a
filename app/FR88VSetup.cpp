/*
 * Builds a set-up dialog that hands its result over only through its controls and the global
 * Language. The constructor creates and lays out the controls with their default marks, and each
 * program-made show then runs FormShow, which fills the port list, presets values for a missing
 * configuration file and sets the texts. Language is the one value written while the dialog is
 * open, so a click on a language button stays in force after Cancel too. OK and Cancel just close
 * the dialog: the typed folders and time-out are neither checked nor saved here.
 */
#include "app/FR88VSetup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <filesystem>

#include "app/Configuration.h"
#include "app/FormHelpers.h"
#include "app/MainTexts.h"
#include "app/dialogs/VqCheckListDevicePresence.h"
#include "app/register/Globals.h"
#include "components/widgets/EditDigital.h"
#include "components/widgets/FormList.h"
#include "devcom/serial/VqExistsDevName.h"

namespace {
// The parent owns the new widget and deletes it, so the member pointers need no clean-up. T must
// have a constructor that takes just the parent.
template <typename T>
T* Named(QWidget* parent, const char* name) {
  return dialogs::Named(new T(parent), name);
}
QString Text(const TLangRow& row) { return LangText(row); }
}  // namespace

TFR88VSetup::TFR88VSetup(QWidget* parent)
    : TFR88VSetup(std::make_unique<TVqExistsDevName>(), parent) {}

// Titles and labels stay empty here, except on the two buttons at the bottom; ApplyLanguage
// supplies them at show time, when Language is settled.
TFR88VSetup::TFR88VSetup(std::unique_ptr<TVqExistsDevName> devNames, QWidget* parent)
    : QDialog(parent) {
  setObjectName("FR88VSetup");
  AddForm(this);
  auto* layout = new QVBoxLayout(this);

  GroupBox1 = Named<QGroupBox>(this, "GroupBox1");
  auto* languages = new QHBoxLayout(GroupBox1);
  RadioButton1 = Named<QRadioButton>(GroupBox1, "RadioButton1");
  RadioButton2 = Named<QRadioButton>(GroupBox1, "RadioButton2");
  RadioButton3 = Named<QRadioButton>(GroupBox1, "RadioButton3");
  // Setting the mark from code sends no clicked signal, so this leaves Language as it is; FormShow
  // therefore sets the number and the mark together.
  RadioButton2->setChecked(true);
  for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) languages->addWidget(button);
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
  connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
  layout->addWidget(GroupBox1);

  GroupBox2 = Named<QGroupBox>(this, "GroupBox2");
  auto* paths = new QVBoxLayout(GroupBox2);
  Label1 = Named<QLabel>(GroupBox2, "Label1");
  Edit1 = Named<QLineEdit>(GroupBox2, "Edit1");
  Label2 = Named<QLabel>(GroupBox2, "Label2");
  Edit2 = Named<QLineEdit>(GroupBox2, "Edit2");
  Label3 = Named<QLabel>(GroupBox2, "Label3");
  Edit3 = Named<QLineEdit>(GroupBox2, "Edit3");
  ChBChangingWay = Named<QCheckBox>(GroupBox2, "ChBChangingWay");
  ChBChangingWay->setChecked(true);
  // The list type is spelled out because the controls have different classes, from which no common
  // element type could be deduced.
  for (QWidget* widget : std::initializer_list<QWidget*>{Label1, Edit1, Label2, Edit2, Label3,
                                                         Edit3, ChBChangingWay})
    paths->addWidget(widget);
  layout->addWidget(GroupBox2);

  GroupBox3 = Named<QGroupBox>(this, "GroupBox3");
  auto* ports = new QVBoxLayout(GroupBox3);
  // The list takes over the port finder, so devNames is empty afterwards. Its extra constructor
  // argument is also why it cannot go through Named.
  VqCheckListDevicePresence1 =
      new TVqCheckListDevicePresence(std::move(devNames), GroupBox3);
  VqCheckListDevicePresence1->setObjectName("VqCheckListDevicePresence1");
  ports->addWidget(VqCheckListDevicePresence1);
  layout->addWidget(GroupBox3);

  GroupBox4 = Named<QGroupBox>(this, "GroupBox4");
  auto* range = new QHBoxLayout(GroupBox4);
  // Radio buttons exclude each other within one parent, so these three under GroupBox4 do not
  // disturb the language choice under GroupBox1.
  RadioButton4 = Named<QRadioButton>(GroupBox4, "RadioButton4");
  RadioButton5 = Named<QRadioButton>(GroupBox4, "RadioButton5");
  RadioButton6 = Named<QRadioButton>(GroupBox4, "RadioButton6");
  RadioButton4->setChecked(true);
  for (QRadioButton* button : {RadioButton4, RadioButton5, RadioButton6}) range->addWidget(button);
  layout->addWidget(GroupBox4);

  GroupBox5 = Named<QGroupBox>(this, "GroupBox5");
  auto* tray = new QVBoxLayout(GroupBox5);
  CheckBox5 = Named<QCheckBox>(GroupBox5, "CheckBox5");
  tray->addWidget(CheckBox5);
  layout->addWidget(GroupBox5);

  GroupBox6 = Named<QGroupBox>(this, "GroupBox6");
  auto* timeOut = new QVBoxLayout(GroupBox6);
  EditDigital1 = Named<TEditDigital>(GroupBox6, "EditDigital1");
  // In milliseconds, the unit the group's title names.
  EditDigital1->setText("2000");
  timeOut->addWidget(EditDigital1);
  layout->addWidget(GroupBox6);

  auto* buttons = new QHBoxLayout;
  BitBtn2 = Named<QPushButton>(this, "BitBtn2");
  BitBtn2->setText("OK");
  BitBtn2->setDefault(true);
  BitBtn1 = Named<QPushButton>(this, "BitBtn1");
  BitBtn1->setText("Cancel");
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  layout->addLayout(buttons);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TFR88VSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window; running FormShow for them could overwrite what the user has typed.
  if (!event->spontaneous()) FormShow();
  dialogs::OpenAtSizeHint(this);
}

void TFR88VSetup::FormShow() {
  VqCheckListDevicePresence1->UpDateList(kPortFilter);
  std::error_code error;
  // The overload with an error code does not throw. A check that fails returns false and counts as
  // a missing file, so the presets are applied then as well.
  if (!std::filesystem::exists(ConfigPath, error)) {
    // Must come before ApplyLanguage below, or the texts would appear in the previous language.
    Language = 1;
    RadioButton2->setChecked(true);
    const TR88VFolders folders = DefaultFolders(ProgramFolder);
    Edit1->setText(QString::fromStdString(folders.Lib));
    Edit2->setText(QString::fromStdString(folders.BazaNet));
    Edit3->setText(QString::fromStdString(folders.BazaLoger));
  }
  ApplyLanguage();
  // With no port found the list is empty and item(0) would be null, hence the count check.
  if (VqCheckListDevicePresence1->count() > 0)
    VqCheckListDevicePresence1->item(0)->setCheckState(Qt::Checked);
}

// The three handlers store 0, 1 and 2, the positions of English, Russian and Ukrainian in a
// TLangRow; a new button order must keep these pairs.
void TFR88VSetup::RadioButton1Click() {
  Language = 0;
  ApplyLanguage();
}

void TFR88VSetup::RadioButton2Click() {
  Language = 1;
  ApplyLanguage();
}

void TFR88VSetup::RadioButton3Click() {
  Language = 2;
  ApplyLanguage();
}

// Looks up every row again, since a text already set on a control does not follow a change of
// Language. It changes captions only, so it can run at any time without losing typed folders or
// marks.
void TFR88VSetup::ApplyLanguage() {
  setWindowTitle(Text(kSetupCaptionRow));
  GroupBox1->setTitle(Text(kSetupLanguageRow));
  RadioButton1->setText(Text(kSetupEnglishRow));
  RadioButton2->setText(Text(kSetupRussianRow));
  RadioButton3->setText(Text(kSetupUkrainianRow));
  ChBChangingWay->setText(Text(kSetupChangingWayRow));
  GroupBox2->setTitle(Text(kSetupPathRow));
  Label1->setText(Text(kSetupPathLibRow));
  Label2->setText(Text(kSetupPathNetRow));
  Label3->setText(Text(kSetupPathLogerRow));
  GroupBox3->setTitle(Text(kSetupConnectComRow));
  GroupBox4->setTitle(Text(kSetupShowDataRow));
  RadioButton4->setText(Text(kSetupAllRow));
  RadioButton5->setText(Text(kSetupPreviousMonthRow));
  RadioButton6->setText(Text(kSetupNowMonthRow));
  CheckBox5->setText(Text(kSetupShowInTrayRow));
  GroupBox6->setTitle(Text(kSetupTimeOutRow));
}
