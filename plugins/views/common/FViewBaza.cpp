/*
 * Builds and runs the viewer window: five tabs, each with a grid, two date edits and a print
 * button, plus a chart button on the Hour and Day tabs. Showing the window gives every tab the
 * same default range, opens the tables, finds the record ranges, fills the grids and closes the
 * tables again. Enter in a date edit repeats the last steps for that tab. Printing and charts work
 * from the filled grids and from the start values and filled cells kept by the last fill, not from
 * the tables. DataModule must be set before the window is shown, since FormShow dereferences it.
 */
#include "plugins/views/common/FViewBaza.h"

#include <QCloseEvent>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/register/DataModule.h"
#include "components/widgets/TextFit.h"
#include "components/widgets/VqStringGrid.h"
#include "platform/PluginNames.h"
#include "plugins/views/common/ChartCall.h"
#include "plugins/views/common/Columns.h"
#include "plugins/views/common/FPreView.h"
#include "plugins/views/common/GuardedFills.h"
#include "plugins/views/common/ViewerTexts.h"

namespace views {

namespace {

// eventFilter maps both Enter keys of the keyboard to this one value before calling RangeKeyUp.
constexpr int kEnterKey = 13;
// The platform's "!99/99/00" mask: day and month digits optional, year digits required.
constexpr const char* kDateMask = "00.00.99;_";

// This array and the two after it are indexed by TTab, so a new or moved tab needs the same change
// in all three.
constexpr const char* kGridNames[] = {"GridCurrent", "GridHour", "GridDay", "GridError", "GridEdit"};
constexpr const char* kEditPrefixes[] = {"MEC", "MEH", "MED", "MEErr", "MEEdit"};
constexpr const TLangRow* kTabTexts[] = {&texts::kTabCurrent, &texts::kTabHour, &texts::kTabDay,
                                         &texts::kTabError, &texts::kTabEdit};

// Valid just for the Current, Hour and Day tabs, whose numbers the two enums share. Check
// IsValueTab first when the tab can be another one.
TValueTab ValueTab(TFViewBaza::TTab tab) { return static_cast<TValueTab>(tab); }
// Relies on the value tabs coming first in TTab, with tabDay the last of them.
bool IsValueTab(TFViewBaza::TTab tab) { return tab <= TFViewBaza::tabDay; }

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// The range controls as the form places them; edits and buttons keep these sizes at least.
constexpr int kControlTop = 3;
constexpr int kBeginLeft = 5;
constexpr int kLastLeft = 61;
constexpr int kPrintLeft = 118;
constexpr int kEditWidth = 51;
constexpr int kEditHeight = 21;
// The gaps come from the form's own positions: 61 - (5 + 51) = 5 here and 118 - (61 + 51) = 6
// before the print button. The chart button starts 146 - 118 = 28 from the print button's left
// edge, one pixel past its width of 27.
constexpr int kLastGap = kLastLeft - (kBeginLeft + kEditWidth);
constexpr int kPrintGap = kPrintLeft - (kLastLeft + kEditWidth);
constexpr int kPrintWidth = 27;
constexpr int kChartOffset = 146 - kPrintLeft;
constexpr int kChartWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kPanelHeight = 28;

// The widest text a date edit can show: each of its places holding the font's widest digit (or
// the blank mark where a digit is missing).
QString WidestDateText(const QFontMetrics& metrics) {
  // Starts from the blank mark, which stays if no digit is wider.
  QChar widest = QLatin1Char('_');
  for (char digit = '0'; digit <= '9'; ++digit)
    if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) widest = QLatin1Char(digit);
  // arg() replaces every %1, so a widest digit of 8 gives 88.88.88.
  return QStringLiteral("%1%1.%1%1.%1%1").arg(widest);
}

// The edit's text as the platform's mask edit kept it: every position in place, an empty one as
// a blank (Qt's text() drops them).
std::string MaskedText(const QLineEdit* edit) {
  // A month with its second digit missing, shown as 05.1_.24, comes back as "05.1 .24"; the later
  // positions do not shift left.
  return edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')).toStdString();
}

}  // namespace

