// Fills a viewer's Hour tab over ten years of hourly records (87,600 rows, 8 value columns: seven
// cumulative counters and a stop time, each a difference to the previous record) and compares it
// with a raw scan of the same table files that reads every record and turns every cell into text.
// The fill runs as Enter in the Hour tab's date edit does: open the tables, find the ranges, fill
// the grid (shown through its Qt model, the window's events processed), close the tables.
// Goal: the fill within 3x the raw scan.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/register/DataModule.h"
#include "bench/support/BenchSupport.h"
#include "components/NumberFormat.h"
#include "components/VqCustomTable.h"
#include "components/WorkTime.h"
#include "plugins/views/common/CommonColumns.h"
#include "plugins/views/common/FViewBaza.h"
#include "plugins/views/common/FieldRead.h"
#include "tests/fixtures/ArchiveTables.h"

namespace {

// Ten years of 365 days, 3650 x 24. The leap days of 2012 and 2016 are not added, so the last
// record is stamped 30.12.19 00:00.
constexpr int kHours = 87600;
constexpr const char* kQuantities[] = {"UA", "UB", "UC", "MA", "MB", "MC", "E"};

using views::TColumn;
// Reads field 1 as a 64-bit count of millionths and shows it with six decimals, so a difference of
// 7000 between two records reads 0.007000.
constexpr TColumn Counter(const char* quantity) {
  return {views::texts::kHeadVolume, {quantity, 1, views::TRead::I64}, views::TShow::Number, 0.000001, 6,
          views::TCounter::Reading};
}
// Grid column 0 is the interval start, 1 to 7 are the counters and 8 is the stop time. The cell
// checks in the fill benchmark rely on these positions.
constexpr TColumn kHour[] = {
    views::columns::kIntervalStart, Counter("UA"), Counter("UB"), Counter("UC"), Counter("MA"),
    Counter("MB"), Counter("MC"), Counter("E"), views::columns::ArchiveStop(views::TRead::U32, views::TCounter::Reading),
};
// The prefix has to match the names the archive writes and the raw scan opens, such as V2DateHour
// and V2UAHour.
constexpr views::TViewerProfile kProfile{
    .type = "BENCH",
    .tablePrefix = "V2",
    .openEndTabs = views::OpenEnd(views::TValueTab::Hour),
    .current = views::columns::kLoggerTemperatureCurrent,
    .hour = kHour,
    .day = kHour,
    .events = views::columns::kMeterEvents,
};

// Ten years of hours from 01.01.10 in a device folder and its module folder.
struct Archive {
  Archive() {
    char pattern[] = "/tmp/netr-bench-views-XXXXXX";
    base = mkdtemp(pattern);
    device = base + "/1&R88";
    module = device + "/#0";
    std::filesystem::create_directories(module);
    const uint32_t start = fixtures::DeviceSeconds(1, 1, 10);
    std::vector<fixtures::TDateRecord> dates;
    // The stamp is the end of the hour: record 1 carries 01:00 of 01.01.10.
    for (int i = 0; i < kHours; ++i) dates.push_back({i + 1, start + 3600u * (i + 1)});
    fixtures::WriteDateTable(device, "V2DateHour", dates);
    for (int k = 0; k < 7; ++k) {
      std::vector<fixtures::TValueRecord> values;
      // Counter k grows by (k + 1) x 1000 an hour, so each column has a difference of its own:
      // 1000 for UA, 7000 for E. A mixed-up column would show in the cell checks.
      for (int i = 0; i < kHours; ++i) values.push_back({i + 1, int64_t{i} * (k + 1) * 1000});
      fixtures::WriteValueTable(module, std::string("V2") + kQuantities[k] + "Hour", kQuantities[k], 8, values);
    }
    std::vector<fixtures::TValueRecord> stops;
    // Grows by 60 s an hour up to 87599 x 60 = 5,255,940, which needs the 4-byte field.
    for (int i = 0; i < kHours; ++i) stops.push_back({i + 1, uint32_t(i) * 60});
    fixtures::WriteValueTable(module, "V2StopHour", "Stop", 4, stops);
  }
  ~Archive() { std::filesystem::remove_all(base); }
  std::string base, device, module;
};

// Written once, at the first call, and read by both benchmarks; the folder is removed at program
// end.
Archive& TheArchive() {
  static Archive archive;
  return archive;
}

// Opening the tables and, at the end of each round, destroying them is timed, as the fill also
// opens and closes its tables.
void BM_RawScan(benchmark::State& state) {
  Archive& archive = TheArchive();
  TDateTimeGk dateTime;
  dateTime.SetShowSecond(true);
  size_t characters = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<TVqCustomTable>> tables;
    auto open = [&](const std::string& folder, const std::string& name) {
      auto table = std::make_unique<TVqCustomTable>();
      table->SetPath(folder);
      table->SetTableName(name);
      table->SetReadOnly(true);
      table->SetActive(true);
      tables.push_back(std::move(table));
    };
    // The order matters: the loop below takes table 0 for the dates, the last one for the stop
    // times and those between for counters.
    open(archive.device, "V2DateHour");
    for (const char* q : kQuantities) open(archive.module, std::string("V2") + q + "Hour");
    open(archive.module, "V2StopHour");
    std::vector<std::string> cells;
    // Room for 87,600 x 9 = 788,400 texts, so no time goes into growing the vector.
    cells.reserve(size_t{kHours} * 9);
    for (int i = 0; i < tables[0]->GetRecordsCount(); ++i) {
      for (size_t t = 0; t < tables.size(); ++t) {
        TVqCustomTable& table = *tables[t];
        table.GoToRec(i);
        if (t == 0) {
          // From the end of the hour back to its start, as the grid shows it: 01:00 becomes 00:00.
          cells.push_back(views::DeviceTimeText(dateTime, views::ReadStamp(table, 1) - 3600));
        } else if (t == tables.size() - 1) {
          cells.push_back(SecToStrWork(views::ReadNumber(table, 1, views::TRead::U32)->integer, true));
        } else {
          // Converts the reading itself; taking differences is work that only the viewer does. The
          // result is used unchecked, which relies on every table holding a value for each record
          // of the date table.
          cells.push_back(FloatToStrF(views::ReadNumber(table, 1, views::TRead::I64)->Value() * 0.000001, ffFixed, 10, 6));
        }
      }
    }
    characters = 0;
    for (const auto& c : cells) characters += c.size();
    // Makes the total count as used, so the compiler cannot drop a round's work.
    benchmark::DoNotOptimize(characters);
  }
  if (characters == 0) state.SkipWithError("the raw scan read nothing");
}

