// GoToRec on a table whose descriptor lists 100,000 one-byte text fields, against the same
// record size held in one 100,000-byte field (the baseline: the same bytes read and copied
// once). Every byte of the records is a letter, so no field text ends before its width.
// Prints "wide / one field": the cost of measuring and copying each field's text; it stays
// a small constant whatever the field count (a measure that ran past the field to the next
// zero byte made it grow with the count: thousands here).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/BenchSupport.h"
#include "components/TableRecord.h"
#include "components/VqCustomTable.h"

namespace {

constexpr int kFields = 100000;
constexpr int kRecords = 4;

// Makes the table and appends kRecords records of letters ('a' + record number).
void MakeTable(const std::string& folder, const std::string& name, const std::string& fields) {
  TVqCustomTable table;
  table.SetPath(folder);
  table.CreateTable(name, fields);
  table.SetTableName(name);
  table.SetActive(true);
  const std::string letters(kFields, 'x');
  for (int r = 0; r < kRecords; ++r) {
    TTableRecord record(table);
    for (int f = 0; f < table.GetFieldCount(); ++f)
      record.SetText(f, std::string(static_cast<size_t>(table.GetFieldWidth(f)), static_cast<char>('a' + r)));
    record.AppendTo(table);
  }
  table.SetActive(false);
}

void ReadRecords(benchmark::State& state, const std::string& name, size_t expectedTexts) {
  static benchsupport::ScratchFolder folder;
  std::string fields;
  if (name == "Wide") {
    for (int f = 0; f < kFields; ++f) fields += "F" + std::to_string(f) + ",C,1,0,TRUE,";
  } else {
    fields = "F,C," + std::to_string(kFields) + ",0,TRUE";
  }
  if (!std::filesystem::exists(folder.path() + "/" + name + ".VQD")) MakeTable(folder.path(), name, fields);
  TVqCustomTable table;
  table.SetPath(folder.path());
  table.SetTableName(name);
  table.SetReadOnly(true);
  table.SetActive(true);
  for (auto _ : state)
    for (int r = 0; r < kRecords; ++r) table.GoToRec(r);
  // The last record read: every text whole and of its own letter.
  size_t letters = 0;
  for (const std::string& text : table.CurrentRecord)
    letters += static_cast<size_t>(std::count(text.begin(), text.end(), static_cast<char>('a' + kRecords - 1)));
  if (table.CurrentRecord.size() != expectedTexts || letters != static_cast<size_t>(kFields))
    state.SkipWithError("records read wrong");
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void OneFieldRecords(benchmark::State& state) { ReadRecords(state, "One", 1); }
void WideRecords(benchmark::State& state) { ReadRecords(state, "Wide", kFields); }

BENCHMARK(OneFieldRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(WideRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.seconds.count("WideRecords") && reporter.seconds.count("OneFieldRecords"))
    std::printf("GoToRec, %d fields / one field of the same size = %.1f (%.1f us a record)\n",
                kFields, reporter.Ratio("WideRecords", "OneFieldRecords"),
                reporter.seconds["WideRecords"] / kRecords * 1e6);
  return 0;
}
