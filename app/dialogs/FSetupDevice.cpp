/*
 * Shows the stored settings and notes of one device or module and writes the operator's changes
 * back to its register file. Execute stores the record pointers and the IsDevice choice, on which
 * the other methods branch. FormShow blanks the controls, takes the settings from the record in
 * memory and reads notes and pressures from the file. Button1Click checks the time-out, writes the
 * settings and then the notes, and leaves the dialog open, while accepted_ remembers a success for
 * Execute to return. The conditions on Version, FSB and ModuleType govern both showing and
 * writing, so the two sides have to stay in step.
 */
#include "app/dialogs/FSetupDevice.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <vector>

#include "app/dialogs/DialogSupport.h"
#include "components/widgets/FormList.h"
#include "app/register/DataDevice.h"
#include "app/register/DataModule.h"
#include "app/register/RegisterFiles.h"
#include "components/NumberFormat.h"
#include "components/widgets/EditDigital.h"
#include "platform/MessageService.h"
#include "platform/local/LanguageText.h"

namespace {

using dialogs::Named;
using dialogs::Q;

const TLangRow kCaption = {"Setup and notes", "Настройка и описание", "Налагодження та опис"};
const TLangRow kNotes = {"Notes", "Примечание", "Примітка"};
const TLangRow kAccept = {"Accept", "Принять", "Пйняти"};
const TLangRow kClose = {"Close ", "Закрыть ", "Закрити "};
const TLangRow kViewBaza = {"View baza", "Просмотр базы", "Перегляд бази"};
const TLangRow kKindOfArchive = {"Kind of archive", "Вид архива", "Вид архіву"};
const TLangRow kInterval = {"Interval", "Интервальный", "Iнтервальний"};
const TLangRow kAccumulative = {"Accumulative", "Накопительный", "Накопичувальний"};
const TLangRow kShowFsb = {"Show  FS/B  as..", "Отображать FS/B как.. ",
                           "Відображати FS / B як .. "};
const TLangRow kAsBack = {"As back", "Как обратный", "Як зворотний"};
const TLangRow kAsDifference = {"As difference", "Как разница", "Як різниця"};
const TLangRow kVedomost = {"Vedomost", "Ведомость", "Відомість"};
const TLangRow kAddress = {"address ", "адрес ", "адреса "};
const TLangRow kLicevoy = {"personal account ", "лицевой счет ", "особовий рахунок "};
const TLangRow kShowEV2 = {"Display the additional energy", "Отображать дополнительную энергию",
                           "Відображати додаткову енергію"};
const TLangRow kLatencyTab = {"Rotational latency of the answer ", "Время ожидания ответа ",
                              "Час очікування відповіді "};
const TLangRow kLatencyLabel = {"Rotational latency of the answer (mS).",
                                "Время ожидания ответа (мС).", "Час очікування відповіді (мс)."};
const TLangRow kShowAs = {"Show as ", "Отображать как ", "Відображати як "};
const TLangRow kDateOfCheck = {"Date of check ", "Дата поверки ", "Дата повірки "};
const TLangRow kPressure = {"Pressure", "Давление", "Тиск"};

constexpr const char* kNotesSection = "Notes";
constexpr const char* kModuleSection = "Module";
constexpr const char* kApplicationTitle = "NetR88V";

// Overload beside dialogs::Q that first picks the row's text in the current language.
QString Q(const TLangRow& row) { return QString::fromStdString(LanguageText(row)); }

// The memo's lines as a string list takes them: a final line break ends the last line.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo) {
  const QString text = memo.toPlainText();
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  QStringList parts = text.split(QLatin1Char('\n'));
  // Drops one empty part at the end: "a", break, "b", break splits into "a", "b" and "", and gives
  // two lines. Empty parts further up are kept as lines.
  if (parts.back().isEmpty()) parts.removeLast();
  for (QString part : parts) {
    if (part.endsWith(QLatin1Char('\r'))) part.chop(1);
    lines.push_back(part.toStdString());
  }
  return lines;
}

// The tab caption stays empty here; ApplyLanguage sets it on each FormShow.
QWidget* AddPage(QTabWidget* pages, const char* name) {
  auto* page = Named(new QWidget(pages), name);
  pages->addTab(page, QString());
  return page;
}

