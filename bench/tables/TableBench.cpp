// Appends every record of a table and reads them all back, record by record, for two tables:
// 100,000 records of 4 fields (24 bytes) and 87,600 records (ten years of hours) of 20 fields
// (136 bytes). Each read sums every field and is checked against the values written.
//
// Readers: the table engine (GoToRec / FieldPtr: it also builds every field's text), a
// buffered stdio loop (fread of one record at a time: the floor a record-by-record reader of
// this file can reach), one pread per record, and SQLite by rowid (the way the viewers walk a
// table) and in one scan. Writers: the engine (Insert / FieldPtr / PostBin), SQLite (prepared,
// one transaction) and one pwrite per record.
//
// The ratios printed at the end are the figures. The engine is meant to beat SQLite:
// EngineRead / SqliteRead and EngineAppend / SqliteAppend below 1. EngineRead / FreadRead is
// what the engine costs over the buffered floor; it has no goal, it shows where time goes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "components/LittleEndian.h"
#include "components/VqCustomTable.h"

namespace {

// A table: its fields' sizes (4 or 8 bytes) and rows.
struct Shape {
  const char* name;
  int rows;
  std::vector<int> sizes;
  int RecordSize() const {
    int total = 0;
    for (int s : sizes) total += s;
    return total;
  }
  std::string FieldList() const {
    std::string list;
    for (size_t f = 0; f < sizes.size(); ++f) {
      if (!list.empty()) list += ',';
      list += "F" + std::to_string(f) + ",C," + std::to_string(sizes[f]) + ",0," + (f == 0 ? "false" : "true");
    }
    return list;
  }
};

// 24 bytes: number, date, volume, energy.
const Shape kNarrow{"4 fields x 100000", 100000, {4, 4, 8, 8}};
// 136 bytes: number, date, 14 four-byte and 4 eight-byte values.
const Shape kWide{"20 fields x 87600", 87600, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8}};
const Shape* const kShapes[] = {&kNarrow, &kWide};
const Shape& ShapeOf(const benchmark::State& state) { return *kShapes[state.range(0)]; }

// Field f of record n.
uint64_t ValueOf(int n, size_t f, int size) {
  const uint64_t v = uint64_t(n) * 7 + f * 3 + 1;
  return size == 4 ? static_cast<uint32_t>(v) : v * 1000003;
}

uint64_t ExpectedSum(const Shape& shape) {
  uint64_t sum = 0;
  for (int n = 0; n < shape.rows; ++n)
    for (size_t f = 0; f < shape.sizes.size(); ++f) sum += ValueOf(n, f, shape.sizes[f]);
  return sum;
}

void Encode(const Shape& shape, int n, uint8_t* record) {
  for (size_t f = 0; f < shape.sizes.size(); ++f) {
    if (shape.sizes[f] == 4) StoreLE32(record, static_cast<uint32_t>(ValueOf(n, f, 4)));
    else StoreLE64(record, ValueOf(n, f, 8));
    record += shape.sizes[f];
  }
}

uint64_t SumRecord(const Shape& shape, const uint8_t* record) {
  uint64_t sum = 0;
  for (int size : shape.sizes) {
    sum += size == 4 ? LoadLE32(record) : LoadLE64(record);
    record += size;
  }
  return sum;
}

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
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

// The shape whose files the folder holds, as the engine and SQLite wrote them (null: none or
// changed since).
const Shape* engineFiles = nullptr;
const Shape* sqliteFile = nullptr;

void CreateEmptyTable(const Shape& shape) {
  engineFiles = nullptr;
  TVqCustomTable table;
  table.SetPath(TheFolder().path());
  unlink(TheFolder().File("H.VQD").c_str());
  table.CreateTable("H", shape.FieldList());
}

// Appends every record; the number of records the table then holds.
int32_t AppendWithEngine(const Shape& shape) {
  TVqCustomTable table;
  table.SetPath(TheFolder().path());
  table.SetTableName("H");
  table.SetActive(true);
  std::vector<uint8_t> record(static_cast<size_t>(shape.RecordSize()));
  for (int n = 0; n < shape.rows; ++n) {
    Encode(shape, n, record.data());
    table.Insert();
    const uint8_t* at = record.data();
    for (size_t f = 0; f < shape.sizes.size(); ++f) {
      table.FieldPtr[f] = at;
      at += shape.sizes[f];
    }
    table.PostBin();
  }
  const int32_t count = table.GetRecordsCount();
  table.SetActive(false);
  return count;
}

// The table files as the engine wrote them.
void PrepareEngineTable(const Shape& shape) {
  if (engineFiles == &shape) return;
  CreateEmptyTable(shape);
  AppendWithEngine(shape);
  engineFiles = &shape;
}

