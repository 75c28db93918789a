// A value table read beside its date table: runs of numbering counted from the newest end of
// each table, and the record of a date row's number in the value table's run of the same count.
#include <gtest/gtest.h>

#include <memory>

#include "components/VqCustomTable.h"
#include "plugins/views/common/FieldRead.h"
#include "plugins/views/common/NumberingRuns.h"
#include "plugins/views/common/PairedTable.h"
#include "tests/fixtures/ArchiveTables.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int32_t kErased = -1;  // NumberRecord of an erased record (all 0xFF)

// A value table of records numbered `numbers`, each holding its own index as its value.
std::unique_ptr<TVqCustomTable> OpenNumbered(const std::string& folder, const std::string& name,
                                             const std::vector<int32_t>& numbers) {
  std::vector<fixtures::TValueRecord> records;
  // The index kept as the value identifies a record when it is read back: numbers repeat between
  // runs, so the number alone would not tell which record a seek reached.
  for (size_t i = 0; i < numbers.size(); ++i) records.push_back({numbers[i], static_cast<int>(i)});
  EXPECT_TRUE(fixtures::WriteValueTable(folder, name, "UA", 4, records));
  auto table = std::make_unique<TVqCustomTable>();
  table->SetPath(folder);
  table->SetTableName(name);
  table->SetReadOnly(true);
  // Activation comes last because it opens the table with the folder, name and mode set above.
  table->SetActive(true);
  return table;
}

TEST(NumberingRuns, RunsEndWhereTheNumberDoesNotGrowAndCountFromTheNewestEnd) {
  testsupport::TempDir dir;
  const auto table = OpenNumbered(dir.path(), "UAHour", {7, 8, 1, 2, 3, kErased, 4, 1, 2, 5, 9, 1, 1});
  table->GoToRec(5);
  views::TNumberingRuns runs(table.get());
  // The runs are 7 8, then 1 2 3 erased 4, then 1 2 5 9, then 1, then 1, counted 4 down to 0. The
  // erased record has no run itself but does not split the one around it. A jump from 2 to 5 keeps
  // a run going; an equal number starts a new one.
  const int32_t expected[] = {4, 4, 3, 3, 3, -1, 3, 2, 2, 2, 2, 1, 0};
  for (int32_t index = 0; index < 13; ++index) EXPECT_EQ(runs.RunOf(index), expected[index]) << index;
  EXPECT_EQ(runs.RunOf(-1), -1);
  EXPECT_EQ(runs.RunOf(13), -1);
  EXPECT_EQ(table->GetPosition(), 5);  // reading the numbers leaves the table where it stood

  struct Case {
    int32_t run, number, index;
  };
  // The misses are a number skipped inside its run (3 in run 2), one past the end of its run (2 in
  // run 0), a run that does not exist, and run -1, where even the erased number must not match.
  const Case cases[] = {{4, 7, 0}, {4, 8, 1}, {3, 1, 2}, {3, 4, 6}, {2, 1, 7}, {2, 9, 10}, {1, 1, 11},
                        {0, 1, 12}, {0, 2, -1}, {2, 3, -1}, {5, 1, -1}, {-1, kErased, -1}};
  for (const Case& c : cases) EXPECT_EQ(runs.Find(c.run, c.number), c.index) << c.run << " " << c.number;
}

TEST(PairedTable, FindsTheNumberInTheRunOfTheSameCountFromTheNewestEnd) {
  struct Seek {
    int32_t number;
    int64_t dateIndex;
    int64_t found;  // the value record's index; -1 none
  };
  struct Case {
    const char* name;
    std::vector<int32_t> dates, values;
    std::vector<Seek> seeks;
  };
  // In "short at the newest end", date row 5 is in run 0, and run 0 of the values is 1 2, so 3 is
  // not found although run 1 holds one. Date row 2 is in run 1, so its 3 is found at index 1.
  const Case cases[] = {
      {"written in step", {1, 2, 3, 1, 2}, {1, 2, 3, 1, 2}, {{1, 0, 0}, {3, 2, 2}, {1, 3, 3}, {2, 4, 4}}},
      {"added later", {1, 2, 3, 1, 2, 3}, {2, 3, 1, 2, 3},
       {{1, 0, -1}, {2, 1, 0}, {3, 2, 1}, {1, 3, 2}, {3, 5, 4}}},
      {"short at the newest end", {1, 2, 3, 1, 2, 3}, {2, 3, 1, 2},
       {{1, 0, -1}, {3, 2, 1}, {1, 3, 2}, {2, 4, 3}, {3, 5, -1}}},
      {"an older run missing", {1, 2, 1, 2, 3, 1, 2}, {1, 2, 3, 1, 2},
       {{1, 0, -1}, {2, 1, -1}, {1, 2, 0}, {3, 4, 2}, {2, 6, 4}}},
      {"an erased value record", {1, 2, 3}, {1, kErased, 2, 3}, {{1, 0, 0}, {2, 1, 2}, {3, 2, 3}}},
      {"an erased date record", {1, kErased, 2, 1}, {1, 2, 1}, {{1, 0, 0}, {2, 2, 1}, {1, 3, 2}}},
      {"beside no date record", {1, 2}, {1, 2, 3}, {{1, -1, -1}, {1, 5, -1}}},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const auto dates = OpenNumbered(dir.path(), "DateHour", c.dates);
    const auto values = OpenNumbered(dir.path(), "UAHour", c.values);
    views::TNumberingRuns dateRuns(dates.get());
    views::TPairedTable paired(values.get(), dateRuns);
    // One paired table serves all the seeks of a case, so a hit must still work after a miss.
    for (const Seek& seek : c.seeks) {
      const bool found = paired.Seek(seek.number, seek.dateIndex);
      EXPECT_EQ(found, seek.found >= 0) << c.name << ": " << seek.number << " at " << seek.dateIndex;
      if (found) {
        EXPECT_EQ(views::ReadNumber(paired.Table(), 1, views::TRead::I32)->integer, seek.found)
            << c.name << ": " << seek.number << " at " << seek.dateIndex;
      }
    }
  }
}

TEST(PairedTable, AMissingTableHoldsNoRecord) {
  views::TNumberingRuns noDates(nullptr);
  views::TPairedTable none(nullptr, noDates);
  EXPECT_FALSE(none.Seek(1, 0));
}

}  // namespace