// A group box filling `page` with two radio buttons, one above the other.
QGroupBox* AddChoice(QWidget* page, const char* name, const char* firstName, QRadioButton*& first,
                     const char* secondName, QRadioButton*& second) {
  auto* group = Named(new QGroupBox(page), name);
  first = Named(new QRadioButton(group), firstName);
  second = Named(new QRadioButton(group), secondName);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(first);
  layout->addWidget(second);
  (new QVBoxLayout(page))->addWidget(group);
  return group;
}

// A line edit that takes at most `limit` typed characters but keeps a longer text it is given.
void SetLimitedText(QLineEdit* edit, const std::string& text, int limit) {
  const QString value = Q(text);
  // The limit goes first because QLineEdit cuts a text that exceeds its maximum length. With a
  // limit of 50, a stored text of 60 characters raises the maximum to 60, while one of 10 leaves
  // it at 50.
  edit->setMaxLength(std::max<int>(limit, static_cast<int>(value.size())));
  edit->setText(value);
}

}  // namespace

// Builds the pages and buttons without their translated texts and without values. Both arrive with
// FormShow, so the one dialog object can serve another record or language at the next showing.
TFSetupDevice::TFSetupDevice(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FSetupDevice"));
  AddForm(this);
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PageControl1->setTabPosition(QTabWidget::South);
  layout->addWidget(PageControl1);

  TabSheet1 = AddPage(PageControl1, "TabSheet1");
  GBNotes = Named(new QGroupBox(TabSheet1), "GBNotes");
  Memo1 = Named(new QPlainTextEdit(GBNotes), "Memo1");
  (new QVBoxLayout(GBNotes))->addWidget(Memo1);
  (new QVBoxLayout(TabSheet1))->addWidget(GBNotes);

  TabSheet2 = AddPage(PageControl1, "TabSheet2");
  GroupBox1 =
      AddChoice(TabSheet2, "GroupBox1", "RadioButton1", RadioButton1, "RadioButton2", RadioButton2);
  TabSheet3 = AddPage(PageControl1, "TabSheet3");
  GBFSB = AddChoice(TabSheet3, "GBFSB", "RadioButton3", RadioButton3, "RadioButton4", RadioButton4);

  TabSheet4 = AddPage(PageControl1, "TabSheet4");
  GroupBox2 = Named(new QGroupBox(TabSheet4), "GroupBox2");
  L_Address = Named(new QLabel(GroupBox2), "L_Address");
  Ed_Address = Named(new QLineEdit(GroupBox2), "Ed_Address");
  Ed_Address->setMaxLength(kAddressLength);
  L_Licevoy = Named(new QLabel(GroupBox2), "L_Licevoy");
  Ed_Licevoy = Named(new QLineEdit(GroupBox2), "Ed_Licevoy");
  Ed_Licevoy->setMaxLength(kLicevoyLength);
  auto* reportLayout = new QVBoxLayout(GroupBox2);
  reportLayout->addWidget(L_Address);
  reportLayout->addWidget(Ed_Address);
  reportLayout->addWidget(L_Licevoy);
  reportLayout->addWidget(Ed_Licevoy);
  ChBShowEV2 = Named(new QCheckBox(TabSheet4), "ChBShowEV2");
  auto* page4Layout = new QVBoxLayout(TabSheet4);
  page4Layout->addWidget(GroupBox2);
  page4Layout->addWidget(ChBShowEV2);

  TabSheet5 = AddPage(PageControl1, "TabSheet5");
  Label1 = Named(new QLabel(TabSheet5), "Label1");
  // Held through a QLineEdit pointer, so FormShow can clear it in one loop with the plain edits.
  EditDigital1 = Named(new TEditDigital(TabSheet5), "EditDigital1");
  auto* page5Layout = new QVBoxLayout(TabSheet5);
  page5Layout->addWidget(Label1);
  page5Layout->addWidget(EditDigital1);
  page5Layout->addStretch();

  TabSheet6 = AddPage(PageControl1, "TabSheet6");
  EdShowAs = Named(new QLineEdit(TabSheet6), "EdShowAs");
  auto* page6Layout = new QVBoxLayout(TabSheet6);
  page6Layout->addWidget(EdShowAs);
  page6Layout->addStretch();

  TabSheet7 = AddPage(PageControl1, "TabSheet7");
  EdDateOfCheck = Named(new QLineEdit(TabSheet7), "EdDateOfCheck");
  auto* page7Layout = new QVBoxLayout(TabSheet7);
  page7Layout->addWidget(EdDateOfCheck);
  page7Layout->addStretch();

  TabSheet8 = AddPage(PageControl1, "TabSheet8");
  auto* page8Layout = new QVBoxLayout(TabSheet8);
  Label2 = Named(new QLabel(TabSheet8), "Label2");
  Label3 = Named(new QLabel(TabSheet8), "Label3");
  Label4 = Named(new QLabel(TabSheet8), "Label4");
  Label5 = Named(new QLabel(TabSheet8), "Label5");
  // Hidden labels take no room in the layout, so the page shows just the pressures that FormShow
  // finds.
  for (QLabel* label : {Label2, Label3, Label4, Label5}) {
    label->hide();
    page8Layout->addWidget(label);
  }
  page8Layout->addStretch();

  auto* buttons = new QHBoxLayout;
  Button1 = Named(new QPushButton(this), "Button1");
  Button2 = Named(new QPushButton(this), "Button2");
  // Keeps Enter in one of the line edits from pressing a button, which would write the file or
  // close the dialog.
  Button1->setAutoDefault(false);
  Button2->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// The records are kept as plain pointers and must stay alive until exec returns. The pointer of
// the kind not chosen may be null, since HasRecord tests the chosen one alone. The result of exec
// is not used: accepted_ is reset here and set by a successful Button1Click, so closing the window
// afterwards still returns true.
bool TFSetupDevice::Execute(bool isDevice, const TR88V_DataDevice* device,
                            const TR88V_DataModule* module) {
  IsDevice = isDevice ? 1 : 0;
  Device = device;
  Module = module;
  accepted_ = false;
  exec();
  return accepted_;
}

void TFSetupDevice::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event, such as restoring the minimized window, must not reload the values over
  // the operator's unsaved edits.
  if (!event->spontaneous()) FormShow();
  dialogs::OpenAtSizeHint(this);
}

