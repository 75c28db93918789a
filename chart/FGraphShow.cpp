/*
 * Shows a grid's value columns as a line chart with a tick box per line. The window is built once
 * and refilled when shown: ShowGraph stores the grid and the module, and showEvent leads to
 * FormShow, which clears the last chart and adds axes, lines, boxes and date labels in that order.
 * The date labels are the window's own scene items and are placed again when the plot area
 * changes. Printing and saving share PaintChart, which renders the scene as it stands, hidden
 * lines left out.
 */
#include "chart/FGraphShow.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <fstream>
#include <limits>

#include "app/register/DataModule.h"
#include "chart/ChartLines.h"
#include "chart/DateLabels.h"
#include "chart/WmfPaintDevice.h"
#include "platform/MessageService.h"
#include "platform/local/LanguageText.h"

namespace {

const TLangRow kTypeWord = {" type ", " исп. ", " исп. "};

constexpr int kWidth = 754;
constexpr int kHeight = 445;
constexpr int kBottomPanelHeight = 35;
constexpr int kSidePanelWidth = 122;
constexpr int kBoxPanelHeight = 288;
constexpr int kBoxLeft = 5;
constexpr int kBoxTop = 5;
constexpr int kBoxGap = 2;
// The date labels stand this far below the plot area, in the room the axis keeps for its
// own (hidden) labels.
constexpr double kDateLabelTop = 5;
const QColor kLegendColor(192, 192, 192);

QString Q(const std::string& text) { return QString::fromStdString(text); }

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QFrame* LoweredPanel(QWidget* parent, const char* name) {
  auto* panel = Named(new QFrame(parent), name);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  return panel;
}

// The chart's caption: "№", the serial number, the type word between blanks, the module type.
std::string ChartCaption(const TR88V_DataModule& module) {
  // The type word brings blanks of its own, so they come out double: serial 12345 of type 2 gives
  // "№12345  type  2" in English. TitleMarkup exists to keep such runs of blanks.
  return "№" + std::to_string(module.SerialDevice) + " " + LanguageText(kTypeWord) + " " +
         std::to_string(module.ModuleType);
}

// The chart lays its title out as rich text; the caption's blanks are kept as they are.
QString TitleMarkup(const QString& caption) {
  return QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(caption.toHtmlEscaped());
}

}  // namespace