void CheckSum(benchmark::State& state, const Shape& shape, uint64_t sum) {
  static std::map<const Shape*, uint64_t> expected;
  auto it = expected.find(&shape);
  if (it == expected.end()) it = expected.emplace(&shape, ExpectedSum(shape)).first;
  if (sum != it->second) state.SkipWithError("the values read are not the values written");
}

void Finish(benchmark::State& state, const Shape& shape) {
  state.SetItemsProcessed(state.iterations() * shape.rows);
  state.SetLabel(shape.name);
}

// Times `readAll` (returns the sum of every field of every record) and checks each sum.
template <typename ReadAll>
void TimeReads(benchmark::State& state, const Shape& shape, ReadAll readAll) {
  for (auto _ : state) CheckSum(state, shape, readAll());
  Finish(state, shape);
}

void BM_EngineAppend(benchmark::State& state) {
  const Shape& shape = ShapeOf(state);
  for (auto _ : state) {
    state.PauseTiming();
    CreateEmptyTable(shape);
    state.ResumeTiming();
    if (AppendWithEngine(shape) != shape.rows) state.SkipWithError("records missing after the append");
  }
  Finish(state, shape);
}

void BM_EngineRead(benchmark::State& state) {
  const Shape& shape = ShapeOf(state);
  PrepareEngineTable(shape);
  TimeReads(state, shape, [&] {
    TVqCustomTable table;
    table.SetReadOnly(true);
    table.SetPath(TheFolder().path());
    table.SetTableName("H");
    table.SetActive(true);
    uint64_t sum = 0;
    const int32_t count = table.GetRecordsCount();
    for (int32_t n = 0; n < count; ++n) {
      table.GoToRec(n);
      for (size_t f = 0; f < shape.sizes.size(); ++f)
        sum += shape.sizes[f] == 4 ? LoadLE32(table.FieldPtr[f]) : LoadLE64(table.FieldPtr[f]);
    }
    table.SetActive(false);
    return sum;
  });
}

void BM_FreadRead(benchmark::State& state) {
  const Shape& shape = ShapeOf(state);
  PrepareEngineTable(shape);
  const std::string path = TheFolder().File("H.VQB");
  std::vector<uint8_t> record(static_cast<size_t>(shape.RecordSize()));
  TimeReads(state, shape, [&] {
    FILE* file = std::fopen(path.c_str(), "rb");
    uint64_t sum = 0;
    while (file && std::fread(record.data(), record.size(), 1, file) == 1) sum += SumRecord(shape, record.data());
    if (file) std::fclose(file);
    return sum;
  });
}

void BM_PreadRead(benchmark::State& state) {
  const Shape& shape = ShapeOf(state);
  PrepareEngineTable(shape);
  const std::string path = TheFolder().File("H.VQB");
  const size_t size = static_cast<size_t>(shape.RecordSize());
  std::vector<uint8_t> record(size);
  TimeReads(state, shape, [&] {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    uint64_t sum = 0;
    for (int n = 0; n < shape.rows; ++n) {
      if (pread(fd, record.data(), size, off_t{n} * static_cast<off_t>(size)) != static_cast<ssize_t>(size)) break;
      sum += SumRecord(shape, record.data());
    }
    close(fd);
    return sum;
  });
}

// The floor of an unbuffered append: one pwrite per record.
void BM_PwriteAppend(benchmark::State& state) {
  const Shape& shape = ShapeOf(state);
  const std::string path = TheFolder().File("H.VQB");
  const size_t size = static_cast<size_t>(shape.RecordSize());
  std::vector<uint8_t> record(size);
  engineFiles = nullptr;
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (int n = 0; n < shape.rows; ++n) {
      Encode(shape, n, record.data());
      if (pwrite(fd, record.data(), size, off_t{n} * static_cast<off_t>(size)) != static_cast<ssize_t>(size)) break;
    }
    const off_t written = lseek(fd, 0, SEEK_END);
    close(fd);
    if (written != off_t{shape.rows} * static_cast<off_t>(size)) state.SkipWithError("short pwrite file");
  }
  Finish(state, shape);
}

sqlite3* OpenDatabase() {
  sqlite3* db = nullptr;
  sqlite3_open(TheFolder().File("h.db").c_str(), &db);
  return db;
}

std::string Columns(const Shape& shape, const char* each) {
  std::string text;
  for (size_t f = 0; f < shape.sizes.size(); ++f) text += (f ? "," : "") + std::string(each) + (each[0] == '?' ? "" : std::to_string(f));
  return text;
}