TFViewBaza::TFViewBaza(const TViewerProfile& profile, TFPreView** reportForm)
    : QWidget(nullptr), profile_(profile), reportForm_(reportForm) {
  setObjectName(QStringLiteral("FViewBaza") + QString::fromLatin1(profile.type));
  // Closing just hides the window, so it can be shown again; showEvent then refills it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(profile.width, profile.height);
  // The same DateTimeGk1 writes the date edits, reads them back and is handed to the fills and the
  // report, so these settings reach all of them.
  DateTimeGk1.SetCentury(0);
  DateTimeGk1.SetShowCentury(false);
  DateTimeGk1.SetShowSecond(profile.showSecond);
  BuildControls();
}

// Covers a window destroyed without a close event. Close also runs after the fills and in
// closeEvent, so it has to accept tables that are already closed.
TFViewBaza::~TFViewBaza() { tables_.Close(); }

void TFViewBaza::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1, 1);

  // Object names count from the tab number: TabSheet1 to TabSheet5, SpeedButton1 to SpeedButton5
  // for print, and Panel2 to Panel6, because Panel1 is the strip under the tabs.
  for (int t = 0; t < kTabCount; ++t) {
    const auto tab = static_cast<TTab>(t);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(t + 1));
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->setSpacing(0);

    auto* grid = new TVqStringGrid(sheet);
    grid->setObjectName(kGridNames[t]);
    grid->SetDefaultColumnFloor(100);
    grid->SetRowFloor(20);
    grid->Grid().SetRowCount(2);
    // A value tab has as many columns as the profile lists for it. The Error and Edit tabs have
    // two, and the second gets a wide floor for its event text.
    grid->Grid().SetColCount(IsValueTab(tab) ? static_cast<int>(TabColumns(profile_, ValueTab(tab)).size()) : 2);
    if (!IsValueTab(tab)) grid->SetColumnFloor(1, tab == tabError ? 640 : 631);
    sheetLayout->addWidget(grid, 1);
    grids_[t] = grid;

    auto* panel = new QFrame(sheet);
    panel->setObjectName(QStringLiteral("Panel%1").arg(t + 2));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(28);
    sheetLayout->addWidget(panel);
    for (int k = 0; k < 2; ++k) {
      auto* edit = new QLineEdit(panel);
      edit->setObjectName(QString::fromLatin1(kEditPrefixes[t]) + (k == 0 ? "Begin" : "Last"));
      edit->setInputMask(kDateMask);
      // Lets eventFilter see key releases in the edits without subclassing QLineEdit.
      edit->installEventFilter(this);
      (k == 0 ? begin_ : last_)[t] = edit;
    }
    auto* print = new QToolButton(panel);
    print->setObjectName(QStringLiteral("SpeedButton%1").arg(t + 1));
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The tab is captured by value, since the loop variable is gone by the time the button is
    // clicked.
    connect(print, &QToolButton::clicked, this, [this, tab] { SpeedButtonPrintClick(tab); });
    print_[t] = print;
    // The other tabs get no chart button, so code that uses chart_ must test the entry first.
    if (tab == tabHour || tab == tabDay) {
      auto* chart = new QToolButton(panel);
      chart->setObjectName(tab == tabHour ? "SpeedButton6" : "SpeedButton7");
      chart->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
      connect(chart, &QToolButton::clicked, this,
              [this, tab] { ShowChartOf(tab, platform::ChartLibraryName()); });
      chart_[t] = chart;
    }
    // Reads the tab's edits and buttons, so it has to come after all of them are created.
    PlaceRangeControls(tab);
    PageControl1->addTab(sheet, QString());
    sheets_[t] = sheet;
  }
  // Comes after the loop because a QTabWidget cannot select a page that has not been added.
  PageControl1->setCurrentIndex(profile_.firstTab);

  auto* panel1 = new QFrame(this);
  panel1->setObjectName("Panel1");
  panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel1->setFixedHeight(26);
  layout->addWidget(panel1);
  Button1 = new QPushButton(panel1);
  Button1->setObjectName("Button1");
  Button1->setGeometry(694, 2, 75, 22);
  connect(Button1, &QPushButton::clicked, this, [this] { close(); });
}