// Builds the fixed parts only. The 1 x 1 grid is a placeholder until ShowGraph copies in a real
// one.
TFGraphShow::TFGraphShow() : Grid(1, 1) {
  setObjectName(QStringLiteral("FGraphShow"));
  setWindowTitle(QStringLiteral("FGraphShow"));
  resize(kWidth, kHeight);

  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("TChart"));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setBackgroundVisible(true);
  chart->legend()->setBrush(kLegendColor);
  // The view takes ownership of the chart and is itself a child of the window.
  Chart1 = Named(new QChartView(chart, this), "Chart1");

  Panel1 = LoweredPanel(this, "Panel1");
  Panel1->setFixedHeight(kBottomPanelHeight);
  BitBtn1 = Named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                  QStringLiteral("&Close"), Panel1),
                  "BitBtn1");
  BitBtn1->setGeometry(8, 6, 75, 25);

  Panel2 = Named(new QWidget(this), "Panel2");
  Panel2->setFixedWidth(kSidePanelWidth);
  Panel3 = LoweredPanel(Panel2, "Panel3");
  Panel3->setFixedHeight(kBoxPanelHeight);
  Panel4 = LoweredPanel(Panel2, "Panel4");
  SpeedButton1 = Named(new QToolButton(Panel4), "SpeedButton1");
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  SpeedButton1->setGeometry(4, 3, 116, 20);
  SpeedButton3 = Named(new QToolButton(Panel4), "SpeedButton3");
  SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  SpeedButton3->setGeometry(4, 27, 116, 20);

  auto* side = new QVBoxLayout(Panel2);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(0);
  side->addWidget(Panel3);
  side->addWidget(Panel4, 1);
  auto* top = new QHBoxLayout;
  top->setSpacing(0);
  top->addWidget(Chart1, 1);
  top->addWidget(Panel2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(top, 1);
  layout->addWidget(Panel1);

  // Resizing the window or relaying the chart moves the plot area, and labels placed by hand would
  // otherwise stay behind.
  connect(chart, &QChart::plotAreaChanged, this, [this] { PlaceDateLabels(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

TFGraphShow::~TFGraphShow() = default;

// Copies the grid, so the caller may change its own afterwards, but keeps just a pointer to the
// module, which has to stay alive as long as the window can be shown.
void TFGraphShow::ShowGraph(const TR88V_DataModule& module, const TStringGridModel& grid) {
  Grid = grid;
  DataModule = &module;
  Language = module.Language;
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  show();
}

void TFGraphShow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimized window is
  // restored. Rebuilding then would tick every box again.
  if (!event->spontaneous()) FormShow();
}

// The order counts: AddSeries attaches to the axes already in the chart, AddSeriesBoxes reads the
// series, and PlaceDateLabels needs the X axis and its range.
void TFGraphShow::FormShow() {
  if (!DataModule) return;
  const QString caption = Q(ChartCaption(*DataModule));
  setWindowTitle(caption);
  Chart1->chart()->setTitle(TitleMarkup(caption));
  ClearSeries();
  const std::vector<TChartLine> lines = ChartLines(Grid, DataModule->ModuleType);
  AddAxes(lines);
  AddSeries(lines);
  AddSeriesBoxes();
  PlaceDateLabels();
}

// Leaves the chart without boxes, lines, labels and axes. The pointers in ChartSeries are cleared
// because removeAllSeries deletes the series they point to.
void TFGraphShow::ClearSeries() {
  for (QCheckBox*& box : SeriesBoxes) {
    delete box;
    box = nullptr;
  }
  ChartSeries.fill(nullptr);
  for (QGraphicsSimpleTextItem* label : dateLabels_) delete label;
  dateLabels_.clear();
  QChart* chart = Chart1->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    // removeAxis hands ownership back to the caller, so the axis has to be deleted here.
    chart->removeAxis(axis);
    delete axis;
  }
}

void TFGraphShow::AddAxes(const std::vector<TChartLine>& lines) {
  QChart* chart = Chart1->chart();
  auto* axisX = new QCategoryAxis;
  axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  const int firstRow = 1;
  const int lastRow = Grid.RowCount() - 1;
  axisX->setStartValue(firstRow);
  // At least one row wide: a grid with a single data row, or none, gets 1 to 2. PlaceDateLabels
  // divides by this width.
  axisX->setRange(firstRow, std::max(lastRow, firstRow + 1));

  // Starts inverted, so the first point sets both ends, and low > high afterwards means that no
  // line has a point.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const TChartLine& line : lines) {
    for (const QPointF& point : line.Points) {
      low = std::min(low, point.y());
      high = std::max(high, point.y());
    }
  }
  if (low > high) low = 0, high = 1;
  // A flat line needs some height to be drawn in: a constant 5 gives 4 to 6 before the rounding to
  // nice numbers.
  if (low == high) low -= 1, high += 1;
  auto* axisY = new QValueAxis;
  axisY->setRange(low, high);
  axisY->applyNiceNumbers();

  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  // The axis keeps the room of its labels under the plot, but the window writes them.
  axisX->setLabelsColor(Qt::transparent);
}

// Slot 0 of ChartSeries stays empty; line k goes to slot k + 1, the number of its grid column.
// ChartLines returns at most 15 lines, so the last slot used is 15.
void TFGraphShow::AddSeries(const std::vector<TChartLine>& lines) {
  QChart* chart = Chart1->chart();
  const QList<QAbstractAxis*> axes = chart->axes();
  for (size_t k = 0; k < lines.size(); ++k) {
    auto* series = new QLineSeries;
    series->setName(Q(lines[k].Title));
    // A series can be attached to an axis only when both are in the chart, so it is added first.
    chart->addSeries(series);
    for (QAbstractAxis* axis : axes) series->attachAxis(axis);
    ChartSeries[k + 1] = series;
  }
  // With every series, axis and legend entry in place the plot area is laid out once; then
  // each series takes all its points at once and is laid out once, not once per point.
  if (chart->layout()) chart->layout()->activate();
  for (size_t k = 0; k < lines.size(); ++k) ChartSeries[k + 1]->replace(DrawnPoints(lines[k].Points));
}

void TFGraphShow::AddSeriesBoxes() {
  for (int k = 0; k < kMaxChartLines; ++k) {
    QLineSeries* series = ChartSeries[static_cast<size_t>(k + 1)];
    // The slots are filled from 1 without gaps, so the first empty one ends the list.
    if (!series) break;
    auto* box = new QCheckBox(series->name(), Panel3);
    box->setObjectName(QStringLiteral("SeriesBox%1").arg(k));
    box->setProperty("Tag", k);
    // Ticked before the signal is connected, so that building the box does not call
    // SeriesBoxClick.
    box->setChecked(true);
    const int height = box->sizeHint().height();
    // Boxes are stacked by their own height: at 20 pixels their tops are 5, 27, 49 and so on.
    box->setGeometry(kBoxLeft, k * (height + kBoxGap) + kBoxTop, Panel3->width() - kBoxLeft, height);
    // A child added to a parent that is already visible stays hidden until it is shown.
    box->show();
    connect(box, &QCheckBox::toggled, this, [this, k] { SeriesBoxClick(k); });
    SeriesBoxes[static_cast<size_t>(k)] = box;
  }
}

// Runs at the end of FormShow and on each change of the plot area, so it replaces the labels it
// made before.
void TFGraphShow::PlaceDateLabels() {
  QChart* chart = Chart1->chart();
  const QList<QAbstractAxis*> horizontal = chart->axes(Qt::Horizontal);
  auto* axisX = horizontal.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(horizontal.front());
  // The plot area can also change while the chart has no axes, as before the first FormShow.
  if (!axisX) return;
  const QRectF plot = chart->plotArea();
  const double low = axisX->min(), span = axisX->max() - axisX->min();
  // Linear from the axis range to the plot: with rows 1 to 745 on a plot 372 wide starting at 50,
  // row 187 stands at 186 / 744 x 372 + 50 = 143.
  const auto xOfRow = [&](int row) { return plot.left() + (row - low) / span * plot.width(); };
  const QFont font = axisX->labelsFont();
  // Written as the value axis writes its labels.
  const QList<QAbstractAxis*> vertical = chart->axes(Qt::Vertical);
  const QBrush brush = vertical.isEmpty() ? palette().windowText() : vertical.front()->labelsBrush();
  const QMarginsF margins = chart->margins();
  const std::vector<TDateLabel> labels =
      LayoutDateLabels(Grid, xOfRow, QFontMetricsF(font), margins.left(), chart->size().width() - margins.right());

  // A tick and grid line at each labelled row.
  QStringList texts;
  for (const TDateLabel& label : labels) texts.append(label.Text);
  // Changing the categories can lay the chart out anew and so call this method again. Leaving
  // equal texts alone brings that to an end.
  if (axisX->categoriesLabels() != texts) {
    for (const QString& old : axisX->categoriesLabels()) axisX->remove(old);
    // The axis accepts a category only if it ends above the one before; the labels come in rising
    // row order, which fits.
    for (const TDateLabel& label : labels) axisX->append(label.Text, label.Row);
  }
  for (QGraphicsSimpleTextItem* label : dateLabels_) delete label;
  dateLabels_.clear();
  for (const TDateLabel& label : labels) {
    // As a child of the chart the text belongs to its scene, so PaintChart puts it on paper and
    // into the metafile too.
    auto* item = new QGraphicsSimpleTextItem(label.Text, chart);
    item->setData(0, QString::fromLatin1(kDateLabelTag));
    item->setFont(font);
    item->setBrush(brush);
    item->setPos(label.Left, plot.bottom() + kDateLabelTop);
    dateLabels_.push_back(item);
  }
}

// The index counts boxes from 0 while the line's slot is one higher. Hiding a line leaves the axis
// ranges as AddAxes set them.
void TFGraphShow::SeriesBoxClick(int index) {
  if (index < 0 || index >= kMaxChartLines) return;
  QCheckBox* box = SeriesBoxes[static_cast<size_t>(index)];
  QLineSeries* series = ChartSeries[static_cast<size_t>(index + 1)];
  if (box && series) series->setVisible(box->isChecked());
}

// Scales the whole scene into the target without distorting it; a target of other proportions
// keeps an unused strip.
void TFGraphShow::PaintChart(QPainter& painter, const QRectF& target) {
  Chart1->scene()->render(&painter, target, Chart1->sceneRect(), Qt::KeepAspectRatio);
}

void TFGraphShow::SpeedButton1Click() {
  QPrintPreviewDialog preview(this);
  preview.setObjectName(QStringLiteral("ChartPreviewDialog"));
  // Emitted each time the preview needs its pages, for instance after a change of paper, so the
  // size is taken from the printer on every call.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
    QPainter painter(printer);
    // The painter's origin is the corner of the printable area, so the target starts at (0, 0) and
    // takes just that area's size.
    PaintChart(painter, QRectF(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size()));
  });
  preview.exec();
  Chart1->update();
}

