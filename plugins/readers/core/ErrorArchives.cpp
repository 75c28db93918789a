// The error and parameter-change archives: heads and pages of the device's eight channels,
// of the module's six channels (the member's pages F..L) and the module's parameter-change
// page; one timer step appends every new record oldest first and one head row to each head
// table, then reports the end of the reading.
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

constexpr int kPageSlots = 16;
constexpr uint32_t kWrapDrop = 32768;  // a head that went down further has wrapped

// How many records are new between the stored head and the new one.
uint32_t NewRecords(uint16_t stored, uint16_t head) {
  if (head > stored) return static_cast<uint32_t>(head - stored);
  if (static_cast<uint32_t>(stored - head) > kWrapDrop) return static_cast<uint16_t>(head - stored);
  return 0;
}

// Appends the new records of one channel's page to the open record table, oldest first (the
// 16 newest when more are new).
void AppendNew(TVqCustomTable& table, uint16_t stored, uint16_t head, const uint8_t* page,
               size_t entrySize) {
  uint32_t n = NewRecords(stored, head);
  uint32_t first = stored;
  if (n > kPageSlots) {
    n = kPageSlots;
    first = static_cast<uint32_t>(head) + 0x10000u - kPageSlots;
  }
  if (n == 0 || !table.GetActive()) return;
  TTableRecord row(table);
  for (uint32_t k = 0; k < n; ++k) {
    const uint8_t* entry = page + entrySize * ((first + k) % kPageSlots);
    row.Clear();
    row.SetU32(0, static_cast<uint32_t>(table.GetRecordsCount() + 1));
    size_t at = 0;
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
  for (int i = 0; i < count; ++i) heads[i] = 0;
  const int32_t rows = table.GetRecordsCount();
  if (rows <= 0) return;
  table.GoToRec(rows - 1);
  const auto bytes = table.FieldBytes(1);
  for (int i = 0; i < count && 2 * static_cast<size_t>(i) + 1 < bytes.size(); ++i)
    heads[i] = LoadLE16(bytes.data() + 2 * i);
}

void AppendHeads(TVqCustomTable& table, const uint16_t* heads, int count) {
  if (!table.GetActive()) return;
  uint8_t bytes[2 * 8] = {};
  for (int i = 0; i < count; ++i) StoreLE16(bytes + 2 * i, heads[i]);
  TTableRecord row(table);
  row.SetU32(0, static_cast<uint32_t>(table.GetRecordsCount() + 1));
  row.SetBytes(1, bytes, 2 * static_cast<size_t>(count));
  row.AppendTo(table);
}

void Open(TVqCustomTable& table, const std::string& folder, const std::string& name) {
  table.SetPath(folder);
  table.SetTableName(name);
  table.SetActive(true);
}

}  // namespace

bool TReaderForm::ModuleValid() const {
  return Module && Module->ModuleNumber >= 0 && Module->ModuleNumber < kModules;
}

void TReaderForm::StartErrorArchives() {
  Status(kErrorArchiveRow);
  Expect(Awaiting::ErrorH1);
  NewNetGk_6x61.GetErrorH1();
}

void TReaderForm::NewNetGk_6x61ErrorH1(const SHead* heads) {
  if (!Takes(Awaiting::ErrorH1) || !heads) return;
  std::memcpy(DeviceErrorHeads, heads->Word, sizeof DeviceErrorHeads);
  ErrorPageIndex = 0;
  if (ModuleValid()) {
    Expect(Awaiting::ErrorH6);
    NewNetGk_6x61.GetErrorH6(Module->ModuleNumber);
  } else {
    Expect(Awaiting::Error1);
    NewNetGk_6x61.GetErr1(0);
  }
}

void TReaderForm::NewNetGk_6x61ErrorH6(const SHead* heads) {
  if (!Takes(Awaiting::ErrorH6) || !heads) return;
  std::memcpy(ModuleErrorHeads[Module->ModuleNumber], heads->Word, sizeof ModuleErrorHeads[0]);
  ErrorPageIndex = 0;
  Expect(Awaiting::Error1);
  NewNetGk_6x61.GetErr1(0);
}