void TFViewBaza::PlaceRangeControls(TTab tab) {
  // Each edit as wide as a date needs in the font in use, at least as the form has it; the
  // controls after it move right by as much, keeping the form's gaps.
  const QFontMetrics metrics(begin_[tab]->font());
  // With an edit width of 60, the begin edit covers 5 to 64, the last edit starts at 70, the print
  // button at 136 and the chart button at 164. At the form's width of 51 the results are the
  // form's own 61, 118 and 146.
  const int editWidth = std::max(kEditWidth, LineEditWidthFor(*begin_[tab], WidestDateText(metrics)));
  const int editHeight = std::max(kEditHeight, begin_[tab]->sizeHint().height());
  begin_[tab]->setGeometry(kBeginLeft, kControlTop, editWidth, editHeight);
  // QRect's right() is left + width - 1, hence the + 1 before the gap is added.
  const int lastLeft = std::max(kLastLeft, begin_[tab]->geometry().right() + 1 + kLastGap);
  last_[tab]->setGeometry(lastLeft, kControlTop, editWidth, editHeight);
  const int printLeft = std::max(kPrintLeft, last_[tab]->geometry().right() + 1 + kPrintGap);
  print_[tab]->setGeometry(printLeft, kControlTop, kPrintWidth, kButtonHeight);
  if (chart_[tab]) chart_[tab]->setGeometry(printLeft + kChartOffset, kControlTop, kChartWidth, kButtonHeight);
  auto* panel = begin_[tab]->parentWidget();
  // The form's sizes give 3 + 22 + 3 = 28, which is kPanelHeight; the panel grows once the edit is
  // taller than the buttons.
  panel->setFixedHeight(std::max(kPanelHeight, kControlTop + std::max(editHeight, kButtonHeight) + kControlTop));
}

void TFViewBaza::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Both changes can alter text widths and the edit's size hint, from which the positions are
  // worked out.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    for (int t = 0; t < kTabCount; ++t) PlaceRangeControls(static_cast<TTab>(t));
}

TStringGridModel& TFViewBaza::Grid(TTab tab) { return grids_[tab]->Grid(); }

void TFViewBaza::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Going on here would put the default range back over the dates the user typed, and fill the
  // grids again.
  if (event->spontaneous()) return;  // restored by the desktop, not shown by the plug-in
  const QDate today = QDate::currentDate();
  SDT sdt;
  sdt.day = static_cast<uint8_t>(today.day());
  sdt.month = static_cast<uint8_t>(today.month());
  // The year field is one byte, so it takes the last two digits: 2024 is stored as 24.
  sdt.year = static_cast<uint8_t>(today.year() % 100);
  FormShow(sdt);
}

void TFViewBaza::closeEvent(QCloseEvent* event) {
  tables_.Close();  // FormClose
  QWidget::closeEvent(event);
}