// Runs on each FormShow, so a language changed between two showings takes effect without
// rebuilding the dialog.
void TFSetupDevice::ApplyLanguage() {
  setWindowTitle(Q(kCaption));
  const std::array<std::pair<QWidget*, const TLangRow*>, 8> tabs = {{{TabSheet1, &kNotes},
                                                                     {TabSheet2, &kViewBaza},
                                                                     {TabSheet3, &kShowFsb},
                                                                     {TabSheet4, &kVedomost},
                                                                     {TabSheet5, &kLatencyTab},
                                                                     {TabSheet6, &kShowAs},
                                                                     {TabSheet7, &kDateOfCheck},
                                                                     {TabSheet8, &kPressure}}};
  // Tabs are found by their page and not by number, so reordering the pages cannot mix up the
  // captions.
  for (const auto& [page, row] : tabs)
    PageControl1->setTabText(PageControl1->indexOf(page), Q(*row));
  GBNotes->setTitle(Q(kNotes));
  GroupBox1->setTitle(Q(kKindOfArchive));
  GBFSB->setTitle(Q(kShowFsb));
  GroupBox2->setTitle(Q(kVedomost));
  const std::array<std::pair<QAbstractButton*, const TLangRow*>, 7> buttons = {
      {{Button1, &kAccept},
       {Button2, &kClose},
       {RadioButton1, &kInterval},
       {RadioButton2, &kAccumulative},
       {RadioButton3, &kAsBack},
       {RadioButton4, &kAsDifference},
       {ChBShowEV2, &kShowEV2}}};
  for (const auto& [button, row] : buttons) button->setText(Q(*row));
  L_Address->setText(Q(kAddress));
  L_Licevoy->setText(Q(kLicevoy));
  Label1->setText(Q(kLatencyLabel));
}

// Dereferences the chosen record, so callers test HasRecord first.
std::string TFSetupDevice::RegisterFileName() const {
  return IsDevice ? Device->DeviceFolder + "/" + kDeviceRegisterFile
                  : Module->ModuleFolder + "/" + kModuleRegisterFile;
}

