// A value table read beside its date table: the record of a NumberRecord nearest to the date
// row's index, in a table whose numbering starts again.
#include <gtest/gtest.h>

#include "components/VqCustomTable.h"
#include "plugins/views/common/FieldRead.h"
#include "plugins/views/common/PairedTable.h"
#include "tests/fixtures/ArchiveTables.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(PairedTable, FindsTheRecordOfTheNumberNearestToThePosition) {
  // Records 0..9 numbered 7, 8, 1, 2, 3, 1, 2, 5, 9, 1; each holds its own index as its value.
  const std::vector<int32_t> numbers{7, 8, 1, 2, 3, 1, 2, 5, 9, 1};
  std::vector<fixtures::TValueRecord> records;
  for (size_t i = 0; i < numbers.size(); ++i) records.push_back({numbers[i], static_cast<int>(i)});
  testsupport::TempDir dir;
  ASSERT_TRUE(fixtures::WriteValueTable(dir.path(), "UAHour", "UA", 4, records));
  TVqCustomTable table;
  table.SetPath(dir.path());
  table.SetTableName("UAHour");
  table.SetReadOnly(true);
  table.SetActive(true);
  views::TPairedTable paired(&table);

  struct Case {
    int32_t number;
    int64_t position;
    int64_t found;  // the record's index; -1 none
  };
  const Case cases[] = {
      {1, 2, 2},    // at its own position
      {1, 0, 2},
      {1, 4, 5},    // one away beats two away
      {1, 7, 5},    // 5 and 9 both two away: the earlier
      {1, 8, 9},
      {2, 4, 3},
      {2, 5, 6},
      {1, 20, 9},   // beyond the table
      {1, -3, 2},   // before it
      {5, 0, 7},
      {4, 4, -1},   // no such number
  };
  for (const Case& c : cases) {
    const bool found = paired.Seek(c.number, c.position);
    EXPECT_EQ(found, c.found >= 0) << c.number << " at " << c.position;
    if (found) {
      EXPECT_EQ(views::ReadNumber(paired.Table(), 1, views::TRead::I32)->integer, c.found)
          << c.number << " at " << c.position;
    }
  }
}

TEST(PairedTable, AMissingTableHoldsNoRecord) {
  views::TPairedTable none(nullptr);
  EXPECT_FALSE(none.Seek(1, 0));
}

}  // namespace
