// The error and parameter-change archives: heads and pages of the device's eight channels,
// of the module's channels (six, V2 five; the member's pages F..L) and the module's
// parameter-change page; one timer step appends every new record oldest first and one head
// row to each head table, then reports the end of the reading. V1 records are 8 and 16 bytes,
// V2 records 10 and 18 bytes ending in the device's check word.
#include <algorithm>
#include <cstring>

#include "app/register/DataModule.h"
#include "components/LittleEndian.h"
#include "components/TableRecord.h"
#include "devcom/VqLabel.h"
#include "plugins/readers/core/ReaderForm.h"
#include "plugins/readers/core/ReaderTexts.h"

namespace readers {
namespace {

// Records lie in a ring: the one that follows head value h is in slot h % 16.
constexpr int kPageSlots = 16;
constexpr uint32_t kWrapDrop = 32768;  // a head that went down further has wrapped

// How many records are new between the stored head and the new one.
uint32_t NewRecords(uint16_t stored, uint16_t head) {
  // Heads are running 16-bit counts. Stored 100 and head 103 give 3 new records.
  if (head > stored) return static_cast<uint32_t>(head - stored);
  // Stored 65530 and head 4 differ by 65526, so the count has wrapped, and the 16-bit subtraction
  // gives 10. A smaller step down, such as 500 to 20, counts as nothing new, as do equal heads.
  if (static_cast<uint32_t>(stored - head) > kWrapDrop) return static_cast<uint16_t>(head - stored);
  return 0;
}

// Appends the new records of one channel's page to the open record table, oldest first (the
// 16 newest when more are new).
void AppendNew(TVqCustomTable& table, uint16_t stored, uint16_t head, const uint8_t* page,
               size_t entrySize) {
  // The first new record is in the slot of the stored head, since that head counts the records
  // already taken.
  uint32_t n = NewRecords(stored, head);
  uint32_t first = stored;
  if (n > kPageSlots) {
    n = kPageSlots;
    // Adding 0x10000 keeps the subtraction from going below zero for a head under 16, and leaves
    // the slot unchanged because it is a multiple of 16. Head 5 gives 65525, slot 5: the copy runs
    // through slots 5 to 15 and then 0 to 4, ending at the newest record.
    first = static_cast<uint32_t>(head) + 0x10000u - kPageSlots;
  }
  if (n == 0 || !table.GetActive()) return;
  TTableRecord row(table);
  for (uint32_t k = 0; k < n; ++k) {
    // first + k may pass 65535 after a wrap; the slot stays right because 65536 is divisible by
    // 16.
    const uint8_t* entry = page + entrySize * ((first + k) % kPageSlots);
    row.Clear();
    row.SetU32(0, static_cast<uint32_t>(table.GetRecordsCount() + 1));
    size_t at = 0;
    // Field 0 is the row number; the entry's bytes are dealt out to the following fields by their
    // table widths. The loop stops when either the fields or the bytes run out, and the last piece
    // is cut to what the entry still holds.
    for (int field = 1; field < row.FieldCount() && at < entrySize; ++field) {
      const size_t width = static_cast<size_t>(table.GetFieldWidth(field));
      row.SetBytes(field, entry + at, std::min(width, entrySize - at));
      at += width;
    }
    if (!row.AppendTo(table)) return;
  }
}

// The first `count` 16-bit heads of field 1 of the head table's last row (0 when empty).
void StoredHeads(TVqCustomTable& table, uint16_t* heads, int count) {
  // Zeroed first, so an empty table or a short field still leaves a defined value in every head. A
  // first reading thus compares with 0, and a head of 40 then yields the 16 newest records.
  for (int i = 0; i < count; ++i) heads[i] = 0;
  const int32_t rows = table.GetRecordsCount();
  if (rows <= 0) return;
  table.GoToRec(rows - 1);
  const auto bytes = table.FieldBytes(1);
  // Both bytes of a head must lie inside the field, hence the test on the odd index.
  for (int i = 0; i < count && 2 * static_cast<size_t>(i) + 1 < bytes.size(); ++i)
    heads[i] = LoadLE16(bytes.data() + 2 * i);
}

// Adds a row even when no head has moved. The buffer holds eight heads, so count must not exceed
// 8.
void AppendHeads(TVqCustomTable& table, const uint16_t* heads, int count) {
  if (!table.GetActive()) return;
  uint8_t bytes[2 * 8] = {};
  for (int i = 0; i < count; ++i) StoreLE16(bytes + 2 * i, heads[i]);
  TTableRecord row(table);
  row.SetU32(0, static_cast<uint32_t>(table.GetRecordsCount() + 1));
  row.SetBytes(1, bytes, 2 * static_cast<size_t>(count));
  row.AppendTo(table);
}

// The folder and name are set before the table is activated; callers close the table before
// pointing it elsewhere.
void Open(TVqCustomTable& table, const std::string& folder, const std::string& name) {
  table.SetPath(folder);
  table.SetTableName(name);
  table.SetActive(true);
}

// What differs between the layouts' error archives.
struct ErrorLayout {
  int moduleChannels;
  size_t errorEntry, editEntry;
};
constexpr ErrorLayout kErrorLayoutV1{6, SErrorRecord::kEntrySize, SEventRecord::kEntrySize};
constexpr ErrorLayout kErrorLayoutV2{5, SErrorRecordV2::kEntrySize, SEventRecordV2::kEntrySize};
// Any layout other than V2 gets the V1 sizes.
const ErrorLayout& ErrorLayoutOf(const Member& member) {
  return member.layout == Layout::V2 ? kErrorLayoutV2 : kErrorLayoutV1;
}

}  // namespace

// The module number indexes the per-module head and page arrays, so the module part of the reading
// runs only when this holds. Module is tested before it is dereferenced.
bool TReaderForm::ModuleValid() const {
  return Module && Module->ModuleNumber >= 0 && Module->ModuleNumber < kModules;
}

// Starts a chain in which each answer's handler stores its data and sends the next request: device
// heads, module heads, device pages, module pages, edit head, edit page, then the timer step that
// writes the tables. Expect is called before each request, and a handler returns without storing
// when Takes refuses its answer.
void TReaderForm::StartErrorArchives() {
  Status(kErrorArchiveRow);
  Expect(Awaiting::ErrorH1);
  if (member_.layout == Layout::V2) NewNetGk_6x61.GetErrorH1V2();
  else NewNetGk_6x61.GetErrorH1();
}

void TReaderForm::NewNetGk_6x61ErrorH1(const SHead* heads) {
  if (!Takes(Awaiting::ErrorH1) || !heads) return;
  std::memcpy(DeviceErrorHeads, heads->Word, sizeof DeviceErrorHeads);
  ErrorPageIndex = 0;
  const bool v2 = member_.layout == Layout::V2;
  // Without a valid module the module heads are skipped and the device pages come next.
  if (ModuleValid()) {
    Expect(Awaiting::ErrorH6);
    if (v2) NewNetGk_6x61.GetErrorH6V2(Module->ModuleNumber);
    else NewNetGk_6x61.GetErrorH6(Module->ModuleNumber);
  } else {
    Expect(Awaiting::Error1);
    if (v2) NewNetGk_6x61.GetErr1V2(0);
    else NewNetGk_6x61.GetErr1(0);
  }
}

void TReaderForm::NewNetGk_6x61ErrorH6(const SHead* heads) {
  if (!Takes(Awaiting::ErrorH6) || !heads) return;
  const int channels = ErrorLayoutOf(member_).moduleChannels;
  for (int c = 0; c < kModuleChannels; ++c)
    ModuleErrorHeads[Module->ModuleNumber][c] = c < channels ? heads->Word[c] : 0;
  // The index starts at 0 to match the page 0 requested below; StoreDevicePage files the answer
  // under it.
  ErrorPageIndex = 0;
  Expect(Awaiting::Error1);
  if (member_.layout == Layout::V2) NewNetGk_6x61.GetErr1V2(0);
  else NewNetGk_6x61.GetErr1(0);
}

void TReaderForm::NewNetGk_6x61Error1(const SErrorRecord* page) {
  if (page) StoreDevicePage(page->Bytes, sizeof page->Bytes);
}
void TReaderForm::NewNetGk_6x61Error1V2(const SErrorRecordV2* page) {
  if (page) StoreDevicePage(page->Bytes, sizeof page->Bytes);
}

// Shared by the V1 and V2 answers, whose pages differ in size. The index names the page just
// received; the pre-increment in the request moves it on, so the next answer is filed under the
// page asked for.
void TReaderForm::StoreDevicePage(const uint8_t* bytes, size_t size) {
  if (!Takes(Awaiting::Error1)) return;
  // The copy is capped at the room of one page, so a larger record cannot run into the next
  // channel's page.
  std::memcpy(DeviceErrorPages[ErrorPageIndex], bytes, std::min(size, kErrorPageBytes));
  const bool v2 = member_.layout == Layout::V2;
  if (ErrorPageIndex < kDeviceChannels - 1) {
    Expect(Awaiting::Error1);
    if (v2) NewNetGk_6x61.GetErr1V2(++ErrorPageIndex);
    else NewNetGk_6x61.GetErr1(++ErrorPageIndex);
    return;
  }
  // With no valid module the device's pages are the last data to come, so the timer is armed at
  // once.
  if (!ModuleValid()) {
    Arm(ErrorTimer);
    return;
  }
  // The same index now counts module pages, from the member's first page to its last, both
  // included.
  ErrorPageIndex = member_.firstModulePage;
  Expect(Awaiting::Error6);
  if (v2) NewNetGk_6x61.GetErr6V2(Module->ModuleNumber, ErrorPageIndex);
  else NewNetGk_6x61.GetErr6(Module->ModuleNumber, ErrorPageIndex);
}

void TReaderForm::NewNetGk_6x61Error6(const SErrorRecord* page) {
  if (page) StoreModulePage(page->Bytes, sizeof page->Bytes);
}
void TReaderForm::NewNetGk_6x61Error6V2(const SErrorRecordV2* page) {
  if (page) StoreModulePage(page->Bytes, sizeof page->Bytes);
}

// Files each page under its channel number, not its place in the request order, so that page c
// meets head c in the timer step.
void TReaderForm::StoreModulePage(const uint8_t* bytes, size_t size) {
  if (!Takes(Awaiting::Error6)) return;
  std::memcpy(ModuleErrorPages[Module->ModuleNumber][ErrorPageIndex], bytes,
              std::min(size, kErrorPageBytes));
  const bool v2 = member_.layout == Layout::V2;
  if (ErrorPageIndex < member_.lastModulePage) {
    Expect(Awaiting::Error6);
    if (v2) NewNetGk_6x61.GetErr6V2(Module->ModuleNumber, ++ErrorPageIndex);
    else NewNetGk_6x61.GetErr6(Module->ModuleNumber, ++ErrorPageIndex);
    return;
  }
  Expect(Awaiting::EditH1);
  if (v2) NewNetGk_6x61.GetEditH1V2(Module->ModuleNumber);
  else NewNetGk_6x61.GetEditH1(Module->ModuleNumber);
}

void TReaderForm::NewNetGk_6x61EditH1(const uint16_t* head) {
  if (!Takes(Awaiting::EditH1) || !head) return;
  EditHeads[Module->ModuleNumber] = *head;
  Expect(Awaiting::Edit);
  if (member_.layout == Layout::V2) NewNetGk_6x61.GetEditV2(Module->ModuleNumber);
  else NewNetGk_6x61.GetEdit(Module->ModuleNumber);
}

void TReaderForm::NewNetGk_6x61ReceiveEdit(const SEventRecord* page) {
  if (page) StoreEditPage(page->Bytes, sizeof page->Bytes);
}
void TReaderForm::NewNetGk_6x61ReceiveEditV2(const SEventRecordV2* page) {
  if (page) StoreEditPage(page->Bytes, sizeof page->Bytes);
}

// The last answer of the chain; the tables are left to the timer step.
void TReaderForm::StoreEditPage(const uint8_t* bytes, size_t size) {
  if (!Takes(Awaiting::Edit)) return;
  std::memcpy(EditPages[Module->ModuleNumber], bytes, std::min(size, kEditPageBytes));
  Arm(ErrorTimer);
}

void TReaderForm::ConvertErrorTimer(void*) {
  if (!Fires(ErrorTimer)) return;
  const std::string& device = Module->DeviceFolder;
  const std::string& folder = Module->ModuleFolder;
  const ErrorLayout& layout = ErrorLayoutOf(member_);
  const std::string errorH = TableName(member_, "ErrorH"), error = TableName(member_, "Error"),
                    editH = TableName(member_, "EditH"), edit = TableName(member_, "Edit");
  // Asked for all six tables before any is opened, so a busy one leaves none of them half written.
  if (TablesBusy(ErrorTimer, {{device, errorH}, {device, error}, {folder, errorH},
                              {folder, error}, {folder, editH}, {folder, edit}}))
    return;

  // Sized for the device's channels and used again for the module's heads and the single edit
  // head, which need less room.
  uint16_t stored[kDeviceChannels];
  Open(VqTable, device, errorH);
  Open(VqError, device, error);
  // Must come before AppendHeads: the stored heads are read from the last row, and once the new
  // row is there every difference would be 0.
  StoredHeads(VqTable, stored, kDeviceChannels);
  for (int c = 0; c < kDeviceChannels; ++c)
    AppendNew(VqError, stored[c], DeviceErrorHeads[c], DeviceErrorPages[c], layout.errorEntry);
  VqError.SetActive(false);
  // This row becomes the stored heads that the next reading compares with.
  AppendHeads(VqTable, DeviceErrorHeads, kDeviceChannels);
  VqTable.SetActive(false);

  if (ModuleValid()) {
    const int m = Module->ModuleNumber;
    Open(VqTable, folder, errorH);
    Open(VqError, folder, error);
    StoredHeads(VqTable, stored, layout.moduleChannels);
    // Only channels whose pages were read are appended.
    for (int c = member_.firstModulePage; c <= member_.lastModulePage; ++c)
      AppendNew(VqError, stored[c], ModuleErrorHeads[m][c], ModuleErrorPages[m][c],
                layout.errorEntry);
    // Closed here because VqError is pointed at the edit table next.
    VqError.SetActive(false);
    AppendHeads(VqTable, ModuleErrorHeads[m], layout.moduleChannels);
    VqTable.SetActive(false);

    Open(VqTable, folder, editH);
    Open(VqError, folder, edit);
    StoredHeads(VqTable, stored, 1);
    // The parameter changes are handled as a single channel with their own entry size.
    AppendNew(VqError, stored[0], EditHeads[m], EditPages[m], layout.editEntry);
    VqError.SetActive(false);
    AppendHeads(VqTable, &EditHeads[m], 1);
    VqTable.SetActive(false);
  }

  // The label and the notification are copied first, because Module is cleared below and the
  // notification may start a reading that sets both members anew. Clearing Module after the call
  // would wipe out that new reading's module.
  TVqLabel* label = Module->StatusLabel;
  TNotification onDone = OnDone;
  Module = nullptr;
  ReleasePort();
  onDone(0);
  // The notification may have started the next reading; "OK" goes to this reading's relay.
  if (label) label->SetCaption(LanguageText(kOkRow));
}

}  // namespace readers