void TFViewBaza::FormShow(const SDT& today) {
  move(40, 40);
  const TR88V_DataModule& m = *DataModule;
  setWindowTitle(Qs("№" + std::to_string(m.SerialDevice) + " " + LanguageText(texts::kCaptionModule) +
                    std::to_string(m.ModuleNumber) + " " + LanguageText(texts::kCaptionType) + " " +
                    std::to_string(m.ModuleType)));

  const TDefaultRange range = DefaultRange(m.ShowDataArhive, today);
  std::string beginText, lastText;
  DateTimeGk1.DateTimeToStrD(range.begin, beginText);
  DateTimeGk1.DateTimeToStrD(range.last, lastText);
  // Each tab has its own range from here on, so a date typed later changes that tab alone. Seconds
  // and edit texts are set together to keep them in agreement.
  for (int t = 0; t < kTabCount; ++t) {
    DateTimeGk1.DateTimeToSec(range.begin, Ranges[t].BeginSec);
    DateTimeGk1.DateTimeToSec(range.last, Ranges[t].LastSec);
    begin_[t]->setText(Qs(beginText));
    last_[t]->setText(Qs(lastText));
  }

  // The heads are written before the tables are opened, so nothing reached from SetCaptions may
  // count on open tables.
  SetCaptions();
  tables_.Open(profile_, m);
  // The tables close whatever the fills raise.
  struct TCloseTables {
    TViewerTables& tables;
    ~TCloseTables() { tables.Close(); }
  } closeTables{tables_};
  // Needs both the seconds set above and the open tables, and must come before the fills, which
  // work from Ranges.
  FindRanges();
  std::array<std::function<void()>, kTabCount> fills;
  // t is captured by value; a reference would leave every callable with the loop's final value.
  for (int t = 0; t < kTabCount; ++t) fills[t] = [this, t] { Fill(static_cast<TTab>(t)); };
  RunFills(profile_.guardFills, fills);
}

// Called on each showing rather than once at construction, so captions and heads are looked up
// anew each time.
void TFViewBaza::SetCaptions() {
  Button1->setText(Qs(LanguageText(texts::kClose)));
  for (int t = 0; t < kTabCount; ++t) PageControl1->setTabText(t, Qs(LanguageText(*kTabTexts[t])));
  const TFillContext context{profile_, *DataModule, tables_, DateTimeGk1};
  for (TTab tab : {tabCurrent, tabHour, tabDay}) SetValueHeads(context, ValueTab(tab), Grid(tab));
  SetEventHeads(Grid(tabError));
  SetEventHeads(Grid(tabEdit));
}

// Covers the value tabs; the fills of the Error and Edit tabs are given their Ranges entry without
// this step. The Current tab takes its rule from the profile, while Hour and Day use
// BeginInclusive.
void TFViewBaza::FindRanges() {
  for (TTab tab : {tabCurrent, tabHour, tabDay}) {
    const TRangeRule rule = tab == tabCurrent ? profile_.currentRule : TRangeRule::BeginInclusive;
    FindRecordRange(tables_.Records(ValueTab(tab)), tab == tabCurrent ? 2 : 1,
                    IntervalLength(ValueTab(tab)), rule, Ranges[tab]);
  }
}

// The tables must be open, and for a value tab FindRanges must have run since its range last
// changed.
void TFViewBaza::Fill(TTab tab) {
  // The columns follow the texts written, also when a fill stops part-way.
  struct TFitColumns {
    TVqStringGrid& grid;
    ~TFitColumns() { grid.FitToText(); }
  } fitColumns{*grids_[tab]};
  const TFillContext context{profile_, *DataModule, tables_, DateTimeGk1};
  switch (tab) {
    case tabCurrent: {
      // Start values and filled cells are kept for Hour and Day, the tabs whose print requests
      // carry them; for Current they are dropped.
      TStartValues unusedStarts;
      TFilledCells unusedFilled;
      FillValueGrid(context, TValueTab::Current, Ranges[tab], Grid(tab), unusedStarts, unusedFilled);
      break;
    }
    case tabHour:
      FillValueGrid(context, TValueTab::Hour, Ranges[tab], Grid(tab), HourStartValues, HourFilledCells);
      break;
    case tabDay:
      FillValueGrid(context, TValueTab::Day, Ranges[tab], Grid(tab), DayStartValues, DayFilledCells);
      break;
    case tabError:
      FillError(tables_.ErrorDevice(), tables_.ErrorModule(), Ranges[tab], DataModule->ModuleNumber,
                profile_.events, DateTimeGk1, EventTexts, Grid(tab));
      break;
    case tabEdit:
      FillEdit(tables_.EditModule(), Ranges[tab], profile_.events, DateTimeGk1, EventTexts, Grid(tab),
               DataModule->TypeDevice);
      break;
    case kTabCount: break;
  }
}

