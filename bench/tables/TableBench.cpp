// Appends 100,000 records of a 24-byte table and reads them all back: the table engine
// (Insert / FieldPtr / PostBin, GoToRec / FieldPtr), SQLite (prepared statements, one
// transaction) and plain pwrite / pread loops over the same data file. Prints the ratios.
// Goal: the engine reads within 2x the pread loop and beats SQLite at appending and reading.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "components/LittleEndian.h"
#include "components/VqCustomTable.h"

namespace {

constexpr int kRecords = 100000;
constexpr int kRecordSize = 24;
const char kFieldList[] =
    "NumberRecord,C,4,0,false,Date,C,4,0,true,Volume,C,8,0,true,Energy,C,8,0,true";

class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/netr-bench-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~Folder() {
    for (const char* name : {"/H.VQD", "/H.VQB", "/h.db", "/h.db-journal"}) unlink((path_ + name).c_str());
    rmdir(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

// The four values of record n.
struct Values {
  uint32_t number, date;
  uint64_t volume, energy;
};
Values ValuesOf(int n) {
  return {static_cast<uint32_t>(n + 1), static_cast<uint32_t>(3600 * n), uint64_t(n) * 7, uint64_t(n) * 11};
}

void CreateEmptyTable() {
  TVqCustomTable table;
  table.SetPath(TheFolder().path());
  unlink((TheFolder().path() + "/H.VQD").c_str());
  table.CreateTable("H", kFieldList);
}

void AppendWithEngine() {
  TVqCustomTable table;
  table.SetPath(TheFolder().path());
  table.SetTableName("H");
  table.SetActive(true);
  uint8_t values[kRecordSize];
  for (int n = 0; n < kRecords; ++n) {
    const Values v = ValuesOf(n);
    StoreLE32(values, v.number);
    StoreLE32(values + 4, v.date);
    StoreLE64(values + 8, v.volume);
    StoreLE64(values + 16, v.energy);
    table.Insert();
    table.FieldPtr[0] = values;
    table.FieldPtr[1] = values + 4;
    table.FieldPtr[2] = values + 8;
    table.FieldPtr[3] = values + 16;
    table.PostBin();
  }
  table.SetActive(false);
}

void BM_EngineAppend(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CreateEmptyTable();
    state.ResumeTiming();
    AppendWithEngine();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_EngineRead(benchmark::State& state) {
  CreateEmptyTable();
  AppendWithEngine();
  for (auto _ : state) {
    TVqCustomTable table;
    table.SetReadOnly(true);
    table.SetPath(TheFolder().path());
    table.SetTableName("H");
    table.SetActive(true);
    uint64_t sum = 0;
    const int32_t count = table.GetRecordsCount();
    for (int32_t n = 0; n < count; ++n) {
      table.GoToRec(n);
      sum += LoadLE32(table.FieldPtr[0]) + LoadLE32(table.FieldPtr[1]) + LoadLE64(table.FieldPtr[2]) +
             LoadLE64(table.FieldPtr[3]);
    }
    table.SetActive(false);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_PreadRead(benchmark::State& state) {
  CreateEmptyTable();
  AppendWithEngine();
  const std::string path = TheFolder().path() + "/H.VQB";
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    uint8_t record[kRecordSize];
    uint64_t sum = 0;
    for (int n = 0; n < kRecords; ++n) {
      if (pread(fd, record, kRecordSize, off_t{n} * kRecordSize) != kRecordSize) break;
      sum += LoadLE32(record) + LoadLE32(record + 4) + LoadLE64(record + 8) + LoadLE64(record + 16);
    }
    close(fd);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The floor of an unbuffered append: one pwrite per record.
void BM_PwriteAppend(benchmark::State& state) {
  const std::string path = TheFolder().path() + "/H.VQB";
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    uint8_t record[kRecordSize];
    for (int n = 0; n < kRecords; ++n) {
      const Values v = ValuesOf(n);
      StoreLE32(record, v.number);
      StoreLE32(record + 4, v.date);
      StoreLE64(record + 8, v.volume);
      StoreLE64(record + 16, v.energy);
      if (pwrite(fd, record, kRecordSize, off_t{n} * kRecordSize) != kRecordSize) break;
    }
    close(fd);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

sqlite3* OpenDatabase() {
  sqlite3* db = nullptr;
  sqlite3_open((TheFolder().path() + "/h.db").c_str(), &db);
  return db;
}

void AppendWithSqlite() {
  unlink((TheFolder().path() + "/h.db").c_str());
  sqlite3* db = OpenDatabase();
  sqlite3_exec(db, "CREATE TABLE h(number INTEGER, date INTEGER, volume INTEGER, energy INTEGER)",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO h VALUES(?,?,?,?)", -1, &insert, nullptr);
  for (int n = 0; n < kRecords; ++n) {
    const Values v = ValuesOf(n);
    sqlite3_bind_int64(insert, 1, v.number);
    sqlite3_bind_int64(insert, 2, v.date);
    sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(v.volume));
    sqlite3_bind_int64(insert, 4, static_cast<sqlite3_int64>(v.energy));
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void BM_SqliteAppend(benchmark::State& state) {
  for (auto _ : state) AppendWithSqlite();
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_SqliteRead(benchmark::State& state) {
  AppendWithSqlite();
  for (auto _ : state) {
    sqlite3* db = OpenDatabase();
    sqlite3_stmt* select = nullptr;
    // Record by record, as the viewers walk a table by number.
    sqlite3_prepare_v2(db, "SELECT number, date, volume, energy FROM h WHERE rowid = ?", -1, &select, nullptr);
    uint64_t sum = 0;
    for (int n = 1; n <= kRecords; ++n) {
      sqlite3_bind_int64(select, 1, n);
      if (sqlite3_step(select) == SQLITE_ROW)
        for (int c = 0; c < 4; ++c) sum += static_cast<uint64_t>(sqlite3_column_int64(select, c));
      sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_SqliteScan(benchmark::State& state) {
  AppendWithSqlite();
  for (auto _ : state) {
    sqlite3* db = OpenDatabase();
    sqlite3_stmt* select = nullptr;
    // The whole table in one statement, SQLite's fastest way to read every row.
    sqlite3_prepare_v2(db, "SELECT number, date, volume, energy FROM h ORDER BY rowid", -1, &select, nullptr);
    uint64_t sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW)
      for (int c = 0; c < 4; ++c) sum += static_cast<uint64_t>(sqlite3_column_int64(select, c));
    sqlite3_finalize(select);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(BM_EngineAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PwriteAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreadRead)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    auto x = reporter.seconds.find(a), y = reporter.seconds.find(b);
    if (x == reporter.seconds.end() || y == reporter.seconds.end() || y->second == 0) return;
    std::printf("%-16s / %-16s = %.2f\n", a, b, x->second / y->second);
  };
  ratio("BM_EngineRead", "BM_PreadRead");
  ratio("BM_EngineAppend", "BM_SqliteAppend");
  ratio("BM_EngineAppend", "BM_PwriteAppend");
  ratio("BM_EngineRead", "BM_SqliteRead");
  ratio("BM_EngineRead", "BM_SqliteScan");
  return 0;
}