void TReaderForm::NewNetGk_6x61Error1(const SErrorRecord* page) {
  if (!Takes(Awaiting::Error1) || !page) return;
  DeviceErrorPages[ErrorPageIndex] = *page;
  if (ErrorPageIndex < kDeviceChannels - 1) {
    Expect(Awaiting::Error1);
    NewNetGk_6x61.GetErr1(++ErrorPageIndex);
    return;
  }
  if (!ModuleValid()) {
    Arm(ErrorTimer);
    return;
  }
  ErrorPageIndex = member_.firstModulePage;
  Expect(Awaiting::Error6);
  NewNetGk_6x61.GetErr6(Module->ModuleNumber, ErrorPageIndex);
}

void TReaderForm::NewNetGk_6x61Error6(const SErrorRecord* page) {
  if (!Takes(Awaiting::Error6) || !page) return;
  ModuleErrorPages[Module->ModuleNumber][ErrorPageIndex] = *page;
  if (ErrorPageIndex < member_.lastModulePage) {
    Expect(Awaiting::Error6);
    NewNetGk_6x61.GetErr6(Module->ModuleNumber, ++ErrorPageIndex);
    return;
  }
  Expect(Awaiting::EditH1);
  NewNetGk_6x61.GetEditH1(Module->ModuleNumber);
}

void TReaderForm::NewNetGk_6x61EditH1(const uint16_t* head) {
  if (!Takes(Awaiting::EditH1) || !head) return;
  EditHeads[Module->ModuleNumber] = *head;
  Expect(Awaiting::Edit);
  NewNetGk_6x61.GetEdit(Module->ModuleNumber);
}

void TReaderForm::NewNetGk_6x61ReceiveEdit(const SEventRecord* page) {
  if (!Takes(Awaiting::Edit) || !page) return;
  EditPages[Module->ModuleNumber] = *page;
  Arm(ErrorTimer);
}

void TReaderForm::ConvertErrorTimer(void*) {
  if (!Fires(ErrorTimer)) return;
  const std::string& device = Module->DeviceFolder;
  const std::string& folder = Module->ModuleFolder;
  if (TablesBusy(ErrorTimer, {{device, "ErrorH"}, {device, "Error"}, {folder, "ErrorH"},
                              {folder, "Error"}, {folder, "EditH"}, {folder, "Edit"}}))
    return;

  uint16_t stored[kDeviceChannels];
  Open(VqTable, device, "ErrorH");
  Open(VqError, device, "Error");
  StoredHeads(VqTable, stored, kDeviceChannels);
  for (int c = 0; c < kDeviceChannels; ++c)
    AppendNew(VqError, stored[c], DeviceErrorHeads[c], DeviceErrorPages[c].Bytes,
              SErrorRecord::kEntrySize);
  VqError.SetActive(false);
  AppendHeads(VqTable, DeviceErrorHeads, kDeviceChannels);
  VqTable.SetActive(false);

  if (ModuleValid()) {
    const int m = Module->ModuleNumber;
    Open(VqTable, folder, "ErrorH");
    Open(VqError, folder, "Error");
    StoredHeads(VqTable, stored, kModuleChannels);
    for (int c = member_.firstModulePage; c <= member_.lastModulePage; ++c)
      AppendNew(VqError, stored[c], ModuleErrorHeads[m][c], ModuleErrorPages[m][c].Bytes,
                SErrorRecord::kEntrySize);
    VqError.SetActive(false);
    AppendHeads(VqTable, ModuleErrorHeads[m], kModuleChannels);
    VqTable.SetActive(false);

    Open(VqTable, folder, "EditH");
    Open(VqError, folder, "Edit");
    StoredHeads(VqTable, stored, 1);
    AppendNew(VqError, stored[0], EditHeads[m], EditPages[m].Bytes, SEventRecord::kEntrySize);
    VqError.SetActive(false);
    AppendHeads(VqTable, &EditHeads[m], 1);
    VqTable.SetActive(false);
  }

  TVqLabel* label = Module->StatusLabel;
  TNotification onDone = OnDone;
  Module = nullptr;
  ReleasePort();
  onDone(0);
  // The notification may have started the next reading; "OK" goes to this reading's relay.
  if (label) label->SetCaption(LanguageText(kOkRow));
}

}  // namespace readers