// Starts by wiping what the previous record left behind, then enables the controls that apply to
// the present one. Without a record it stops after the blank, translated state and opens no file.
void TFSetupDevice::FormShow() {
  for (QLineEdit* edit : {Ed_Address, Ed_Licevoy, EditDigital1, EdShowAs, EdDateOfCheck})
    edit->clear();
  Memo1->clear();
  ApplyLanguage();
  for (QWidget* page : {TabSheet2, TabSheet3, TabSheet5, TabSheet6, TabSheet7})
    page->setEnabled(false);
  for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
    radio->setEnabled(false);
  for (QLabel* label : {Label2, Label3, Label4, Label5}) label->hide();
  if (!HasRecord()) return;

  // A device uses pages 1, 5, 6 and 7. A module uses pages 1, 2 and 4, and page 3 as well when its
  // FSB is below 6.
  if (IsDevice) {
    Folder = Device->DeviceFolder;
    EditDigital1->setText(QString::number(Device->ReadDataTimeOut));
    EdShowAs->setText(Q(Device->ShowAs));
    EdDateOfCheck->setText(Q(Device->DataGosPoverka));
    for (QWidget* page : {TabSheet1, TabSheet5, TabSheet6, TabSheet7}) page->setEnabled(true);
    for (QWidget* page : {TabSheet2, TabSheet3, TabSheet4}) page->setEnabled(false);
  } else {
    Folder = Module->ModuleFolder;
    TabSheet1->setEnabled(true);
    TabSheet2->setEnabled(true);
    // The cast compares Version as an unsigned 16-bit number: 200 gives no choice, 201 does, and
    // -1 would count as 65535 and give one too. WriteModule applies the same test.
    const bool kindChoice = static_cast<uint16_t>(Module->Version) > 200;
    GroupBox1->setEnabled(kindChoice);
    RadioButton1->setEnabled(kindChoice);
    RadioButton2->setEnabled(kindChoice);
    (Module->Accumulative ? RadioButton2 : RadioButton1)->setChecked(true);
    // From FSB 6 upwards the page stays disabled and WriteModule leaves the "ShowAsBack" key
    // alone.
    if (Module->FSB < 6) {
      TabSheet3->setEnabled(true);
      RadioButton3->setEnabled(true);
      RadioButton4->setEnabled(true);
      (Module->ShowAsBack ? RadioButton3 : RadioButton4)->setChecked(true);
    }
    // The length limits are worked out again for each module, so one raised for a long stored text
    // does not carry over to the next.
    SetLimitedText(Ed_Address, Module->Address, kAddressLength);
    SetLimitedText(Ed_Licevoy, Module->Licevoy, kLicevoyLength);
    TabSheet4->setEnabled(true);
    // The stored state is shown even where the box is disabled and the operator cannot change it.
    ChBShowEV2->setChecked(Module->ShowEV2);
    ChBShowEV2->setEnabled(SecondEnergyChoice());
  }

  // Made anew on each showing, because the reused dialog may now stand for another record with
  // another file.
  RegisterIni.emplace(RegisterFileName());

  // The file holds no line count, so a missing key, read as the empty default, ends the notes:
  // with keys "0" and "1" stored, the loop stops at 2. kMaxNoteLines bounds it in the other case.
  for (int n = 0; n < kMaxNoteLines; ++n) {
    const std::string line = RegisterIni->ReadString(kNotesSection, std::to_string(n), "");
    if (line.empty()) break;
    Memo1->appendPlainText(Q(line));
  }

  // The two arrays run in step: index 2, for example, puts "PC" into Label4. A new key needs a
  // label at the same index.
  const std::array<const char*, 4> pressureKeys = {"PA", "PB", "PC", "PD"};
  const std::array<QLabel*, 4> pressureLabels = {Label2, Label3, Label4, Label5};
  for (size_t i = 0; i < pressureKeys.size(); ++i) {
    const float value =
        static_cast<float>(RegisterIni->ReadFloat(kModuleSection, pressureKeys[i], 0));
    // A missing key reads as the default 0 and is treated like a stored 0: its label stays hidden.
    if (value == 0) continue;
    pressureLabels[i]->setText(
        Q(std::string(pressureKeys[i]) + "=" + FloatToStrF(value, ffFixed, 5, 2) + "Mpa"));
    pressureLabels[i]->show();
  }
}

