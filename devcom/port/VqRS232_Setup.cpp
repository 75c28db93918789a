/*
 * Builds the port set-up dialog and runs it once per call of ShowSetupVqRS232. The five settings
 * travel as plain item indexes: Preselect turns a record into box positions, the user changes
 * them, and Chosen reads the positions back. The order of the items in a box is therefore the
 * meaning of a record, so inserting or reordering items changes what existing records say. Label
 * captions are not set in the constructor but fetched when the dialog is shown.
 */
#include "devcom/port/VqRS232_Setup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "devcom/port/VqCOMFlow_language.h"

TFPort_Setup* FPort_Setup = nullptr;

namespace {
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(items);
  return box;
}

QLabel* Label(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// An index outside the items, such as -1, leaves the box with nothing selected, and Chosen returns
// -1 for it unless the user picks an item.
void SelectIndex(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  if (index >= 0 && index < box->count()) box->setCurrentText(box->itemText(index));
}
}  // namespace

TFPort_Setup::TFPort_Setup(QWidget* parent) : QDialog(parent) {
  setObjectName("FPort_Setup");
  setWindowTitle("FPort_Setup");
  QFont font("MS Sans Serif");
  font.setPointSize(8);
  setFont(font);

  GB_PortDev = new QGroupBox("GB_PortDev", this);
  GB_PortDev->setObjectName("GB_PortDev");
  Ed_PortDevName = new QLineEdit(GB_PortDev);
  Ed_PortDevName->setObjectName("Ed_PortDevName");
  Ed_PortDevName->setReadOnly(true);
  Lb_Speed = Label(GB_PortDev, "Lb_Speed");
  // A record holds the position, not the rate: Speed 6 means 9600 and Speed 12 means 115200.
  CB_Speed = Combo(GB_PortDev, "CB_Speed",
                   {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                    "38400", "56000", "57600", "115200", "128000", "256000"});
  Lb_DataBits = Label(GB_PortDev, "Lb_DataBits");
  CB_DataBits = Combo(GB_PortDev, "CB_DataBits", {"4", "5", "6", "7", "8"});
  Lb_StopBits = Label(GB_PortDev, "Lb_StopBits");
  CB_StopBits = Combo(GB_PortDev, "CB_StopBits", {"1", "1.5", "2"});
  Lb_Parity = Label(GB_PortDev, "Lb_Parity");
  CB_Parity = Combo(GB_PortDev, "CB_Parity", {"None", "Odd", "Even"});
  Lb_FlowControl = Label(GB_PortDev, "Lb_FlowControl");
  CB_FlowControl =
      Combo(GB_PortDev, "CB_FlowControl", {"None", "CTS", "DTR", "Software", "Custom"});

  auto* group = new QVBoxLayout(GB_PortDev);
  // The layout stacks the widgets in this order; the casts give the list one element type.
  for (QWidget* w : {static_cast<QWidget*>(Ed_PortDevName), static_cast<QWidget*>(Lb_Speed),
                     static_cast<QWidget*>(CB_Speed), static_cast<QWidget*>(Lb_DataBits),
                     static_cast<QWidget*>(CB_DataBits), static_cast<QWidget*>(Lb_StopBits),
                     static_cast<QWidget*>(CB_StopBits), static_cast<QWidget*>(Lb_Parity),
                     static_cast<QWidget*>(CB_Parity), static_cast<QWidget*>(Lb_FlowControl),
                     static_cast<QWidget*>(CB_FlowControl)})
    group->addWidget(w);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedHeight(41);
  BitBtn2 = new QPushButton("OK", Panel1);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setDefault(true);
  BitBtn1 = new QPushButton("Cancel", Panel1);
  BitBtn1->setObjectName("BitBtn1");
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  // Both end exec() in ShowSetupVqRS232; closing the window or pressing Esc counts as Cancel too.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

  auto* form = new QVBoxLayout(this);
  form->addWidget(GB_PortDev);
  form->addWidget(Panel1);
  resize(155, 323);
}

void TFPort_Setup::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TFPort_Setup::FormShow() {
  Lb_Speed->setText(QString::fromUtf8(GetVqMespChar(vqMesSpeed)));
  Lb_DataBits->setText(QString::fromUtf8(GetVqMespChar(vqMesDataBits)));
  Lb_StopBits->setText(QString::fromUtf8(GetVqMespChar(vqMesStopBits)));
  Lb_Parity->setText(QString::fromUtf8(GetVqMespChar(vqMesParity)));
  Lb_FlowControl->setText(QString::fromUtf8(GetVqMespChar(vqMesFlowControl)));
}

void TFPort_Setup::Preselect(const TVqPortConfig& config) {
  SelectIndex(CB_Speed, config.Speed);
  SelectIndex(CB_DataBits, config.DataBits);
  SelectIndex(CB_StopBits, config.StopBits);
  SelectIndex(CB_Parity, config.Parity);
  SelectIndex(CB_FlowControl, config.FlowControl);
}

TVqPortConfig TFPort_Setup::Chosen() const {
  return TVqPortConfig{CB_Speed->currentIndex(), CB_DataBits->currentIndex(),
                       CB_StopBits->currentIndex(), CB_Parity->currentIndex(),
                       CB_FlowControl->currentIndex()};
}

TVqPortConfig* ShowSetupVqRS232(const char* deviceName, const TVqPortConfig* config) {
  // One static record serves all calls: the caller must not delete it, and the next OK overwrites
  // it, so copy what must last.
  static TVqPortConfig kept;
  auto dialog = std::make_unique<TFPort_Setup>();
  dialog->Ed_PortDevName->setText(QString::fromUtf8(deviceName ? deviceName : ""));
  // The dialog made above is destroyed on this return as well, by its unique_ptr.
  if (!config) return nullptr;
  dialog->Preselect(*config);
  // The pointer is set just for the modal loop in exec(), where other window-thread code can run;
  // it is cleared before the dialog is destroyed.
  FPort_Setup = dialog.get();
  int result = dialog->exec();
  FPort_Setup = nullptr;
  // Cancel leaves the kept record as the last OK set it.
  if (result != QDialog::Accepted) return nullptr;
  dialog->PortConfig = dialog->Chosen();
  kept = dialog->PortConfig;
  return &kept;
}