void BM_ViewerHourFill(benchmark::State& state) {
  Archive& archive = TheArchive();
  TR88V_DataModule module(archive.device, archive.module, archive.base, nullptr, 3);
  module.ShowDataArhive = 3;  // today-today: the showing fills nothing
  views::TFViewBaza window(kProfile);
  window.DataModule = &module;
  window.FormShow({15, 3, 14, 0, 0, 0});
  window.show();
  // Both dates lie ten years before the first record, yet the check below expects every row: the
  // profile names the Hour tab in openEndTabs.
  window.BeginEdit(views::TFViewBaza::tabHour)->setText("01.01.00");
  window.LastEdit(views::TFViewBaza::tabHour)->setText("01.01.00");
  for (auto _ : state) {
    window.RangeKeyUp(views::TFViewBaza::tabHour, 13);
    // Inside the timing, so the repainting the fill has asked for is counted.
    QApplication::processEvents();
  }
  const TStringGridModel& grid = window.Grid(views::TFViewBaza::tabHour);
  // Row 0 is the head, hence kHours + 1 rows. Column 7 of row 2 is one step of E, 7000 millionths;
  // column 8 of the last row is one step of the stop time, 60 s.
  const bool moved = grid.RowCount() == kHours + 1 && grid.Cells(0, 1) == "01.01.10 00:00:00" &&
                     grid.Cells(1, 1) == "0.000000" && grid.Cells(7, 2) == "0.007000" &&
                     grid.Cells(8, kHours) == "0:01:00";
  if (!moved) state.SkipWithError("the Hour grid does not hold the expected rows");
}

// MinTime(2) adds "/min_time:2.000" to the reported names, and main looks the results up by those.
BENCHMARK(BM_RawScan)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ViewerHourFill)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before QApplication is made, which loads the platform plugin.
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::printf("Measures: the viewer's Hour tab refill over 87,600 hourly records with 8 value columns,\n"
              "against a raw scan of the same 9 table files converting every cell to text (goal: <= 3x).\n");
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Without a ratio above 0 there is no verdict line.
  if (const double ratio = reporter.Ratio("BM_ViewerHourFill/min_time:2.000", "BM_RawScan/min_time:2.000"); ratio > 0)
    std::printf("BM_ViewerHourFill / BM_RawScan = %.2f (goal <= 3.00: %s)\n", ratio, ratio <= 3 ? "met" : "MISSED");
  return 0;
}