// Returns false when the file cannot be opened or written completely; the caller shows the
// message.
bool TFGraphShow::SaveMetafile(const std::string& path) {
  const QSize size = Chart1->size();
  TWmfPaintDevice device(size);
  {
    // The block ends the painter, and with it the recording, before the bytes are fetched from the
    // device.
    QPainter painter(&device);
    PaintChart(painter, QRectF(QPointF(0, 0), size));
  }
  const std::vector<uint8_t> bytes = device.Metafile();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test, because buffered bytes may fail to reach the disk only at this point.
  file.close();
  return file.good();
}

void TFGraphShow::SpeedButton3Click() {
  // Made at the first save: a file dialog starts watching folders on threads of its own.
  if (!SaveDialog1) {
    SaveDialog1 = Named(new QFileDialog(this), "SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "trend" is saved as "trend.wmf".
    SaveDialog1->setDefaultSuffix(QStringLiteral("wmf"));
    SaveDialog1->setNameFilters({QStringLiteral("WMF (*.wmf)"), QStringLiteral("All (*)")});
  }
  // A cancelled dialog writes nothing and shows no message.
  if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
  const std::string path = SaveDialog1->selectedFiles().front().toStdString();
  if (!SaveMetafile(path))
    platform::ShowMessage("Cannot create file \"" + path + "\".", "Error", platform::MsgButtons::OK,
                          platform::MsgIcon::Error);
}