void AppendWithSqlite(const Shape& shape) {
  sqliteFile = nullptr;
  unlink(TheFolder().File("h.db").c_str());
  sqlite3* db = OpenDatabase();
  std::string create = "CREATE TABLE h(";
  for (size_t f = 0; f < shape.sizes.size(); ++f) create += (f ? ",c" : "c") + std::to_string(f) + " INTEGER";
  sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, ("INSERT INTO h VALUES(" + Columns(shape, "?") + ")").c_str(), -1, &insert, nullptr);
  for (int n = 0; n < shape.rows; ++n) {
    for (size_t f = 0; f < shape.sizes.size(); ++f)
      sqlite3_bind_int64(insert, static_cast<int>(f) + 1, static_cast<sqlite3_int64>(ValueOf(n, f, shape.sizes[f])));
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void PrepareSqliteTable(const Shape& shape) {
  if (sqliteFile == &shape) return;
  AppendWithSqlite(shape);
  sqliteFile = &shape;
}

void BM_SqliteAppend(benchmark::State& state) {
  const Shape& shape = ShapeOf(state);
  for (auto _ : state) AppendWithSqlite(shape);
  Finish(state, shape);
}

// Every row of a prepared statement's result (one column per field).
uint64_t SumRow(sqlite3_stmt* select, const Shape& shape) {
  uint64_t sum = 0;
  for (size_t f = 0; f < shape.sizes.size(); ++f)
    sum += static_cast<uint64_t>(sqlite3_column_int64(select, static_cast<int>(f)));
  return sum;
}

void BM_SqliteRead(benchmark::State& state) {
  const Shape& shape = ShapeOf(state);
  PrepareSqliteTable(shape);
  TimeReads(state, shape, [&] {
    sqlite3* db = OpenDatabase();
    sqlite3_stmt* select = nullptr;
    // Record by record, as the viewers walk a table by number.
    sqlite3_prepare_v2(db, ("SELECT " + Columns(shape, "c") + " FROM h WHERE rowid = ?").c_str(), -1, &select, nullptr);
    uint64_t sum = 0;
    for (int n = 1; n <= shape.rows; ++n) {
      sqlite3_bind_int64(select, 1, n);
      if (sqlite3_step(select) == SQLITE_ROW) sum += SumRow(select, shape);
      sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return sum;
  });
}

void BM_SqliteScan(benchmark::State& state) {
  const Shape& shape = ShapeOf(state);
  PrepareSqliteTable(shape);
  TimeReads(state, shape, [&] {
    sqlite3* db = OpenDatabase();
    sqlite3_stmt* select = nullptr;
    // The whole table in one statement, SQLite's fastest way to read every row.
    sqlite3_prepare_v2(db, ("SELECT " + Columns(shape, "c") + " FROM h ORDER BY rowid").c_str(), -1, &select, nullptr);
    uint64_t sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) sum += SumRow(select, shape);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return sum;
  });
}

// Each benchmark for both tables: argument 0 the narrow one, 1 the wide one.
#define TABLE_BENCHMARK(name) BENCHMARK(name)->ArgName("table")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)
TABLE_BENCHMARK(BM_EngineAppend);
TABLE_BENCHMARK(BM_SqliteAppend);
TABLE_BENCHMARK(BM_PwriteAppend);
TABLE_BENCHMARK(BM_EngineRead);
TABLE_BENCHMARK(BM_FreadRead);
TABLE_BENCHMARK(BM_PreadRead);
TABLE_BENCHMARK(BM_SqliteRead);
TABLE_BENCHMARK(BM_SqliteScan);

}  // namespace

int main(int argc, char** argv) {
  std::printf(
      "Table appends and record-by-record reads: the engine against SQLite, a buffered fread\n"
      "loop and one pread/pwrite per record, on a 4-field and a 20-field table. Every read\n"
      "is checked against the values written. The figures are the ratios at the end; the\n"
      "engine is meant to beat SQLite (EngineRead / SqliteRead, EngineAppend / SqliteAppend\n"
      "below 1).\n\n");
  benchmark::Initialize(&argc, argv);
  benchsupport::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b, const char* meaning) {
    for (int table = 0; table < 2; ++table) {
      const std::string suffix = "/table:" + std::to_string(table);
      const double r = reporter.Ratio(a + suffix, b + suffix);
      if (r == 0) continue;
      std::printf("%-18s %-16s / %-16s = %5.2f  %s\n", kShapes[table]->name, a, b, r, meaning);
    }
  };
  ratio("BM_EngineRead", "BM_SqliteRead", "goal: below 1 (beat SQLite by rowid)");
  ratio("BM_EngineAppend", "BM_SqliteAppend", "goal: below 1 (beat SQLite's append)");
  ratio("BM_EngineRead", "BM_FreadRead", "cost over the buffered floor (no goal)");
  ratio("BM_EngineRead", "BM_PreadRead", "against one pread per record");
  ratio("BM_EngineRead", "BM_SqliteScan", "against SQLite's one-statement scan");
  ratio("BM_EngineAppend", "BM_PwriteAppend", "against one pwrite per record");
  return 0;
}
