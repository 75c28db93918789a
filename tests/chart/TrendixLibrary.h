#pragma once
// Loads the real Trendix.so from the build's library folder and reaches its window through the
// `_FGraphShow` data export; module records and grids for the tests. Window thread (the test's).

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QLineSeries>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/register/DataModule.h"
#include "chart/TrendixExports.h"
#include "components/StringGridModel.h"
#include "platform/Library.h"
#include "platform/PluginNames.h"
#include "tests/support/TestSupport.h"

// Skips a test under the thread sanitizer: Qt's dialogs and drawing work on Qt's own threads
// (pooled image work, folder reading), whose locking the sanitizer cannot see in the
// uninstrumented Qt.
#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_THREAD_SANITIZER() \
  GTEST_SKIP() << "runs Qt's own threads, which the thread sanitizer cannot see into"
#else
#define SKIP_UNDER_THREAD_SANITIZER() static_cast<void>(0)
#endif

namespace charttest {

class Trendix {
 public:
  Trendix() {
    const char* dir = std::getenv("NETR_BUILD_LIB_DIR");
    const std::string path = platform::JoinPath(dir ? dir : "", kTrendixLibrary);
    void* library = platform::LoadLibrary(path);
    EXPECT_NE(library, nullptr) << path << ": " << platform::LastLoadError();
    showGraph_ = reinterpret_cast<TShowGraph>(platform::FindExport(library, kShowGraphExport));
    window_ = static_cast<QWidget**>(platform::FindExport(library, kFGraphShowExport));
    EXPECT_NE(showGraph_, nullptr);
    EXPECT_NE(window_, nullptr);
  }

  void ShowGraph(TR88V_DataModule& module, const TStringGridModel& grid) {
    showGraph_(0, &module, &grid);
  }
  // The export as a viewer calls it, null arguments included.
  void Call(TR88V_DataModule* module, const TStringGridModel* grid) { showGraph_(0, module, grid); }
  // The chart window, or null before the first showing.
  QWidget* Window() const { return window_ ? *window_ : nullptr; }
  QChartView* View() const { return Window()->findChild<QChartView*>(QStringLiteral("Chart1")); }
  QChart* Chart() const { return View()->chart(); }
  std::vector<QLineSeries*> Series() const {
    std::vector<QLineSeries*> series;
    for (QAbstractSeries* s : Chart()->series()) series.push_back(static_cast<QLineSeries*>(s));
    return series;
  }
  // The series check boxes, top to bottom.
  std::vector<QCheckBox*> Boxes() const {
    QWidget* panel = Window()->findChild<QWidget*>(QStringLiteral("Panel3"));
    std::vector<QCheckBox*> boxes;
    for (QCheckBox* box : panel->findChildren<QCheckBox*>()) boxes.push_back(box);
    std::sort(boxes.begin(), boxes.end(), [](QCheckBox* a, QCheckBox* b) { return a->y() < b->y(); });
    return boxes;
  }
  // Closes the window as its close button does.
  void Close() const { Window()->close(); }

 private:
  TShowGraph showGraph_ = nullptr;
  QWidget** window_ = nullptr;
};

// Answers the next modal dialog of type T with `answer` once it is up, polling the window
// thread's events; a dialog of another type, or none within five seconds, is rejected so the
// test never hangs. Call it right before the click that opens the dialog.
template <typename T>
void AnswerModal(std::function<void(T*)> answer) {
  auto* timer = new QTimer;
  auto* waited = new int(0);
  QObject::connect(timer, &QTimer::timeout, [timer, waited, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<T*>(modal);
    const bool timedOut = ++*waited > 500;
    if (!dialog && !timedOut) return;
    timer->stop();
    timer->deleteLater();
    delete waited;
    if (dialog && modal->isVisible()) {
      answer(dialog);
    } else if (auto* other = qobject_cast<QDialog*>(modal)) {
      ADD_FAILURE() << "no modal dialog of the expected type";
      other->reject();
    }
  });
  timer->start(10);
}

// A module record over an empty folder (every register value at its default).
class Module {
 public:
  Module(int32_t moduleType, uint32_t serial, int32_t language)
      : record_(dir_.path(), dir_.path(), dir_.path(), nullptr, 0) {
    record_.ModuleType = moduleType;
    record_.SerialDevice = serial;
    record_.Language = language;
  }
  TR88V_DataModule& operator*() { return record_; }

 private:
  testsupport::TempDir dir_;
  TR88V_DataModule record_;
};

// A grid from its rows, the heads first; every row as wide as the heads.
inline std::unique_ptr<TStringGridModel> MakeGrid(const std::vector<std::vector<std::string>>& rows) {
  auto grid = std::make_unique<TStringGridModel>(static_cast<int>(rows.front().size()),
                                                 static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      grid->SetCells(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  return grid;
}

}  // namespace charttest
