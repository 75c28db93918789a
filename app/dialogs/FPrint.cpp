/*
 * Lets the operator pick a start date and turns it into the period block for printing. A date
 * change runs through DateTimePicker2Change, which stores PickedDate and shows the resulting
 * period as text. PeriodBlock is filled in Button1Click alone, so PickedDate can already differ
 * from it while the dialog is open or after it was cancelled.
 */
#include "app/dialogs/FPrint.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/dialogs/DialogSupport.h"
#include "components/widgets/FormList.h"
#include "platform/local/LanguageText.h"

namespace {

using dialogs::Named;
using dialogs::Q;

const TLangRow kCaption = {"Print", "Печать", "Друк"};
const TLangRow kBegin = {"Begin", "Начало ", "Початок "};

const QDate kEarliestDate(2000, 1, 1);
const QDate kLatestDate(2099, 1, 1);

}  // namespace

TFPrint::TFPrint(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FPrint"));
  AddForm(this);
  setModal(true);
  Label3 = Named(new QLabel(this), "Label3");
  DateTimePicker2 = Named(new QDateEdit(this), "DateTimePicker2");
  DateTimePicker2->setCalendarPopup(true);
  DateTimePicker2->setDateRange(kEarliestDate, kLatestDate);
  DateTimePicker2->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  Label5 = Named(new QLabel(this), "Label5");
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label3);
  auto* picker = new QHBoxLayout;
  picker->addWidget(DateTimePicker2, 1);
  picker->addWidget(SpeedButton1);
  layout->addLayout(picker);
  layout->addWidget(Label5);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  layout->addLayout(buttons);

  connect(DateTimePicker2, &QDateEdit::dateChanged, this, [this] { DateTimePicker2Change(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Defined here because destroying the unique_ptr needs the full QPrinter type, which the header
// only forward-declares.
TFPrint::~TFPrint() = default;

void TFPrint::Execute() { exec(); }

QPrinter& TFPrint::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  return *printer_;
}

void TFPrint::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
  dialogs::OpenAtSizeHint(this);
}

void TFPrint::FormShow() {
  Label3->setText(Q(LanguageText(kBegin)));
  setWindowTitle(Q(LanguageText(kCaption)));
  {
    // setDate emits no signal when the date is unchanged, so the signal is blocked and the handler
    // called once by hand below. The period text is thus refreshed on each FormShow, also after a
    // language change.
    const QSignalBlocker block(DateTimePicker2);
    // A null PickedDate marks the first showing; later showings start from the date left by the
    // previous one.
    DateTimePicker2->setDate(PickedDate.isNull() ? DefaultPrintDate(Today()) : PickedDate);
  }
  DateTimePicker2Change();
}

void TFPrint::DateTimePicker2Change() {
  PickedDate = DateTimePicker2->date();
  Label5->setText(Q(PeriodText(PickedDate)));
}

void TFPrint::SpeedButton1Click() {
  // The dialog works on the printer kept by this object, so the choices outlive the local
  // QPrintDialog.
  QPrintDialog setup(&Printer(), this);
  setup.setObjectName(QStringLiteral("PrinterSetupDialog1"));
  setup.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  setup.exec();
}

void TFPrint::Button1Click() {
  FillPeriodBlock(PeriodBlock, DateTimePicker2->date());
  accept();
}