void TFViewBaza::RangeKeyUp(TTab tab, int key) {
  if (key != kEnterKey) return;
  // openEndTabs holds one bit for each value tab; the Error and Edit tabs never have an open end.
  const bool openEnd = IsValueTab(tab) && (profile_.openEndTabs & OpenEnd(ValueTab(tab)));
  const auto typed = ReadTypedRange(DateTimeGk1, MaskedText(begin_[tab]), MaskedText(last_[tab]), openEnd);
  if (!typed) return;  // not a calendar date: the tab keeps its range and rows
  // Must be stored before FindRanges, which turns these seconds into the tab's records. The other
  // value tabs are searched again with their old seconds, but just this tab is refilled.
  Ranges[tab].BeginSec = typed->beginSec;
  Ranges[tab].LastSec = typed->lastSec;
  tables_.Open(profile_, *DataModule);
  FindRanges();
  Fill(tab);
  tables_.Close();
}

// Acts on the release of a key and then passes the event on, so the edit still handles it as
// usual.
bool TFViewBaza::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    for (int t = 0; t < kTabCount; ++t) {
      if (watched != begin_[t] && watched != last_[t]) continue;
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      RangeKeyUp(static_cast<TTab>(t), enter ? kEnterKey : key->key());
      break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The request points at this window's grid and DateTimeGk1, so it must not outlive the window;
// PrepareReport clears its copy when it ends.
TPrintRequest TFViewBaza::PrintRequest(TTab tab) const {
  TPrintRequest request;
  request.DataModule = DataModule;
  // The tab number serves as the report type, so TTab and the rt constants must keep the same
  // order.
  request.ReportType = tab;
  request.Grid = &grids_[tab]->Grid();
  request.DateTimeGk = &DateTimeGk1;
  if (tab == tabHour || tab == tabDay) {
    request.StartValues = tab == tabHour ? HourStartValues : DayStartValues;
    request.Accumulative = DataModule && DataModule->Accumulative;
    request.FilledCells = tab == tabHour ? HourFilledCells : DayFilledCells;
  }
  return request;
}

// The form is created at the first print. With a slot from the caller, it is stored there and used
// again by whoever passes the same slot; without one, this window owns it. The form refers to its
// profile, so the profile must live as long.
TFPreView& TFViewBaza::ReportForm() {
  if (!reportForm_) {
    if (!ownReportForm_) ownReportForm_ = std::make_unique<TFPreView>(profile_);
    return *ownReportForm_;
  }
  if (!*reportForm_) *reportForm_ = new TFPreView(profile_);  // kept while the plug-in is loaded
  return **reportForm_;
}

void TFViewBaza::SpeedButtonPrintClick(TTab tab) {
  if (!profile_.report || !DataModule) return;
  TFPreView& form = ReportForm();
  form.SetRequest(PrintRequest(tab));
  // The result can be ignored, because PrepareReport has already told the user about a failed
  // report.
  form.PrepareReport();
}

void TFViewBaza::ShowChartOf(TTab tab, const std::string& library) {
  const TFilledCells* filled = tab == tabHour ? &HourFilledCells : tab == tabDay ? &DayFilledCells : nullptr;
  // With no filled cells to hide, the chart gets the grid itself and no copy is made.
  if (!filled || filled->empty()) {
    ShowChart(library, DataModule, &Grid(tab));
    return;
  }
  // Filled cells are blanked in a copy, so the chart does not receive them while the window still
  // shows them. The copy ends with this method, so ShowChart must be done with the pointer when it
  // returns.
  TStringGridModel handed = Grid(tab);
  for (const auto& [col, row] : *filled) handed.SetCells(col, row, "");
  ShowChart(library, DataModule, &handed);
}

}  // namespace views