// Leaves `value` untouched on failure. The message quotes the text as typed, and the box keeps it,
// so the operator can correct it.
bool TFSetupDevice::ReadTimeOut(int32_t& value) {
  const std::string text = EditDigital1->text().toStdString();
  const std::optional<int32_t> parsed = StrToInt(text);
  if (!parsed) {
    platform::ShowMessage("'" + text + "' is not a valid integer value", kApplicationTitle,
                          platform::MsgButtons::OK, platform::MsgIcon::Error);
    return false;
  }
  value = *parsed;
  return true;
}

// The chain stops at the first failed write, so the later keys are not tried and the caller gets
// false.
bool TFSetupDevice::WriteDevice(platform::IniFile& ini, int32_t timeOut) {
  return ini.WriteInteger("DeviceConnect", "ReadDataTimeOut", timeOut) &&
         ini.WriteString("DeviceInfo", "ShowAs", EdShowAs->text().toStdString()) &&
         ini.WriteString("DeviceInfo", "DataGosPoverka", EdDateOfCheck->text().toStdString());
}

bool TFSetupDevice::WriteModule(platform::IniFile& ini) {
  // A module with Version 200 or below is written as not accumulative, whatever its disabled
  // buttons show. Version 201 with RadioButton2 checked gives true.
  const bool accumulative =
      static_cast<uint16_t>(Module->Version) > 200 && RadioButton2->isChecked();
  if (!ini.WriteBool(kModuleSection, "Accumulative", accumulative)) return false;
  // One button is enough to read the pair: RadioButton3 checked stores true, and RadioButton4
  // checked means RadioButton3 is not, which stores false.
  if (Module->FSB < 6 && !ini.WriteBool(kModuleSection, "ShowAsBack", RadioButton3->isChecked()))
    return false;
  if (!ini.WriteString(kModuleSection, "Address", Ed_Address->text().toStdString()) ||
      !ini.WriteString(kModuleSection, "Licevoy", Ed_Licevoy->text().toStdString()))
    return false;
  // Where the box is not offered the key is skipped, so a value already in the file is kept.
  if (SecondEnergyChoice() && !ini.WriteBool(kModuleSection, "ShowEV2", ChBShowEV2->isChecked()))
    return false;
  return true;
}

bool TFSetupDevice::WriteNotes(platform::IniFile& ini) {
  const std::vector<std::string> lines = MemoLines(*Memo1);
  // Old notes go first, since writing alone would replace just the keys in use. If five lines
  // shrink to two, keys "2" to "4" would otherwise remain and come back at the next showing.
  if (!ini.EraseSection(kNotesSection)) return false;
  for (size_t n = 0; n < lines.size(); ++n)
    if (!ini.WriteString(kNotesSection, std::to_string(n), lines[n])) return false;
  return true;
}

// One test for both enabling the box and writing its key. Version 401 with type 7 passes, while
// Version 400 or type 6 fails. Needs a non-null Module, so it is called on the module branch only.
bool TFSetupDevice::SecondEnergyChoice() const {
  return static_cast<uint16_t>(Module->Version) > 400 && Module->ModuleType > 6;
}

bool TFSetupDevice::HasRecord() const { return IsDevice ? Device != nullptr : Module != nullptr; }

// Writes the file but does not close the dialog, so the operator may go on editing and press
// again.
void TFSetupDevice::Button1Click() {
  if (!HasRecord()) return;
  // Has to follow the HasRecord test, because RegisterFileName reads the folder from the record.
  RegisterIni.emplace(RegisterFileName());
  int32_t timeOut = 0;
  // The one value that can be refused is checked before the first write, so a bad number leaves
  // the settings and notes in the file as they were. For a module the time-out stays 0 and is not
  // used.
  if (IsDevice && !ReadTimeOut(timeOut)) return;
  // The notes are written last, and only after the settings succeeded; a failure in either part
  // leads to the message below.
  const bool written =
      (IsDevice ? WriteDevice(*RegisterIni, timeOut) : WriteModule(*RegisterIni)) &&
      WriteNotes(*RegisterIni);
  if (!written) {
    platform::ShowMessage("Unable to write to " + RegisterIni->FileName(), kApplicationTitle,
                          platform::MsgButtons::OK, platform::MsgIcon::Error);
    return;
  }
  // Not reset by a later failed press: the file has changed once, and Execute's caller has to
  // learn of it.
  accepted_ = true;
}

// Ends exec. Execute still returns accepted_, so closing this way after a successful write counts
// as accepted.
void TFSetupDevice::Button2Click() { reject(); }
