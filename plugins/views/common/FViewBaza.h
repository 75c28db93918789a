#pragma once
// TFViewBaza: the viewer window of one module (objectName "FViewBaza" + the member's type). Five
// tabs (Current, Hour, Day, Error, Edit), each a grid with a Begin and a Last date edit and a
// print button; the Hour and Day tabs also a chart button. Everything that differs between
// members comes from the profile.
//
// Showing the window (FormShow) places it at 40,40, writes the caption, sets the five tabs to
// the default range of the module's ShowDataArhive, sets the texts and refills every grid.
// Enter in a tab's date edit reads both edits of that tab and refills that tab only; a text that
// is not a date keeps the tab's range. Tables are open only during a refresh. Closing the window
// hides it; the object lives until the plug-in replaces it. Grid columns and date edits are as
// wide as their texts need in the font in use (after every fill, and on a change of font), never
// narrower than the form's sizes.
//
// Window thread only. The module is not owned and must outlive the window. The report form
// belongs to the plug-in (or, without one, to the window).

#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "components/DateTimeGk.h"
#include "plugins/views/common/EventLists.h"
#include "plugins/views/common/Ranges.h"
#include "plugins/views/common/ReportLayout.h"
#include "plugins/views/common/ValueFill.h"
#include "plugins/views/common/ViewerProfile.h"
#include "plugins/views/common/ViewerTables.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TVqStringGrid;
class TR88V_DataModule;

namespace views {

class TFPreView;

class TFViewBaza : public QWidget {
 public:
  // The five tabs, in page order (also the report types 0..4).
  enum TTab : int { tabCurrent, tabHour, tabDay, tabError, tabEdit, kTabCount };

  // `reportForm` is the plug-in's report form variable, made at the first print and kept; without
  // one the window keeps its own report form.
  explicit TFViewBaza(const TViewerProfile& profile, TFPreView** reportForm = nullptr);
  ~TFViewBaza() override;
  TFViewBaza(const TFViewBaza&) = delete;
  TFViewBaza& operator=(const TFViewBaza&) = delete;

  TR88V_DataModule* DataModule = nullptr;

  // The range of each tab (Current, Hour, Day, Error, Edit).
  std::array<TabRange, kTabCount> Ranges;
  // Start values of the Hour and Day counter columns, kept for their reports.
  TStartValues HourStartValues, DayStartValues;
  // Cells of the Hour and Day grids that show "0" for a missing value (empty to totals and chart).
  TFilledCells HourFilledCells, DayFilledCells;
  TEventTexts EventTexts;
  TDateTimeGk DateTimeGk1;

  // FormShow's work: caption, default ranges (from `today`), texts, every grid.
  void FormShow(const SDT& today);
  // The key handler of a tab's two date edits (key 13 = Enter; others do nothing).
  void RangeKeyUp(TTab tab, int key);
  // What a print button hands to the report form for its tab.
  TPrintRequest PrintRequest(TTab tab) const;
  // The print buttons (SpeedButton1..5): the tab's report built and previewed.
  void SpeedButtonPrintClick(TTab tab);
  // The report form, made on first use.
  TFPreView& ReportForm();
  // The chart buttons: the Hour (SpeedButton6) or Day (SpeedButton7) grid to the chart library,
  // its filled cells handed over empty.
  void ShowChartOf(TTab tab, const std::string& library);

  TStringGridModel& Grid(TTab tab);
  QLineEdit* BeginEdit(TTab tab) const { return begin_[tab]; }
  QLineEdit* LastEdit(TTab tab) const { return last_[tab]; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  // Sizes a tab's date edits to the widest date in their font and places its buttons after them.
  void PlaceRangeControls(TTab tab);
  void SetCaptions();
  void FindRanges();
  void Fill(TTab tab);

  const TViewerProfile& profile_;
  TViewerTables tables_;
  TFPreView** reportForm_;
  std::unique_ptr<TFPreView> ownReportForm_;
  QTabWidget* PageControl1 = nullptr;
  QPushButton* Button1 = nullptr;
  std::array<QWidget*, kTabCount> sheets_{};
  std::array<TVqStringGrid*, kTabCount> grids_{};
  std::array<QLineEdit*, kTabCount> begin_{}, last_{};
  std::array<QToolButton*, kTabCount> print_{};
  std::array<QToolButton*, kTabCount> chart_{};  // Hour and Day only
};

}  // namespace views
