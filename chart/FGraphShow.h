#pragma once
// TFGraphShow: the chart window. It plots the value columns of a viewer's hour or day grid as
// line series (one per column, at most 15) with a check box per series that shows or hides it,
// shows a print preview of the chart and saves the chart as a placeable Windows metafile.
//
// One window serves the whole process: ShowGraph takes its own copy of the grid (the viewer's
// grid may change or die afterwards) and keeps the module pointer (module records live until
// the program ends); the chart is rebuilt each time the hidden window is shown. Closing only
// hides it. Window thread only; owns its controls and its series.
//
// The X axis is labelled with the date texts of a few rows, written whole by the window itself
// (the chart's own axis labels would be cut to the space between ticks) and placed again
// whenever the plot area changes: see DateLabels.h. The axis keeps a tick and grid line at each
// labelled row.

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "components/StringGridModel.h"

class QCheckBox;
class QGraphicsSimpleTextItem;
class QFileDialog;
class QFrame;
class QPainter;
class QPrinter;
class QPushButton;
class QRectF;
class QToolButton;
class TR88V_DataModule;

struct TChartLine;
class QChart;
class QChartView;
class QLineSeries;

class TFGraphShow : public QWidget {
 public:
  TFGraphShow();
  ~TFGraphShow() override;

  // Stores a copy of `grid` and the module, takes the module's language and shows the window;
  // a window that is showing already is only brought to the front and keeps its chart.
  void ShowGraph(const TR88V_DataModule& module, const TStringGridModel& grid);

  // Builds the chart from the stored grid and module (runs when the window is shown).
  void FormShow();
  // Print preview of the chart (modal).
  void SpeedButton1Click();
  // Asks for a file name and saves the chart there as a metafile.
  void SpeedButton3Click();
  // Shows or hides the series of check box `index` as the box says.
  void SeriesBoxClick(int index);

  // Writes the chart as drawn as a placeable Windows metafile; false when the file could not be
  // written.
  bool SaveMetafile(const std::string& path);
  // Draws the chart into `target` of a painter, keeping its proportions.
  void PaintChart(QPainter& painter, const QRectF& target);

  TStringGridModel Grid;                       // copy of the grid last passed in
  const TR88V_DataModule* DataModule = nullptr;  // the module last passed in
  std::array<QLineSeries*, 16> ChartSeries{};  // slots 1..15: the series of the last showing
  std::array<QCheckBox*, 16> SeriesBoxes{};    // slot i belongs to series i + 1

  // The date labels under the X axis carry this text as their item data 0.
  static constexpr const char* kDateLabelTag = "DateLabel";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ClearSeries();
  void AddAxes(const std::vector<TChartLine>& lines);
  void AddSeries(const std::vector<TChartLine>& lines);
  void AddSeriesBoxes();
  // Chooses the labelled rows for the plot area as it is and writes their dates under the axis.
  void PlaceDateLabels();

  QChartView* Chart1;
  QFrame* Panel1;
  QPushButton* BitBtn1;
  QWidget* Panel2;
  QFrame* Panel3;
  QFrame* Panel4;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton3;
  QFileDialog* SaveDialog1 = nullptr;
  std::vector<QGraphicsSimpleTextItem*> dateLabels_;  // owned by the chart
};
