// Fuzzes the table engine's descriptor reading: the field-list parser on its own, then a whole
// open of a table whose descriptor is the input (the first byte also sizes the data file), a
// walk over its records and one append. Checks that a failed open leaves nothing open and that
// every message is one of the engine's.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "components/TableRecord.h"
#include "components/VqCustomTable.h"
#include "components/VqTableFormat.h"
#include "tests/fixtures/OpenFiles.h"
#include "tests/fuzz/FuzzFolder.h"
#include "platform/MessageService.h"

namespace {

int boxes = 0;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzfolder::Make("table");
  platform::SetMessageHook([](const platform::MessageRequest& request) {
    ++boxes;
    Check(request.caption == "Ошибка." || request.caption == "Ошибка");
    return platform::idOK;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (size > vqtable::kListOffset) {
    const auto list = vqtable::ParseFieldList(input.substr(vqtable::kListOffset));
    if (list) {
      Check(list->recordSize > 0 && list->recordSize <= vqtable::kMaxRecordSize);
      Check(list->FieldCount() == static_cast<int>(list->width.size()));
    }
  }

  fuzzfolder::Write(fuzzfolder::Path("T.VQD"), input);
  fuzzfolder::Write(fuzzfolder::Path("T.VQB"), std::string(size ? data[0] % 64 : 0, '\x5A'));
  const int filesBefore = fixtures::OpenFileCount();
  boxes = 0;
  TVqCustomTable table;
  table.SetPath(fuzzfolder::Folder());
  table.SetTableName("T");
  table.SetActive(true);
  if (!table.GetActive()) {
    Check(boxes == 1);
    Check(table.GetFieldCount() == 0);
    Check(fixtures::OpenFileCount() == filesBefore);
    return 0;
  }
  Check(boxes == 0);
  const int32_t count = table.GetRecordsCount();
  for (int32_t n = -1; n <= count + 1; ++n) {
    table.GoToRec(n);
    for (int k = 0; k < table.GetFieldCount(); ++k) {
      auto bytes = table.FieldBytes(k);
      volatile uint8_t sink = 0;
      for (uint8_t b : bytes) sink = sink ^ b;
      Check(table.CurrentRecord[static_cast<size_t>(k)].size() <= bytes.size());
    }
  }
  TTableRecord record(table);
  record.SetU32(0, 7).SetText(table.GetFieldCount() - 1, input);
  Check(record.AppendTo(table));
  Check(table.GetRecordsCount() == count + 1);
  table.Insert();
  table.CurrentRecord.assign(table.CurrentRecord.size(), input.substr(0, 40));
  Check(table.PostString());
  table.SetActive(false);
  Check(fixtures::OpenFileCount() == filesBefore);
  return 0;
}
